/*
 * Forwards game code's tween requests to the TweenSystem of the object's own engine. The three
 * starters differ only in the property they drive and share one helper, which deals with a missing
 * system.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

TweenHandle startOn(GameObject& object, TweenProperty property, glm::vec3 target, float seconds, Ease ease) {
  TweenSystem* system = object.engine().system<TweenSystem>();
  if (!system) {
    // Logged on each attempt; the empty handle returned lets the caller chain setters without a
    // check.
    object.engine().log().error("tween: no tween system is installed; '" + object.name() + "' does not move");
    return TweenHandle{};
  }
  return system->start(object, property, target, seconds, ease);
}

}  // namespace

TweenHandle tweenMove(GameObject& object, glm::vec3 target, float seconds, Ease ease) {
  return startOn(object, TweenProperty::WorldPosition, target, seconds, ease);
}

TweenHandle tweenLocalMove(GameObject& object, glm::vec3 target, float seconds, Ease ease) {
  return startOn(object, TweenProperty::LocalPosition, target, seconds, ease);
}

TweenHandle tweenScale(GameObject& object, glm::vec3 target, float seconds, Ease ease) {
  return startOn(object, TweenProperty::LocalScale, target, seconds, ease);
}

void killTweens(GameObject& object) {
  // Without a system there is nothing to kill, so this stays silent, unlike the starters.
  if (TweenSystem* system = object.engine().system<TweenSystem>()) system->killAll(object);
}

}  // namespace engine
