// The solid colliders in one of ODE's collision spaces (Debian's libode-dev), set up as an ODE user would
// for boxes that never move: an axis-aligned box geom each, over the same grown bounds our grid files, and
// a query box moved to each step's bounds and collided against the space (dSpaceCollide2), its near
// callback taking every geom whose box overlaps. (A probe per particle in the space and one dSpaceCollide a
// step was 50 to 1,000 times slower here: the jet's probes crowd the same cells.) ODE's quadtree splits its first two axes and keeps the
// third as up, so the yard's y (up) and z trade places on the way in. Bench only.
#pragma once

#include <ode/ode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/CollisionWorld.h"

namespace bench_peer {

enum class OdeSpace { QuadTree, Hash, SweepAndPrune };

inline const char* odeSpaceName(OdeSpace s) {
  switch (s) {
    case OdeSpace::QuadTree: return "quadtree";
    case OdeSpace::Hash: return "hash";
    case OdeSpace::SweepAndPrune: return "sap";
  }
  return "?";
}

class OdeSolids {
 public:
  OdeSolids(const engine::CollisionWorld& world, OdeSpace kind) {
    static const bool ready = dInitODE2(0) != 0;
    (void)ready;
    const auto& bounds = world.solidSearchBounds();
    engine::Aabb all = bounds.empty() ? engine::Aabb{} : bounds.front();
    float typical = 0.0f;
    for (const engine::Aabb& b : bounds) {
      all = all.merged(b);
      const glm::vec3 s = b.size();
      typical += std::max({s.x, s.y, s.z});
    }
    typical /= static_cast<float>(std::max<std::size_t>(bounds.size(), 1));
    const glm::vec3 lo = flip(all.min), hi = flip(all.max);
    switch (kind) {
      case OdeSpace::QuadTree: {
        const dVector3 center = {0.5 * (lo.x + hi.x), 0.5 * (lo.y + hi.y), 0.5 * (lo.z + hi.z), 0};
        const dVector3 extents = {0.5 * (hi.x - lo.x), 0.5 * (hi.y - lo.y), 0.5 * (hi.z - lo.z), 0};
        // Leaf blocks about as wide as a typical collider, so most sit in a leaf or one level up.
        const double across = std::max(hi.x - lo.x, hi.y - lo.y);
        const int depth = std::clamp(static_cast<int>(std::ceil(std::log2(across / typical))), 1, 10);
        space_ = dQuadTreeSpaceCreate(nullptr, center, extents, depth);
        break;
      }
      case OdeSpace::Hash:
        space_ = dHashSpaceCreate(nullptr);
        // Cells from a step's length up to the widest collider.
        dHashSpaceSetLevels(space_, -3, std::max(0, static_cast<int>(std::ceil(std::log2(typical))) + 2));
        break;
      case OdeSpace::SweepAndPrune: space_ = dSweepAndPruneSpaceCreate(nullptr, dSAP_AXES_XYZ); break;
    }
    for (std::size_t k = 0; k < bounds.size(); ++k) {
      const glm::vec3 a = flip(bounds[k].min), b = flip(bounds[k].max);
      dGeomID box = dCreateBox(space_, b.x - a.x, b.y - a.y, b.z - a.z);
      dGeomSetPosition(box, 0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.5 * (a.z + b.z));
      dGeomSetData(box, reinterpret_cast<void*>(static_cast<uintptr_t>(k + 1)));
    }
    probe_ = dCreateBox(nullptr, 1, 1, 1);
  }
  ~OdeSolids() {
    dGeomDestroy(probe_);
    dSpaceDestroy(space_);
  }
  OdeSolids(const OdeSolids&) = delete;
  OdeSolids& operator=(const OdeSolids&) = delete;

  // Calls visit(k) for every solid (index into solidEntries) whose box overlaps [lo, hi].
  template <class F>
  void query(glm::vec3 lo, glm::vec3 hi, F&& visit) const {
    const glm::vec3 a = flip(lo), b = flip(hi);
    // The inputs are floats: in ODE's doubles the half sizes and the centre give back the same corners.
    dGeomBoxSetLengths(probe_, static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y,
                       static_cast<double>(b.z) - a.z);
    dGeomSetPosition(probe_, 0.5 * (static_cast<double>(a.x) + b.x), 0.5 * (static_cast<double>(a.y) + b.y),
                     0.5 * (static_cast<double>(a.z) + b.z));
    // The probe holds no data; a solid holds its index + 1.
    auto near = [](void* data, dGeomID g1, dGeomID g2) {
      const auto leaf = reinterpret_cast<uintptr_t>(dGeomGetData(g1) ? dGeomGetData(g1) : dGeomGetData(g2));
      (*static_cast<F*>(data))(static_cast<uint32_t>(leaf - 1));
    };
    dSpaceCollide2(probe_, reinterpret_cast<dGeomID>(space_), &visit, near);
  }

 private:
  static glm::vec3 flip(glm::vec3 v) { return {v.x, v.z, v.y}; }

  dSpaceID space_ = nullptr;
  dGeomID probe_ = nullptr;
};

}  // namespace bench_peer
