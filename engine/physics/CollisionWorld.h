#pragma once

#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <optional>
#include <utility>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/physics/ColliderShape.h"
#include "engine/physics/UniformGrid.h"

namespace engine {

class Collider;

// How the world finds the colliders near a particle: a uniform grid, or every collider (the reference the
// grid must agree with, kept for tests and benchmarks).
enum class Broadphase { Grid, Naive };

// Where a segment first enters a solid collider.
struct SegmentHit {
  // Index into CollisionWorld::entries().
  uint32_t entry = 0;
  // Fraction of the segment, in [0, 1].
  float t = 0.0f;
};

// With only a few solids a segment is checked against all of their grid boxes at once, four at a time,
// which beats finding its cells: each group of four boxes' sides, axis by axis, side by side in memory,
// padded with boxes that hold nothing.
class FewBoxes {
 public:
  void fill(const std::vector<Aabb>& boxes);
  void clear();
  bool empty() const { return sides_.empty(); }
  // At most this many boxes: one bit each in a mask.
  static constexpr std::size_t kMaxBoxes = 32;
  using Lanes = float __attribute__((vector_size(16)));
  // Bit k set for every box k overlapping the area (Aabb::overlaps).
  uint32_t overlapping(const Aabb& area) const {
    return overlapping(Lanes{area.min.x, area.min.y, area.min.z, 0.0f},
                       Lanes{area.max.x, area.max.y, area.max.z, 0.0f});
  }
  // The same for the area from lo to hi (lanes x, y and z; the fourth is not read).
  uint32_t overlapping(Lanes lo, Lanes hi) const {
    const Lanes minX = __builtin_shufflevector(lo, lo, 0, 0, 0, 0), minY = __builtin_shufflevector(lo, lo, 1, 1, 1, 1),
                minZ = __builtin_shufflevector(lo, lo, 2, 2, 2, 2);
    const Lanes maxX = __builtin_shufflevector(hi, hi, 0, 0, 0, 0), maxY = __builtin_shufflevector(hi, hi, 1, 1, 1, 1),
                maxZ = __builtin_shufflevector(hi, hi, 2, 2, 2, 2);
    const float* group = sides_.data();
    uint32_t bits = 0;
    for (std::size_t g = 0; g < groups_; ++g, group += kGroupFloats) {
      LaneMask in = (at(group, 0) <= maxX) & (minX <= at(group, 1));
      in &= (at(group, 2) <= maxY) & (minY <= at(group, 3));
      in &= (at(group, 4) <= maxZ) & (minZ <= at(group, 5));
      bits |= laneBits(in) << (4 * g);
    }
    return bits;
  }
  // Calls visit(k) for every box k of the mask, in ascending order.
  template <class F>
  static void forEach(uint32_t bits, F&& visit) {
    for (; bits != 0; bits &= bits - 1) visit(static_cast<uint32_t>(__builtin_ctz(bits)));
  }

 private:
  using LaneMask = int32_t __attribute__((vector_size(16)));
  // Per group of four boxes: low x, high x, low y, high y, low z, high z, four lanes each.
  static constexpr std::size_t kGroupFloats = 24;
  static Lanes at(const float* group, std::size_t side) {
    Lanes out;
    std::memcpy(&out, group + 4 * side, sizeof out);
    return out;
  }
  // Bit i set when lane i is.
  static uint32_t laneBits(LaneMask m) {
#if defined(__SSE__)
    return static_cast<uint32_t>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#else
    return static_cast<uint32_t>((m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8));
#endif
  }
  std::vector<float> sides_;
  std::size_t groups_ = 0;
};

// The colliders of one physics step, with their world volumes frozen as they were when added.
class CollisionWorld {
 public:
  struct Entry {
    Collider* collider = nullptr;
    ColliderShape shape;
    bool trigger = false;
  };

