#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;

// Tween starters for game code. Each uses the engine's TweenSystem (a logged error and an inert handle
// when none is installed), runs on scaled game time unless told otherwise, and replaces a running tween
// of the same object and property. The default curve is out-quadratic.

// Moves the object's world position to `target`.
TweenHandle tweenMove(GameObject& object, glm::vec3 target, float seconds, Ease ease = Ease::OutQuad);
// Moves the object's local position to `target`.
TweenHandle tweenLocalMove(GameObject& object, glm::vec3 target, float seconds, Ease ease = Ease::OutQuad);
// Scales the object's local scale to `target`.
TweenHandle tweenScale(GameObject& object, glm::vec3 target, float seconds, Ease ease = Ease::OutQuad);
// Kills every tween of the object, without callbacks.
void killTweens(GameObject& object);

}  // namespace engine
