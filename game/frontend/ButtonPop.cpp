/*
 * Runs an endless pulse without an Update: each finished tween starts the opposite one, so calling
 * either operation once sets the loop going.
 */
#include "game/frontend/ButtonPop.h"

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

ButtonPop::ButtonPop() {
  defineOperation("ScaleUp", &ButtonPop::ScaleUp);
  defineOperation("ScaleDown", &ButtonPop::ScaleDown);
}

void ButtonPop::Start() {
  if (scaleUp) ScaleUp();
}

void ButtonPop::ScaleUp() {
  engine::Ref<ButtonPop> self(this);
  // The Ref is tested because the tween may finish after this script is gone.
  engine::tweenScale(gameObject(), upScale, time, easeType).onComplete([self] {
    if (self) self->ScaleDown();
  });
}

void ButtonPop::ScaleDown() {
  engine::Ref<ButtonPop> self(this);
  engine::tweenScale(gameObject(), downScale, time).onComplete([self] {
    if (self) self->ScaleUp();
  });
}
