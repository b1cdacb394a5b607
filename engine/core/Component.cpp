/*
 * Reaches transform, engine and name through the owning game object, so those calls need an
 * attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the hook runs, so a hook sees the new state and setting the same value again
  // from it returns at once.
  enabled_ = enabled;
  if (gameObject_) gameObject_->engine().noteObjectsChanged();
  if (alive() && gameObject_->scene().live() && gameObject_->activeInHierarchy()) onEnabledChanged(enabled);
}

bool Component::isActiveAndEnabled() const { return alive() && enabled_ && gameObject_->activeInHierarchy(); }

}  // namespace engine
