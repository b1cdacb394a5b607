#pragma once

#include <array>

#include <glm/glm.hpp>

namespace engine {

// How a dirt mask's box is cut into texels: every axis gets as many texels as keep them at most
// `maxTexel` long, so a big panel gets many and a thin edge few, and the two faces meeting at an edge cut
// it alike. Each face's texels are stored row by row, one face after another; on the GPU the faces sit
// side by side in one atlas picture.
struct MaskGrid {
  // Caps a very large box's texels a side (its texels then grow past `maxTexel`).
  static constexpr int kMaxAxisTexels = 128;

  // A rectangle of texels, [x0, x1) x [y0, y1); empty when x0 >= x1.
  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  struct Face {
    // The face's own axis and the two that run along it (u across, v up the sides so streaks run downwards).
    int a = 0, u = 0, v = 0;
    float sign = 1.0f;
    // Texels across and up, and their size in the box's units.
    int nu = 1, nv = 1;
    float du = 1.0f, dv = 1.0f;
    // Index of the face's first texel in the mask's storage.
    int offset = 0;
    // Where the face sits in the atlas (texels).
    int atlasX = 0, atlasY = 0;
  };

  // The grid of a box of this full size (each side above zero).
  static MaskGrid forBox(glm::vec3 size, float maxTexel);

  glm::vec3 half{0.5f};
  glm::ivec3 axisTexels{1};
  // +x -x +y -y +z -z.
  std::array<Face, 6> faces{};
  int texelCount = 0;
  int atlasWidth = 0, atlasHeight = 0;

  // Area of one texel of the face, in the box's units squared.
  float texelArea(int face) const { return faces[face].du * faces[face].dv; }
  float area() const;
  // Centre of a texel on the box's surface, relative to the box's centre.
  glm::vec3 texelCentre(int face, int i, int j) const;
  // The texel of the face that a box-relative point falls on (clamped to the face).
  int texelAt(int face, glm::vec3 q) const;
};

}  // namespace engine
