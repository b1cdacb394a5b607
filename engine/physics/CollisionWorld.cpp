#include "engine/physics/CollisionWorld.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/physics/Collider.h"

namespace engine {
namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite(const ColliderShape& s) {
  return finite(s.bounds.min) && finite(s.bounds.max) && finite(s.axes[0]) && finite(s.axes[1]) && finite(s.axes[2]);
}

// Grid cells hold slightly grown bounds so rounding at a box's edge never hides a hit the exact test finds.
Aabb grown(const Aabb& b) {
  const glm::vec3 margin = glm::vec3(1e-3f) + b.size() * 1e-4f;
  return Aabb{b.min - margin, b.max + margin};
}

// Up to this many solids a segment is checked against every grid box instead of its cells.
constexpr std::size_t kFewSolids = 16;
static_assert(kFewSolids <= FewBoxes::kMaxBoxes);

// Finer cells cost memory and a longer rebuild, paid only when a solid moves.
constexpr std::size_t kSegmentGridCells = 1u << 17;

std::atomic<uint64_t> nextSolidsVersion{0};

}  // namespace

void CollisionWorld::noteSolidChange() {
  solidChanged_ = true;
  solidsVersion_ = ++nextSolidsVersion;
}

void CollisionWorld::clear() {
  entries_.clear();
  slot_.clear();
  solid_.clear();
  solidShapes_.clear();
  triggers_.clear();
  // The grid stays for build() to reuse when nothing moved.
  built_ = false;
  noteSolidChange();
}

bool CollisionWorld::add(Collider& collider) { return add(collider.worldShape(), collider.isTrigger(), &collider); }

bool CollisionWorld::add(const ColliderShape& shape, bool trigger, Collider* collider) {
  if (!finite(shape)) return false;
  const auto index = static_cast<uint32_t>(entries_.size());
  entries_.push_back(Entry{collider, shape, trigger});
  if (trigger) {
    slot_.push_back(static_cast<uint32_t>(triggers_.size()));
    triggers_.push_back(index);
  } else {
    slot_.push_back(static_cast<uint32_t>(solid_.size()));
    solid_.push_back(index);
    solidShapes_.push_back(shape);
    noteSolidChange();
  }
  return true;
}

bool CollisionWorld::move(uint32_t entry, const ColliderShape& shape) {
  if (entry >= entries_.size() || !finite(shape)) return false;
  built_ = false;
  Entry& e = entries_[entry];
  e.shape = shape;
  if (!e.trigger) {
    solidShapes_[slot_[entry]] = shape;
    noteSolidChange();
  }
  return true;
}

void CollisionWorld::build() {
  built_ = true;
  if (solidChanged_ || solidRows_.size() != solidShapes_.size()) {
    solidRows_.clear();
    for (const ColliderShape& s : solidShapes_) solidRows_.push_back(EntryRows::of(s));
  }
  if (mode_ != Broadphase::Grid) {
    grid_.clear();
    segmentGrid_.clear();
    few_.clear();
    solidChanged_ = true;
    return;
  }
  if (!solidChanged_) return;
  solidChanged_ = false;
  gridBoxes_.clear();
  for (const ColliderShape& s : solidShapes_) gridBoxes_.push_back(grown(s.bounds));
  // Parked vehicles do not move: most steps find the same boxes as the last one.
  if (gridBoxes_.empty() || gridBoxes_ != grid_.boxes()) {
    if (gridBoxes_.size() <= kFewSolids) {
      few_.fill(gridBoxes_);
    } else {
      few_.clear();
    }
    grid_.build(gridBoxes_);
    // Half the cells' edge, the same reach: a particle's step still reads as short.
    segmentGrid_.build(gridBoxes_, 0.5f * grid_.cellSize(), kSegmentGridCells, 0.5f * grid_.cellSize());
  }
}

void FewBoxes::fill(const std::vector<Aabb>& boxes) {
  const std::size_t groups = (boxes.size() + 3) / 4;
  sides_.assign(groups * kGroupFloats, 0.0f);
  groups_ = groups;
  for (std::size_t k = 0; k < groups * 4; ++k) {
    float* group = sides_.data() + (k / 4) * kGroupFloats;
    for (int axis = 0; axis < 3; ++axis) {
      // A padding box has lo > hi on every axis: nothing overlaps it.
      const bool real = k < boxes.size();
      group[(2 * axis) * 4 + k % 4] = real ? boxes[k].min[axis] : std::numeric_limits<float>::infinity();
      group[(2 * axis + 1) * 4 + k % 4] = real ? boxes[k].max[axis] : -std::numeric_limits<float>::infinity();
    }
  }
}

void FewBoxes::clear() {
  sides_.clear();
  groups_ = 0;
}

std::optional<SegmentHit> CollisionWorld::firstSolidHit(glm::vec3 a, glm::vec3 b) const {
  if (!built_) return std::nullopt;
  return firstEntered(a, b, [&](auto& consider) {
    if (!few_.empty()) {
      FewBoxes::forEach(few_.overlapping(Aabb::ofPoints(a, b)), consider);
    } else if (mode_ == Broadphase::Grid) {
      segmentGrid_.query(Aabb::ofPoints(a, b), consider);
    } else {
      // Every collider gets the exact test: the all-pairs reference.
      for (uint32_t k = 0; k < solidShapes_.size(); ++k) consider(k);
    }
  });
}

bool CollisionWorld::blocksSegment(glm::vec3 a, glm::vec3 b) const {
  if (!built_) return false;
  bool hit = false;
  if (mode_ == Broadphase::Grid) {
    // The area grid holds the same grown bounds as the segment grid: every solid entered is among its finds.
    grid_.query(Aabb::ofPoints(a, b), [&](uint32_t k) { hit = hit || solidShapes_[k].segmentEntry(a, b).has_value(); });
    return hit;
  }
  for (const ColliderShape& s : solidShapes_) {
    if (s.segmentEntry(a, b)) return true;
  }
  return false;
}

std::vector<std::pair<uint32_t, uint32_t>> CollisionWorld::triggerOverlaps() const {
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  auto sameObject = [this](uint32_t i, uint32_t j) {
    const Collider* a = entries_[i].collider;
    const Collider* b = entries_[j].collider;
    return a && b && &a->gameObject() == &b->gameObject();
  };
  for (std::size_t n = 0; n < triggers_.size(); ++n) {
    const uint32_t t = triggers_[n];
    const ColliderShape& shape = entries_[t].shape;
    forEachSolidNear(shape.bounds, [&](uint32_t other) {
      if (!sameObject(t, other) && shapesOverlap(shape, entries_[other].shape)) pairs.emplace_back(t, other);
    });
    // Triggers are few: all pairs among them.
    for (std::size_t m = n + 1; m < triggers_.size(); ++m) {
      const uint32_t other = triggers_[m];
      if (!sameObject(t, other) && shapesOverlap(shape, entries_[other].shape)) pairs.emplace_back(t, other);
    }
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

}  // namespace engine
