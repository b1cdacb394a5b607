#include "game/washing/SubObjectController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/dirt/DirtMask.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

SubObjectController::SubObjectController() {
  defineOperation("ChangeProgress", &SubObjectController::ChangeProgress);
  defineOperation("TimerManager", &SubObjectController::TimerManager);
  defineOperation("ChangeAlphaColor", &SubObjectController::ChangeAlphaColor);
}

void SubObjectController::Start() { takeMaterial(); }

void SubObjectController::takeMaterial() {
  if (materialTaken_) return;
  materialTaken_ = true;
  auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
  if (!renderer || renderer->sharedMaterials.size() < 2) {
    // The part still counts towards the progress; only its dirt layer cannot fade.
    log().error("SubObjectController: " + gameObject().name() + " has no dirt layer (material slot 1)");
    return;
  }
  mat = renderer->materials().at(1);
}

void SubObjectController::OnParticleCollision(engine::GameObject& other) {
  if (other.tag() == "MAT") {
    Collided = true;
    // Progress shows the time up to the previous contact; the timer advances afterwards.
    ChangeProgress();
  } else {
    Collided = false;
  }
  TimerManager(Collided);
}

void SubObjectController::ChangeProgress() {
  progress = timer / kCleanSeconds;
  ChangeAlphaColor(progress);
  if (progress >= 1.0f) progress = 1.0f;
}

void SubObjectController::TimerManager(bool collided) {
  if (timer >= kCleanSeconds) return;
  if (collided) timer += time().deltaTime();
}

void SubObjectController::ChangeAlphaColor(float val) {
  // A contact can arrive before this part's first frame when it was activated late in a frame.
  takeMaterial();
  if (mat) mat->color.a = 1.0f - val;
  // The alpha says how much of the layer is gone; the part's mask, where: that share of its area is drawn
  // clean where the water struck.
  if (auto* mask = gameObject().getComponent<engine::DirtMask>()) mask->showClean(val);
}
