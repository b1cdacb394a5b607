#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

// A volume that physics knows about. A solid collider stops water particles and the character; a trigger
// stops nothing and reports OnTriggerEnter when another collider starts overlapping it. Only enabled
// colliders on active objects take part.
class Collider : public Component {
 public:
  // Usually false (solid).
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger) {
    isTrigger_ = trigger;
    shapeChanged();
  }

  // The volume in world space, following the object's transform as it is now.
  virtual ColliderShape worldShape() const = 0;
  // World-space box around the volume.
  Aabb worldBounds() const { return worldShape().bounds; }
  // Grows with every change of the collider's own settings (not its transform's).
  uint32_t settingsVersion() const { return settingsVersion_; }
  // Grows with every such change of any collider: while it stands still, no collider's settings changed.
  static uint64_t settingsChangeCount() { return settingsChanges_; }

 protected:
  Collider() = default;
  void shapeChanged() {
    ++settingsVersion_;
    ++settingsChanges_;
  }

 private:
  bool isTrigger_ = false;
  uint32_t settingsVersion_ = 0;
  static inline uint64_t settingsChanges_ = 0;
};

}  // namespace engine
