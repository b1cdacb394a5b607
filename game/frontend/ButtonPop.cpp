#include "game/frontend/ButtonPop.h"

#include "engine/base/Ref.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/settings/PlayerSettings.h"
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
  // With reduce motion the beat goes on at rest size, so the pulse comes back when the player turns it off.
  const auto* settings = engine::playerSettings(engine());
  const glm::vec3 target = settings && settings->reduceMotion ? downScale : upScale;
  engine::tweenScale(gameObject(), target, time, easeType).onComplete([self] {
    if (self) self->ScaleDown();
  });
}

void ButtonPop::ScaleDown() {
  engine::Ref<ButtonPop> self(this);
  engine::tweenScale(gameObject(), downScale, time).onComplete([self] {
    if (self) self->ScaleUp();
  });
}
