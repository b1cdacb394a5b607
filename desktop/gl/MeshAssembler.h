#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/gl/MeshBuilder.h"

namespace desktop {

// Appends vertices and triangles to a MeshData, winding each triangle to agree with its vertex normals.
class MeshAssembler {
 public:
  explicit MeshAssembler(MeshData& out) : out_(out) {}

  uint32_t vertex(glm::vec3 p, glm::vec3 n);
  // A triangle wound so that its face agrees with its vertex normals.
  void triangle(uint32_t a, uint32_t b, uint32_t c);
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

  // A surface of revolution about y: `profile` gives (radius scale, height) pairs from bottom to top and
  // `normals` the profile normal (radial, y) at each; radii scale by rx / rz for ellipses. Two rings at the
  // same place (a sharp crease) are joined by no triangles.
  void revolve(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, float rx, float rz,
               int segments);
  // Appends `piece` moved by `offset`.
  void append(const MeshData& piece, glm::vec3 offset);
  // Appends `local`, built about y, turned so that its y axis lies along x.
  void appendOntoX(const MeshData& local);
  // A flat disc facing ny (+1 up, -1 down) at height y.
  void disc(float y, float rx, float rz, float ny, int segments);

 private:
  MeshData& out_;
};

}  // namespace desktop
