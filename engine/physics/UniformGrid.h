#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

// The part of a grid that tells open space from the rest, for a caller that sifts many areas in its own loop:
// an area may meet a box only when it overlaps `bounds` and either starts in a crowded cell or is longer
// than `reach` along some axis (cells as UniformGrid::cellOf finds them). A crowded cell's near list holds
// every box a short area starting there can meet: boxes[nearItems[k]] for k in [nearStart[c], nearStart[c+1]).
struct GridSieve {
  Aabb bounds;
  float inverseCell = 1.0f;
  glm::vec3 top{0.0f};
  int dimX = 1;
  int dimY = 1;
  const uint8_t* crowded = nullptr;
  float reach = 0.0f;
  const uint32_t* nearStart = nullptr;
  const uint32_t* nearItems = nullptr;
  const Aabb* boxes = nullptr;
};

// A uniform grid of cells over a set of boxes, rebuilt each step. A query visits every box overlapping its
// area exactly once, so its cost follows how crowded that area is, not how many boxes there are.
class UniformGrid {
 public:
  // At most this many cells; a wide world gets wider cells.
  static constexpr std::size_t kMaxCells = 1u << 15;

  // Rebuilds over these boxes (indices into `boxes` are what queries report). The cell edge is half the
  // boxes' typical size unless cellSize > 0 is given; at most maxCells cells. Open space is told for areas up
  // to `reach` long (half a cell unless reach > 0 is given).
  void build(const std::vector<Aabb>& boxes, float cellSize = 0.0f, std::size_t maxCells = kMaxCells,
             float reach = 0.0f);
  void clear();
  // The boxes of the last build.
  const std::vector<Aabb>& boxes() const { return boxes_; }

  // Calls visit(index) once for every box that overlaps `area`.
  template <class F>
  void query(const Aabb& area, F&& visit) const {
    if (items_.empty() || !area.overlaps(bounds_)) return;
    const glm::ivec3 lo = cellOf(area.min);
    // Most of a particle's steps are short: the near list of the cell they start in holds every box they can
    // meet, each once (none at all in open space).
    const glm::vec3 extent = area.max - area.min;
    if (extent.x <= reach_ && extent.y <= reach_ && extent.z <= reach_) {
      const std::size_t cell = cellIndex(lo.x, lo.y, lo.z);
      for (uint32_t k = nearStart_[cell]; k < nearStart_[cell + 1]; ++k) {
        if (boxes_[nearItems_[k]].overlaps(area)) visit(nearItems_[k]);
      }
      return;
    }
    const glm::ivec3 hi = cellOf(area.max);
    if (lo == hi) {
      // One cell: no box can come up twice.
      const std::size_t cell = cellIndex(lo.x, lo.y, lo.z);
      for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        if (boxes_[items_[k]].overlaps(area)) visit(items_[k]);
      }
      return;
    }
    for (int z = lo.z; z <= hi.z; ++z) {
      for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
          const std::size_t cell = cellIndex(x, y, z);
          for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
            const uint32_t item = items_[k];
            const glm::ivec3 first = glm::max(firstCell_[item], lo);
            // A box spanning several cells of the area is reported only from the first of them.
            if (first.x != x || first.y != y || first.z != z) continue;
            if (boxes_[item].overlaps(area)) visit(item);
          }
        }
      }
    }
  }

  // The box around every box of the last build; a query outside it finds nothing.
  const Aabb& bounds() const { return bounds_; }
  // The sieve of the last build; false when the grid holds nothing.
  bool sieve(GridSieve& out) const {
    if (items_.empty()) return false;
    out = GridSieve{bounds_, inverseCell_, top_, dims_.x, dims_.y, crowded_.data(), reach_, nearStart_.data(),
                    nearItems_.data(), boxes_.data()};
    return true;
  }
  // False only when a query of this area would find nothing: it starts in open space and is short.
  bool mayOverlap(const Aabb& area) const {
    if (items_.empty() || !area.overlaps(bounds_)) return false;
    if (crowded_[cellIndex(cellOf(area.min))]) return true;
    const glm::vec3 extent = area.max - area.min;
    return extent.x > reach_ || extent.y > reach_ || extent.z > reach_;
  }

  // A box of open cells (none crowded) around p's cell, grown a layer of cells at a time while the layers
  // are open and at most cellBudget cells have been looked at, and shrunk a little inside, so a point in it
  // lies in one of those cells: an area starting in it and no longer than the reach meets no box, nor does
  // any area inside it once it is grown by the reach on its high sides. False
  // when p's own cell is crowded or p lies outside the grid's bounds.
  bool openBoxAround(glm::vec3 p, int cellBudget, Aabb& out) const;

  float cellSize() const { return cellSize_; }
  glm::ivec3 dimensions() const { return dims_; }

 private:
  glm::ivec3 cellOf(glm::vec3 p) const {
    const glm::vec3 f = (p - bounds_.min) * inverseCell_;
    return glm::ivec3(axisCell(f.x, top_.x), axisCell(f.y, top_.y), axisCell(f.z, top_.z));
  }
  // Clamped while still a float (in an order that sends a NaN to cell 0), since converting an out-of-range
  // float is undefined; truncating a non-negative value is its floor.
  static int axisCell(float v, float top) { return static_cast<int>(std::min(std::max(0.0f, v), top)); }
  std::size_t cellIndex(glm::ivec3 c) const { return cellIndex(c.x, c.y, c.z); }
  std::size_t cellIndex(int x, int y, int z) const {
    return (static_cast<std::size_t>(z) * static_cast<std::size_t>(dims_.y) + static_cast<std::size_t>(y)) *
               static_cast<std::size_t>(dims_.x) +
           static_cast<std::size_t>(x);
  }
  float typicalSize(const std::vector<Aabb>& boxes);

  Aabb bounds_;
  float cellSize_ = 1.0f;
  float inverseCell_ = 1.0f;
  glm::ivec3 dims_{1};
  glm::vec3 top_{0.0f};
  std::vector<Aabb> boxes_;
  std::vector<glm::ivec3> firstCell_;
  std::vector<uint32_t> cellStart_;
  std::vector<uint32_t> items_;
  // Per cell: 1 when a box overlaps the cell grown by reach_ along +x, +y and +z; those boxes, listed.
  std::vector<uint8_t> crowded_;
  std::vector<uint32_t> nearStart_;
  std::vector<uint32_t> nearItems_;
  float reach_ = 0.5f;
  // Scratch of build(), kept to spare the allocations each step.
  std::vector<float> sides_;
  std::vector<glm::ivec3> lastCell_;
  std::vector<glm::ivec3> nearFrom_;
  std::vector<uint32_t> cursor_;
};

}  // namespace engine
