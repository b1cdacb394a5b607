#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A cell never gets thinner than this, so a scene of tiny colliders does not explode into cells.
constexpr float kMinCell = 0.05f;

}  // namespace

float UniformGrid::typicalSize(const std::vector<Aabb>& boxes) {
  // The median of each box's longest side: a few huge boxes (the ground) do not set the cell size.
  sides_.clear();
  for (const Aabb& b : boxes) {
    const glm::vec3 s = b.size();
    sides_.push_back(std::max({s.x, s.y, s.z}));
  }
  auto mid = sides_.begin() + static_cast<std::ptrdiff_t>(sides_.size() / 2);
  std::nth_element(sides_.begin(), mid, sides_.end());
  return *mid;
}

void UniformGrid::clear() {
  boxes_.clear();
  firstCell_.clear();
  cellStart_.clear();
  items_.clear();
  crowded_.clear();
  nearStart_.clear();
  nearItems_.clear();
  nearFrom_.clear();
}

void UniformGrid::build(const std::vector<Aabb>& boxes, float cellSize, std::size_t maxCells, float reach) {
  clear();
  if (boxes.empty()) return;
  boxes_ = boxes;

  bounds_ = boxes.front();
  for (const Aabb& b : boxes) bounds_ = bounds_.merged(b);
  const glm::vec3 extent = glm::max(bounds_.size(), glm::vec3(kMinCell));

  // Cells of half a typical part keep each cell's list short and let open space read as open close up to
  // the parts, where most of a jet's particles are.
  float edge = std::max(cellSize > 0.0f ? cellSize : 0.5f * typicalSize(boxes), kMinCell);
  // Widen the cells until the grid fits the budget.
  auto cellsFor = [&extent](float e) {
    const glm::dvec3 n = glm::ceil(glm::dvec3(extent) / static_cast<double>(e));
    return glm::max(n, glm::dvec3(1.0));
  };
  while (true) {
    const glm::dvec3 n = cellsFor(edge);
    if (n.x * n.y * n.z <= static_cast<double>(maxCells)) break;
    edge *= 1.25f;
  }
  cellSize_ = edge;
  inverseCell_ = 1.0f / edge;
  reach_ = reach > 0.0f ? reach : 0.5f * edge;
  dims_ = glm::ivec3(cellsFor(edge));
  top_ = glm::vec3(dims_ - 1);

  const std::size_t cells =
      static_cast<std::size_t>(dims_.x) * static_cast<std::size_t>(dims_.y) * static_cast<std::size_t>(dims_.z);
  cellStart_.assign(cells + 1, 0);
  firstCell_.resize(boxes.size());

  // Counting sort of (cell, box) entries: count, prefix sums, fill.
  lastCell_.resize(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    firstCell_[i] = cellOf(boxes[i].min);
    lastCell_[i] = cellOf(boxes[i].max);
    for (int z = firstCell_[i].z; z <= lastCell_[i].z; ++z) {
      for (int y = firstCell_[i].y; y <= lastCell_[i].y; ++y) {
        for (int x = firstCell_[i].x; x <= lastCell_[i].x; ++x) ++cellStart_[cellIndex(x, y, z) + 1];
      }
    }
  }
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  items_.resize(cellStart_[cells]);
  cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (int z = firstCell_[i].z; z <= lastCell_[i].z; ++z) {
      for (int y = firstCell_[i].y; y <= lastCell_[i].y; ++y) {
        for (int x = firstCell_[i].x; x <= lastCell_[i].x; ++x) {
          items_[cursor_[cellIndex(x, y, z)]++] = static_cast<uint32_t>(i);
        }
      }
    }
  }

  // A cell is crowded when a box comes within reach_ of it on its low sides, a little generously so rounding
  // never lists too few: an area starting in the cell and no longer than reach_ meets only the boxes of the
  // cell's near list (none when it is not crowded). The same counting sort as above.
  const glm::vec3 back(reach_ * 1.01f);
  nearStart_.assign(cells + 1, 0);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    nearFrom_.push_back(cellOf(boxes[i].min - back));
    const glm::ivec3 from = nearFrom_.back();
    for (int z = from.z; z <= lastCell_[i].z; ++z) {
      for (int y = from.y; y <= lastCell_[i].y; ++y) {
        for (int x = from.x; x <= lastCell_[i].x; ++x) ++nearStart_[cellIndex(x, y, z) + 1];
      }
    }
  }
  for (std::size_t c = 0; c < cells; ++c) nearStart_[c + 1] += nearStart_[c];
  nearItems_.resize(nearStart_[cells]);
  cursor_.assign(nearStart_.begin(), nearStart_.end() - 1);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const glm::ivec3 from = nearFrom_[i];
    for (int z = from.z; z <= lastCell_[i].z; ++z) {
      for (int y = from.y; y <= lastCell_[i].y; ++y) {
        for (int x = from.x; x <= lastCell_[i].x; ++x) {
          nearItems_[cursor_[cellIndex(x, y, z)]++] = static_cast<uint32_t>(i);
        }
      }
    }
  }
  crowded_.resize(cells);
  for (std::size_t c = 0; c < cells; ++c) crowded_[c] = nearStart_[c + 1] != nearStart_[c] ? 1 : 0;
}

bool UniformGrid::openBoxAround(glm::vec3 p, int cellBudget, Aabb& out) const {
  const bool inside = glm::all(glm::greaterThanEqual(p, bounds_.min)) && glm::all(glm::lessThanEqual(p, bounds_.max));
  if (items_.empty() || !inside) return false;
  glm::ivec3 lo = cellOf(p);
  if (crowded_[cellIndex(lo)]) return false;
  glm::ivec3 hi = lo;
  // Whether every cell of the slab [from, to] is open; each cell looked at counts against the budget.
  auto open = [&](glm::ivec3 from, glm::ivec3 to) {
    for (int z = from.z; z <= to.z; ++z) {
      for (int y = from.y; y <= to.y; ++y) {
        for (int x = from.x; x <= to.x; ++x) {
          if (--cellBudget < 0 || crowded_[cellIndex(x, y, z)]) return false;
        }
      }
    }
    return true;
  };
  // One layer of cells at a time on each of the six sides, until each is blocked or at the grid's edge, or
  // the budget is spent. A blocked side stays blocked: its next layer would only be wider.
  bool blockedLow[3] = {false, false, false}, blockedHigh[3] = {false, false, false};
  bool grew = true;
  while (grew && cellBudget > 0) {
    grew = false;
    for (int axis = 0; axis < 3; ++axis) {
      if (!blockedLow[axis] && lo[axis] > 0) {
        glm::ivec3 from = lo, to = hi;
        from[axis] = to[axis] = lo[axis] - 1;
        blockedLow[axis] = !open(from, to);
        if (!blockedLow[axis]) --lo[axis];
        grew = grew || !blockedLow[axis];
      }
      if (!blockedHigh[axis] && hi[axis] < dims_[axis] - 1) {
        glm::ivec3 from = lo, to = hi;
        from[axis] = to[axis] = hi[axis] + 1;
        blockedHigh[axis] = !open(from, to);
        if (!blockedHigh[axis]) ++hi[axis];
        grew = grew || !blockedHigh[axis];
      }
    }
  }
  // Cells at the grid's edge also hold every point beyond it (cellOf clamps), but the box keeps to the
  // bounds: a point outside them is told apart before.
  const float inset = 0.05f * cellSize_;
  out.min = bounds_.min + glm::vec3(lo) * cellSize_ + inset;
  out.max = bounds_.min + glm::vec3(hi + 1) * cellSize_ - inset;
  return true;
}

}  // namespace engine
