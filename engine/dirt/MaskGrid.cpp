/*
 * Cuts a box's surface into six texel grids and converts between texels and box-relative points.
 * Building runs in order: texels per axis, then each face's size and storage offset, then a packed
 * atlas layout. Storage offsets and atlas positions are independent, so changing the packing does
 * not move a texel in the mask's storage.
 */
#include "engine/dirt/MaskGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Tile {
  int face, w, h;
};

// Packs the six faces into shelves of the given width; returns the height it takes.
int packShelves(std::array<MaskGrid::Face, 6>& faces, const std::array<Tile, 6>& byHeight, int width) {
  int x = 0, y = 0, shelf = 0;
  for (const Tile& t : byHeight) {
    // The first tile of a shelf is placed whatever its width, so no empty shelf is started.
    if (x > 0 && x + t.w > width) {
      y += shelf;
      x = 0;
      shelf = 0;
    }
    faces[t.face].atlasX = x;
    faces[t.face].atlasY = y;
    x += t.w;
    shelf = std::max(shelf, t.h);
  }
  return y + shelf;
}

}  // namespace

MaskGrid MaskGrid::forBox(glm::vec3 size, float maxTexel) {
  // The u and v axes for faces across x, y and z: an x face runs along z and y.
  static constexpr std::array<std::array<int, 2>, 3> kAlong{{{2, 1}, {0, 2}, {0, 1}}};
  MaskGrid g;
  g.half = size * 0.5f;
  for (int a = 0; a < 3; ++a) {
    // The small subtraction absorbs rounding in the division, so a side of ten texels that
    // computes as 10.00001 does not get an eleventh.
    g.axisTexels[a] = std::clamp(static_cast<int>(std::ceil(size[a] / maxTexel - 1e-4f)), 1, kMaxAxisTexels);
  }
  int offset = 0;
  std::array<Tile, 6> tiles{};
  for (int f = 0; f < 6; ++f) {
    Face& face = g.faces[f];
    face.a = f / 2;
    face.u = kAlong[face.a][0];
    face.v = kAlong[face.a][1];
    face.sign = f % 2 == 0 ? 1.0f : -1.0f;
    face.nu = g.axisTexels[face.u];
    face.nv = g.axisTexels[face.v];
    face.du = size[face.u] / static_cast<float>(face.nu);
    face.dv = size[face.v] / static_cast<float>(face.nv);
    face.offset = offset;
    offset += face.nu * face.nv;
    tiles[f] = Tile{f, face.nu, face.nv};
  }
  g.texelCount = offset;
  // The atlas is only the GPU's copy: shelves of the tallest faces first, at the width that wastes least.
  std::stable_sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) { return a.h > b.h; });
  int widest = 0, total = 0;
  for (const Tile& t : tiles) widest = std::max(widest, t.w), total += t.w;
  int bestWidth = total, bestArea = -1;
  for (int w = widest; w <= total; ++w) {
    const int h = packShelves(g.faces, tiles, w);
    if (bestArea < 0 || w * h < bestArea) bestArea = w * h, bestWidth = w;
  }
  g.atlasWidth = bestWidth;
  // Packs once more, since the search left the faces placed for the last width it tried.
  g.atlasHeight = packShelves(g.faces, tiles, bestWidth);
  return g;
}

// Each pair of opposite faces covers 2 * (2a * 2b) = 8ab, with a and b half sizes.
float MaskGrid::area() const { return 8.0f * (half.x * half.y + half.y * half.z + half.x * half.z); }

glm::vec3 MaskGrid::texelCentre(int face, int i, int j) const {
  const Face& f = faces[face];
  glm::vec3 q(0.0f);
  q[f.a] = f.sign * half[f.a];
  q[f.u] = -half[f.u] + (static_cast<float>(i) + 0.5f) * f.du;
  q[f.v] = -half[f.v] + (static_cast<float>(j) + 0.5f) * f.dv;
  return q;
}

int MaskGrid::texelAt(int face, glm::vec3 q) const {
  const Face& f = faces[face];
  // Clamping puts a point on the far edge in the last texel: with 4 texels of 0.25, coordinate 0.5
  // gives 4, which becomes 3.
  auto cell = [](float coord, float half, float step, int n) {
    return std::clamp(static_cast<int>(std::floor((coord + half) / step)), 0, n - 1);
  };
  return f.offset + cell(q[f.v], half[f.v], f.dv, f.nv) * f.nu + cell(q[f.u], half[f.u], f.du, f.nu);
}

}  // namespace engine
