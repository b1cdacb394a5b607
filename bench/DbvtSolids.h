// The solid colliders in Bullet's dynamic AABB tree (btDbvt), set up as a Bullet user would for boxes that
// never move: one leaf each, the tree rebuilt top-down once they are in, and queries walking it with one
// stack kept between them. Bench only.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/physics/CollisionWorld.h"

namespace bench_peer {

class DbvtSolids {
 public:
  // One leaf per solid collider, over the same grown bounds our grid files.
  explicit DbvtSolids(const engine::CollisionWorld& world) {
    const auto& bounds = world.solidSearchBounds();
    for (std::size_t k = 0; k < bounds.size(); ++k) {
      const btVector3 lo(bounds[k].min.x, bounds[k].min.y, bounds[k].min.z);
      const btVector3 hi(bounds[k].max.x, bounds[k].max.y, bounds[k].max.z);
      tree_.insert(btDbvtVolume::FromMM(lo, hi), reinterpret_cast<void*>(static_cast<uintptr_t>(k)));
    }
    // Inserting leaf by leaf leaves a tree shaped by the order they came in; Bullet's own broadphase keeps
    // optimising its static tree the same way.
    tree_.optimizeTopDown();
  }
  DbvtSolids(const DbvtSolids&) = delete;
  DbvtSolids& operator=(const DbvtSolids&) = delete;

  // Calls visit(k) for every solid (index into solidEntries) whose leaf overlaps the box.
  template <class F>
  void query(glm::vec3 lo, glm::vec3 hi, F&& visit) const {
    struct Collect : btDbvt::ICollide {
      F* visit;
      explicit Collect(F* v) : visit(v) {}
      void Process(const btDbvtNode* leaf) override {
        (*visit)(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(leaf->data)));
      }
    } collect(&visit);
    // collideTV would allocate its stack on every call.
    tree_.collideTVNoStackAlloc(tree_.m_root,
                                btDbvtVolume::FromMM(btVector3(lo.x, lo.y, lo.z), btVector3(hi.x, hi.y, hi.z)), stack_,
                                collect);
  }

 private:
  btDbvt tree_;
  mutable btNodeStack stack_;
};

}  // namespace bench_peer
