#include "engine/physics/ParticleStep.h"

#include <cstddef>
#include <cstring>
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

// How the loop tells open space: not at all (every step asks the world), by the few solids' boxes, or by
// the grid's cells. One loop for each, so none carries the others' tests and constants.
enum class Sift { None, Few, Grid };

#if defined(__SSE__)
// All of x, y and z set: one movemask on x86.
bool allXyz(Mask m) { return (_mm_movemask_ps(reinterpret_cast<__m128>(m)) & 7) == 7; }
bool anyXyz(Mask m) { return (_mm_movemask_ps(reinterpret_cast<__m128>(m)) & 7) != 0; }
#else
bool allXyz(Mask m) { return (m[0] & m[1] & m[2]) != 0; }
bool anyXyz(Mask m) { return (m[0] | m[1] | m[2]) != 0; }
#endif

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
  if (cache) *cache = OpenSpaceCache{world.solidsVersion(), found, out, reach};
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
  const Lanes low = {sieve.bounds.min.x, sieve.bounds.min.y, sieve.bounds.min.z, 0.0f};
  const Lanes high = {sieve.bounds.max.x, sieve.bounds.max.y, sieve.bounds.max.z, 0.0f};
  const Lanes top = {sieve.top.x, sieve.top.y, sieve.top.z, 0.0f};
  const Lanes zero = {0.0f, 0.0f, 0.0f, 0.0f};
  const Lanes reach = {sieve.reach, sieve.reach, sieve.reach, 0.0f};
  const auto dimX = static_cast<std::size_t>(sieve.dimX);
  const auto dimY = static_cast<std::size_t>(sieve.dimY);
  // Open space around the newest particle, near the nozzle: the rest of a jet's short steps in flight
  // start there and skip finding their cells. Empty (min > max) when there is none.
  Lanes openLow = {1.0f, 1.0f, 1.0f, 0.0f}, openHigh = {0.0f, 0.0f, 0.0f, 0.0f};
  if constexpr (kind == Sift::Grid) {
    Aabb open;
    if (!particles.empty() && openSpaceAround(world, particles.back().position, sieve.reach, cache, open)) {
      openLow = Lanes{open.min.x, open.min.y, open.min.z, 0.0f};
      openHigh = Lanes{open.max.x, open.max.y, open.max.z, 0.0f};
    }
  }

  constexpr std::size_t kNearMax = 16;
  uint32_t near[kNearMax];

  Particle* data = particles.data();
  const std::size_t count = particles.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Lanes here = load(data[i], 0);
    const Lanes velocity = load(data[i], 1) + pullLanes;
    // Position lanes move by velocity * dt; the age lane by dt.
    const Lanes next = here + ((xyz != 0) ? velocity * dtLanes : ageStep);
    // Past its lifetime.
    if (next[3] >= velocity[3]) continue;
    bool ask = true;
    // With few solids: those whose boxes the step's bounds meet.
    uint32_t fewMask = 0;
    // On the grid: the near list's boxes the step's bounds meet, when they are few.
    std::size_t nearCount = 0;
    if constexpr (kind != Sift::None) {
      // Aabb::ofPoints and the grid's early outs, lane by lane (the fourth lane is ignored).
      const Lanes lo = next < here ? next : here;
      const Lanes hi = here < next ? next : here;
      // On the grid, a short step from the open space comes first: most of a jet's particles in a yard of
      // cars are there, inside the solids' bounds. (An empty open box holds none.)
      const bool open = kind == Sift::Grid && allXyz((openLow <= lo) & (lo <= openHigh) & ((hi - lo) <= reach));
      ask = !open && allXyz((lo <= high) & (low <= hi));
      if (!ask) [[likely]] {
        // In the open, or outside every solid's bounds: most of a jet's particles, in flight.
      } else if constexpr (kind == Sift::Few) {
        fewMask = few.overlapping(Aabb{{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}});
        ask = fewMask != 0;
      } else if (anyXyz((hi - lo) > reach)) {
        // Longer than the near lists reach: the world's full search.
      } else {
        Lanes f = (lo - low) * sieve.inverseCell;
        f = zero < f ? f : zero;
        f = top < f ? top : f;
        const Mask cell = __builtin_convertvector(f, Mask);
        const std::size_t index = (static_cast<std::size_t>(cell[2]) * dimY + static_cast<std::size_t>(cell[1])) * dimX +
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
    if (ask) [[unlikely]] {
      const glm::vec3 a(here[0], here[1], here[2]);
      const glm::vec3 b(next[0], next[1], next[2]);
      const auto hit = fewMask != 0    ? world.firstSolidHitAmong(a, b, fewMask)
                       : nearCount != 0 ? world.firstSolidHitOf(a, b, near, nearCount)
                                        : world.firstSolidHit(a, b);
      if (hit) {
        hits.push_back(hitAt(*hit, a, b));
        continue;
      }
    }
    store(data[kept], 0, next);
    store(data[kept], 1, velocity);
    ++kept;
  }
  particles.resize(kept);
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
  } else {
    advanceSifted<Sift::Grid>(particles, dt, gravity, world, sieve, hits, cache);
  }
}

}  // namespace engine
