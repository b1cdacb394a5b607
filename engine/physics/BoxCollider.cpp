/*
 * Computes the box's world shape from the current transform at each call.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

ColliderShape BoxCollider::worldShape() const {
  return ColliderShape::boxIn(transform().localToWorld(), center_, size_);
}

}  // namespace engine
