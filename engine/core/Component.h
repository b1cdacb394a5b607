#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// Something attached to a game object. Every component has an enabled flag; hooks of scripts run only
// while the component is enabled and its object is active in the hierarchy.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  // Raises OnEnable/OnDisable on scripts when the object is active in the hierarchy.
  void setEnabled(bool enabled);
  // Enabled and its object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;
  // Rank among the components attached so far: on one object, a later component has a higher rank.
  uint64_t attachOrder() const { return attachOrder_; }

 protected:
  Component() = default;
  // Lets a subclass react to enabled changes (scripts raise their hooks).
  virtual void onEnabledChanged(bool /*enabled*/) {}

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  uint64_t attachOrder_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