  // Takes effect at the next build().
  void setBroadphase(Broadphase mode) {
    if (mode != mode_) built_ = false;
    mode_ = mode;
    noteSolidChange();
  }
  Broadphase broadphase() const { return mode_; }

  // Forgets every collider.
  void clear();
  // Adds a collider as it is now. A volume with a non-finite size or place is left out (false).
  bool add(Collider& collider);
  // Adds a ready shape (tests and benchmarks without a scene); the collider may be null.
  bool add(const ColliderShape& shape, bool trigger, Collider* collider = nullptr);
  // Gives an entry a new volume in place (a collider that moved). False, changing nothing, when the volume is
  // not finite: the caller rebuilds without it. Queries find nothing until the next build().
  bool move(uint32_t entry, const ColliderShape& shape);
  // Prepares the queries; call after the last add or move. Until then queries find nothing. When the solid
  // colliders are where they were at the last build, the grid of that build is kept.
  void build();

  const std::vector<Entry>& entries() const { return entries_; }
  // The solid colliders as the grid sees them (after a grid build): their entries, and their bounds grown a
  // little so rounding at an edge never hides a hit.
  const std::vector<uint32_t>& solidEntries() const { return solid_; }
  const std::vector<Aabb>& solidSearchBounds() const { return gridBoxes_; }

  // The first solid collider the segment a->b enters; ties go to the earlier entry.
  std::optional<SegmentHit> firstSolidHit(glm::vec3 a, glm::vec3 b) const;
  // The same among the few solids of the mask (fewSolids().overlapping of the segment's bounds). Inline, as
  // the next one, so the answer stays in registers.
  std::optional<SegmentHit> firstSolidHitAmong(glm::vec3 a, glm::vec3 b, uint32_t fewMask) const {
    return firstEntered(a, b, [fewMask](auto& consider) { FewBoxes::forEach(fewMask, consider); });
  }
  // The same among the given solids (indices into solidEntries, such as a grid sieve's near list finds),
  // which must hold every solid whose bounds the segment's bounds meet.
  std::optional<SegmentHit> firstSolidHitOf(glm::vec3 a, glm::vec3 b, const uint32_t* solids, std::size_t count) const {
    return firstEntered(a, b, [solids, count](auto& consider) {
      for (std::size_t i = 0; i < count; ++i) consider(solids[i]);
    });
  }
  // Whether firstSolidHit finds anything: stops at the first solid entered, over the coarser area grid
  // (long segments, such as a camera's line of sight, cross fewer of its cells).
  bool blocksSegment(glm::vec3 a, glm::vec3 b) const;
  // For callers that sift many segments first: false when no segment inside `area` can hit a solid, so
  // firstSolidHit need not be asked. Always true for the naive search (it stays the plain reference).
  bool maySolidHit(const Aabb& area) const {
    if (!built_ || solid_.empty()) return false;
    return mode_ != Broadphase::Grid || segmentGrid_.mayOverlap(area);
  }
  // The grid's sieve (grid search only, after a build): an area it calls open meets no solid. False when
  // there is none to offer.
  bool solidSieve(GridSieve& out) const { return built_ && mode_ == Broadphase::Grid && segmentGrid_.sieve(out); }
  // For a caller about to sift many short segments near p (a jet's particles near its nozzle): a box that
  // segments no longer than the sieve's reach and starting inside it never hit a solid, nor do segments inside
  // it grown by the reach on its high sides (grid search only).
  bool openSpaceAround(glm::vec3 p, Aabb& out) const {
    return built_ && mode_ == Broadphase::Grid && segmentGrid_.openBoxAround(p, kOpenSpaceCellBudget, out);
  }
  // After a grid build: the solids whose search bounds meet the area (indices into solidEntries, each
  // once), when there are at most `most` of them. False when there are more, or no grid, or when the area
  // spans more than kSolidsMeetingCellBudget of the grid's cells (not looked at: too dear to ask often).
  bool solidsMeeting(const Aabb& area, std::size_t most, std::vector<uint32_t>& out) const {
    out.clear();
    if (!built_ || mode_ != Broadphase::Grid) return false;
    const glm::vec3 cells = glm::max(area.size(), glm::vec3(0.0f)) / grid_.cellSize() + 1.0f;
    if (!(cells.x * cells.y * cells.z <= kSolidsMeetingCellBudget)) return false;
    grid_.query(area, [&out](uint32_t k) { out.push_back(k); });
    return out.size() <= most;
  }
  // The few solids' boxes, when the world holds so few that segments are checked against them all (empty
  // otherwise): an area overlapping none of them hits nothing.
  const FewBoxes& fewSolids() const { return few_; }
  // Every solid collider whose bounds overlap the area (a superset of those whose volumes do), as entry indices.
  template <class F>
  void forEachSolidNear(const Aabb& area, F&& visit) const {
    if (!built_) return;
    if (mode_ == Broadphase::Grid) {
      grid_.query(area, [&](uint32_t k) { visit(solid_[k]); });
      return;
    }
    for (uint32_t k = 0; k < solid_.size(); ++k) {
      if (solidShapes_[k].bounds.overlaps(area)) visit(solid_[k]);
    }
  }
  // Every (trigger, other) pair of overlapping volumes on different objects, sorted by entry index. A pair of
  // two triggers appears once, the earlier entry first.
  std::vector<std::pair<uint32_t, uint32_t>> triggerOverlaps() const;

