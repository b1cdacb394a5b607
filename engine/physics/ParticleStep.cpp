#include "engine/physics/ParticleStep.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/physics/CollisionWorld.h"

namespace engine {
namespace {

// Four floats at once (the compiler's vector extension: SSE on x86, plain code where there is none).
using Lanes = float __attribute__((vector_size(16)));
using Mask = int32_t __attribute__((vector_size(16)));

static_assert(sizeof(Particle) == 32 && offsetof(Particle, age) == 12 && offsetof(Particle, velocity) == 16 &&
                  offsetof(Particle, lifetime) == 28,
              "the step reads a particle as position+age and velocity+lifetime");

Lanes load(const Particle& p, std::size_t half) {
  Lanes v;
  std::memcpy(&v, reinterpret_cast<const char*>(&p) + half * sizeof(Lanes), sizeof v);
  return v;
}

void store(Particle& p, std::size_t half, Lanes v) {
  std::memcpy(reinterpret_cast<char*>(&p) + half * sizeof(Lanes), &v, sizeof v);
}

ParticleHit hitAt(const SegmentHit& hit, glm::vec3 a, glm::vec3 b) { return ParticleHit{hit.entry, a + (b - a) * hit.t}; }

// A solid is hit only where firstSolidHit finds one; maySolidHit spares asking it in open space.
bool strikes(const CollisionWorld& world, glm::vec3 a, glm::vec3 b, std::vector<ParticleHit>& hits) {
  if (!world.maySolidHit(Aabb::ofPoints(a, b))) return false;
  const auto hit = world.firstSolidHit(a, b);
  if (!hit) return false;
  hits.push_back(hitAt(*hit, a, b));
  return true;
}

}  // namespace

bool advanceParticle(Particle& p, float dt, glm::vec3 gravity, const CollisionWorld& world,
                     std::vector<ParticleHit>& hits, const OpenSpaceCache* open) {
  p.age += dt;
  if (p.age >= p.lifetime) return false;
  p.velocity += gravity * dt;
  const glm::vec3 next = p.position + p.velocity * dt;
  if (open && open->found && world.built() && open->solidsVersion == world.solidsVersion()) {
    const Aabb area = Aabb::ofPoints(p.position, next);
    const bool inOpen = glm::all(glm::greaterThanEqual(area.min, open->box.min)) &&
                        glm::all(glm::lessThanEqual(area.min, open->box.max)) &&
                        glm::all(glm::lessThanEqual(area.size(), glm::vec3(open->reach)));
    if (inOpen) {
      p.position = next;
      return true;
    }
  }
  if (strikes(world, p.position, next, hits)) return false;
  p.position = next;
  return true;
}

namespace {

// How the loop tells open space: not at all (every step asks the world), by the few solids' boxes, by
// the grid's cells, or by the grid's cells and the boxes of the few solids near the jet (kept from the
// step before). One loop for each, so none carries the others' tests and constants.
enum class Sift { None, Few, Grid, Jet };

// The jet's solids kept in the cache still hold for this world.
bool jetSolidsHold(const CollisionWorld& world, const OpenSpaceCache* cache) {
  return cache && cache->jet && cache->jet->found && cache->jet->looked &&
         cache->jet->solidsVersion == world.solidsVersion();
}

// After a step whose steps all lay in [low, high] (lanes x, y, z): the solids near the jet for the next
// one, found again only when those bounds, grown by margin, leave the region kept (which is grown twice as
// much, so a steady jet keeps its region).
template <class Lanes>
void keepJetSolids(const CollisionWorld& world, Lanes low, Lanes high, float margin, OpenSpaceCache::JetSolids& jet) {
  const glm::vec3 lo(low[0], low[1], low[2]), hi(high[0], high[1], high[2]);
  // No step at all, or a NaN or infinite one: nothing to keep a region around.
  if (!glm::all(glm::lessThanEqual(lo, hi)) || !glm::all(glm::lessThan(hi - lo, glm::vec3(1e30f)))) {
    jet.looked = false;
    return;
  }
  const Aabb want{lo - margin, hi + margin};
  const bool holds = jet.looked && jet.solidsVersion == world.solidsVersion() &&
                     glm::all(glm::lessThanEqual(jet.region.min, want.min)) &&
                     glm::all(glm::lessThanEqual(want.max, jet.region.max));
  if (holds) return;
  jet.looked = true;
  jet.solidsVersion = world.solidsVersion();
  jet.region = Aabb{lo - 2.0f * margin, hi + 2.0f * margin};
  jet.found = world.solidsMeeting(jet.region, FewBoxes::kMaxBoxes, jet.solids);
  if (!jet.found) return;
  std::vector<Aabb> boxes;
  boxes.reserve(jet.solids.size());
  for (uint32_t k : jet.solids) boxes.push_back(world.solidSearchBounds()[k]);
  jet.boxes.fill(boxes);
}

#if defined(__SSE__)
// Bit i set when lane i is: one movemask on x86.
int laneBits(Mask m) { return _mm_movemask_ps(reinterpret_cast<__m128>(m)); }
#else
int laneBits(Mask m) { return (m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8); }
#endif
bool anyXyz(Mask m) { return (laneBits(m) & 7) != 0; }

// The open space around p, from the cache while it holds.
bool openSpaceAround(const CollisionWorld& world, glm::vec3 p, float reach, OpenSpaceCache* cache, Aabb& out) {
  const auto inside = [p](const Aabb& b) {
    return glm::all(glm::greaterThanEqual(p, b.min)) && glm::all(glm::lessThanEqual(p, b.max));
  };
  if (cache && cache->found && cache->solidsVersion == world.solidsVersion() && inside(cache->box)) {
    out = cache->box;
    return true;
  }
  const bool found = world.openSpaceAround(p, out);
  if (cache) {
    cache->solidsVersion = world.solidsVersion();
    cache->found = found;
    cache->box = out;
    cache->reach = reach;
  }
  return found;
}

template <Sift kind>
void advanceSifted(std::vector<Particle>& particles, float dt, glm::vec3 gravity, const CollisionWorld& world,
                   const GridSieve& sieve, std::vector<ParticleHit>& hits, OpenSpaceCache* cache) {
  // The same arithmetic as advanceParticle, four lanes at a time. Adding -0 leaves the lifetime lane as it was.
  const glm::vec3 pull = gravity * dt;
  const Lanes pullLanes = {pull.x, pull.y, pull.z, -0.0f};
  const Lanes dtLanes = {dt, dt, dt, 0.0f};
  const Mask xyz = {-1, -1, -1, 0};
  const Lanes ageStep = {0.0f, 0.0f, 0.0f, dt};

  const FewBoxes& few = world.fewSolids();
  // The fourth lane of the bounds and the reach holds any age: there the tests below ask about life alone.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Lanes low = {sieve.bounds.min.x, sieve.bounds.min.y, sieve.bounds.min.z, -kInf};
  const Lanes high = {sieve.bounds.max.x, sieve.bounds.max.y, sieve.bounds.max.z, kInf};
  const Lanes top = {sieve.top.x, sieve.top.y, sieve.top.z, 0.0f};
  const Lanes zero = {0.0f, 0.0f, 0.0f, 0.0f};
  const Lanes reach = {sieve.reach, sieve.reach, sieve.reach, kInf};
  const auto dimX = static_cast<std::size_t>(sieve.dimX);
  const auto dimY = static_cast<std::size_t>(sieve.dimY);
  // Open space around the newest particle, near the nozzle: the rest of a jet's short steps in flight
  // start there and skip finding their cells. Empty (min > max) when there is none.
  Lanes openLow = {1.0f, 1.0f, 1.0f, -kInf}, openHigh = {0.0f, 0.0f, 0.0f, kInf};
  if constexpr (kind == Sift::Grid || kind == Sift::Jet) {
    Aabb open;
    if (!particles.empty() && openSpaceAround(world, particles.back().position, sieve.reach, cache, open)) {
      // Grown by the reach on its high sides, the box still meets no solid: steps inside it are in the open.
      openLow = Lanes{open.min.x, open.min.y, open.min.z, -kInf};
      openHigh = Lanes{open.max.x + sieve.reach, open.max.y + sieve.reach, open.max.z + sieve.reach, kInf};
    }
  }

  // The solids near the jet: a step inside their region meets none but those of their boxes it overlaps.
  const OpenSpaceCache::JetSolids* jet = cache ? cache->jet.get() : nullptr;
  Lanes regionLow = openLow, regionHigh = openHigh;
  if constexpr (kind == Sift::Jet) {
    regionLow = Lanes{jet->region.min.x, jet->region.min.y, jet->region.min.z, -kInf};
    regionHigh = Lanes{jet->region.max.x, jet->region.max.y, jet->region.max.z, kInf};
  }
  // Whether the area [lo, hi] lies in the jet's region (a NaN lane answers no).
  const auto inRegion = [&](Lanes lo, Lanes hi) {
    return (laneBits((regionLow <= lo) & (hi <= regionHigh)) & 7) == 7;
  };
  // The bounds of every step, for the region of the next.
  Lanes stepsLow = {kInf, kInf, kInf, kInf}, stepsHigh = -stepsLow;

  constexpr std::size_t kNearMax = 16;
  uint32_t near[FewBoxes::kMaxBoxes];

  // Whether a particle's step needs a closer look: true past its lifetime, or when its step's bounds meet
  // the solids' bounds outside the open space.
  const auto needsLook = [&](Lanes here, Lanes velocity, Lanes next) -> bool {
    if constexpr (kind == Sift::None) return true;
    const Lanes lo = next < here ? next : here;
    const Lanes hi = here < next ? next : here;
    // Lanes x, y and z: the step's bounds meet the solids' bounds; the fourth: dead.
    const Mask alive = (next < velocity) | xyz;
    const int nearBits = laneBits((lo <= high) & (low <= hi) & ((alive == 0) | xyz));
    if constexpr (kind == Sift::Few) return nearBits >= 7;
    // On the grid, a step in the open space: most of a jet's particles in a yard of cars are there, inside
    // the solids' bounds. (An empty open box holds none.)
    const int openBits = laneBits((openLow <= lo) & (hi <= openHigh) & alive);
    return (nearBits >= 7) & (openBits != 15);
  };
  // The closer look at a step that needed one: false when the particle dies (its hit noted).
  const auto survives = [&](Lanes here, Lanes velocity, Lanes next) {
    // Past its lifetime.
    if (next[3] >= velocity[3]) return false;
    const Lanes lo = next < here ? next : here;
    const Lanes hi = here < next ? next : here;
    bool ask = true;
    // With few solids: those whose boxes the step's bounds meet.
    uint32_t fewMask = 0;
    // On the grid: the near list's boxes the step's bounds meet, when they are few.
    std::size_t nearCount = 0;
    if constexpr (kind == Sift::Few) {
      fewMask = few.overlapping(lo, hi);
      ask = fewMask != 0;
    }
    if constexpr (kind == Sift::Jet) {
      // Inside the jet's region, its solids' boxes tell; outside it, the grid's cells below.
      if (inRegion(lo, hi)) {
        const uint32_t mask = jet->boxes.overlapping(lo, hi);
        if (mask == 0) return true;
        FewBoxes::forEach(mask, [&](uint32_t k) { near[nearCount++] = jet->solids[k]; });
      }
    }
    if constexpr (kind == Sift::Grid || kind == Sift::Jet) {
      if (nearCount == 0 && !anyXyz((hi - lo) > reach)) {
        // Short enough for the near lists (longer steps get the world's full search).
        Lanes f = (lo - low) * sieve.inverseCell;
        f = zero < f ? f : zero;
        f = top < f ? top : f;
        const Mask cell = __builtin_convertvector(f, Mask);
        const std::size_t index =
            (static_cast<std::size_t>(cell[2]) * dimY + static_cast<std::size_t>(cell[1])) * dimX +
            static_cast<std::size_t>(cell[0]);
        ask = false;
        if (sieve.crowded[index]) {
          // Near a solid: only the boxes of the cell's near list that the step's bounds meet get the exact
          // test; with more than a handful, the world's own search.
          const Aabb area{{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}};
          for (uint32_t k = sieve.nearStart[index]; k < sieve.nearStart[index + 1]; ++k) {
            const uint32_t box = sieve.nearItems[k];
            if (!sieve.boxes[box].overlaps(area)) continue;
            ask = true;
            if (nearCount == kNearMax) {
              nearCount = 0;
              break;
            }
            near[nearCount++] = box;
          }
        }
      }
    }
    if (!ask) return true;
    const glm::vec3 a(here[0], here[1], here[2]);
    const glm::vec3 b(next[0], next[1], next[2]);
    const auto hit = fewMask != 0    ? world.firstSolidHitAmong(a, b, fewMask)
                     : nearCount != 0 ? world.firstSolidHitOf(a, b, near, nearCount)
                                      : world.firstSolidHit(a, b);
    if (!hit) return true;
    hits.push_back(hitAt(*hit, a, b));
    return false;
  };

  // Block by block: every particle of a block moves first, without a branch, and the block as a whole is
  // asked whether any of its steps needs a closer look: the bounds of all its steps outside the solids'
  // bounds or clear of the few solids' boxes (or, on the grid, inside the open space, or inside the jet's
  // region and clear of its solids' boxes), and none of its particles past its lifetime. Most blocks of a
  // jet are; in the others each step is asked, and those that need it get the closer look, in order. Then
  // the block closes the gaps of the ones that died.
  constexpr std::size_t kBlock = 32;
  Lanes startOf[kBlock];
  Particle* data = particles.data();
  const std::size_t count = particles.size();
  std::size_t kept = 0;
  // Moves a block's particles from `from` to `to` (the same place, or before it) and gathers the bounds of
  // all their steps and whether any is past its lifetime. With keepStarts, where each step began is noted
  // aside, as the writes may cover it; without, the writes must end before `from`, which keeps them.
  struct Moved {
    Lanes lowest, highest;
    Mask dead;
  };
  const auto move = [&]<bool keepStarts>(const Particle* from, Particle* to, std::size_t length) {
    // Starts and ends in bounds of their own. A NaN is passed over (it sets no bound, and such a step meets
    // nothing); folded the other way round it would wipe out the bounds gathered before it.
    Lanes lowStart = {kInf, kInf, kInf, kInf}, highStart = -lowStart, lowEnd = lowStart, highEnd = highStart;
    Mask dead = {0, 0, 0, 0};
    for (std::size_t j = 0; j < length; ++j) {
      const Lanes here = load(from[j], 0);
      const Lanes velocity = load(from[j], 1) + pullLanes;
      // Position lanes move by velocity * dt; the age lane by dt.
      const Lanes next = here + ((xyz != 0) ? velocity * dtLanes : ageStep);
      store(to[j], 0, next);
      store(to[j], 1, velocity);
      if constexpr (keepStarts) startOf[j] = here;
      lowStart = here < lowStart ? here : lowStart;
      highStart = here > highStart ? here : highStart;
      lowEnd = next < lowEnd ? next : lowEnd;
      highEnd = next > highEnd ? next : highEnd;
      dead |= next >= velocity;
    }
    return Moved{lowStart < lowEnd ? lowStart : lowEnd, highStart > highEnd ? highStart : highEnd, dead};
  };
  for (std::size_t first = 0; first < count; first += kBlock) {
    const std::size_t length = std::min(kBlock, count - first);
    // Written behind the reads: out[j] is at or before data[first + j]. Once a block's worth has died, the
    // writes end before the block, which still holds where each step began.
    Particle* out = data + kept;
    const Particle* block = data + first;
    const bool apart = kept + length <= first;
    const Moved moved = apart ? move.template operator()<false>(block, out, length)
                              : move.template operator()<true>(block, out, length);
    const Lanes lowest = moved.lowest, highest = moved.highest;
    bool quiet = false;
    if constexpr (kind != Sift::None) {
      const bool outside = (laneBits((high < lowest) | (highest < low)) & 7) != 0;
      const bool inOpen = (kind == Sift::Grid || kind == Sift::Jet) &&
                          (laneBits((openLow <= lowest) & (highest <= openHigh)) & 7) == 7;
      const bool alive = (laneBits(moved.dead) & 8) == 0;
      quiet = alive && (outside || inOpen);
      // Or bounds that overlap none of the few solids' boxes, or of the jet's inside its region.
      if constexpr (kind == Sift::Few) {
        // Bounds left empty along an axis (every step NaN there) are not asked.
        const bool ordered = (laneBits(lowest <= highest) & 7) == 7;
        if (alive && !quiet && ordered) quiet = few.overlapping(lowest, highest) == 0;
      }
      if constexpr (kind == Sift::Jet) {
        if (alive && !quiet && inRegion(lowest, highest)) quiet = jet->boxes.overlapping(lowest, highest) == 0;
      }
      stepsLow = stepsLow < lowest ? stepsLow : lowest;
      stepsHigh = stepsHigh > highest ? stepsHigh : highest;
    }
    if (quiet) [[likely]] {
      kept += length;
      continue;
    }
    uint64_t died = 0;
    for (std::size_t j = 0; j < length; ++j) {
      const Lanes here = apart ? load(block[j], 0) : startOf[j];
      const Lanes velocity = load(out[j], 1);
      const Lanes next = load(out[j], 0);
      if (needsLook(here, velocity, next) && !survives(here, velocity, next)) died |= uint64_t{1} << j;
    }
    if (died == 0) {
      kept += length;
      continue;
    }
    std::size_t alive = 0;
    for (std::size_t j = 0; j < length; ++j) {
      if (alive != j) out[alive] = out[j];
      alive += (died >> j) & 1 ? 0 : 1;
    }
    kept += alive;
  }
  particles.resize(kept);
  if constexpr (kind == Sift::Grid || kind == Sift::Jet) {
    // A jet with no particles left keeps what it had: its next steps are asked about the region anyway.
    if (cache && count != 0) {
      if (!cache->jet) cache->jet = std::make_unique<OpenSpaceCache::JetSolids>();
      keepJetSolids(world, stepsLow, stepsHigh, sieve.reach, *cache->jet);
    }
  }
}

}  // namespace

void advanceParticles(std::vector<Particle>& particles, float dt, glm::vec3 gravity, const CollisionWorld& world,
                      std::vector<ParticleHit>& hits, OpenSpaceCache* cache) {
  // Open space is told apart in the loop, by the grid's own rules; only the rest asks the world.
  GridSieve sieve;
  if (!world.solidSieve(sieve)) {
    advanceSifted<Sift::None>(particles, dt, gravity, world, sieve, hits, cache);
  } else if (!world.fewSolids().empty()) {
    advanceSifted<Sift::Few>(particles, dt, gravity, world, sieve, hits, cache);
  } else if (jetSolidsHold(world, cache)) {
    advanceSifted<Sift::Jet>(particles, dt, gravity, world, sieve, hits, cache);
  } else {
    advanceSifted<Sift::Grid>(particles, dt, gravity, world, sieve, hits, cache);
  }
}

}  // namespace engine