  // Differs whenever the solids, or the search over them, may have changed: what the solid queries answer
  // holds while it and built() do. Unique across worlds.
  uint64_t solidsVersion() const { return solidsVersion_; }
  bool built() const { return built_; }

 private:
  // About a microsecond of looking.
  static constexpr int kOpenSpaceCellBudget = 2048;
  // The same budget: a jet's region spans far fewer, a spray over the whole yard more.
  static constexpr float kSolidsMeetingCellBudget = 2048.0f;
  void noteSolidChange();
  // The earliest entry among the solids `offer` hands to the visitor it is given; ties go to the earlier entry.
  template <class Offer>
  std::optional<SegmentHit> firstEntered(glm::vec3 a, glm::vec3 b, Offer&& offer) const {
    // Plain locals rather than an optional updated in the loop: they stay in registers.
    bool found = false;
    uint32_t bestEntry = 0;
    float bestT = 0.0f;
    auto consider = [&](uint32_t k) {
      const float t = solidRows_[k].entryFraction(a, b);
      if (t == ColliderShape::kNoEntry) return;
      const uint32_t entry = solid_[k];
      if (!found || t < bestT || (t == bestT && entry < bestEntry)) {
        found = true;
        bestEntry = entry;
        bestT = t;
      }
    };
    offer(consider);
    if (!found) return std::nullopt;
    return SegmentHit{bestEntry, bestT};
  }

  Broadphase mode_ = Broadphase::Grid;
  bool built_ = false;
  std::vector<Entry> entries_;
  // Per entry: its place in solid_ or triggers_.
  std::vector<uint32_t> slot_;
  // Solid colliders apart, packed for the particle loop.
  std::vector<uint32_t> solid_;
  std::vector<ColliderShape> solidShapes_;
  // Per solid, its entry test's rows (made at build()).
  std::vector<EntryRows> solidRows_;
  std::vector<uint32_t> triggers_;
  // For the area queries (the character's walls, triggers).
  UniformGrid grid_;
  // For the segments (particles): finer, so less open space near the colliders reads as crowded. Any order
  // of visits gives the same first hit.
  UniformGrid segmentGrid_;
  std::vector<Aabb> gridBoxes_;
  // Filled only while the solids are few (kFewSolids); then segments search it instead of the grids.
  FewBoxes few_;
  // A solid volume changed since the grid was built.
  bool solidChanged_ = true;
  uint64_t solidsVersion_ = 0;
};

}  // namespace engine
