/*
 * Drives a material property in step with a particle system. Awake keeps the property's starting
 * value, and Update adds speed times frame time, then restores that start when the system is
 * absent, not playing or has not advanced since the last frame.
 */
#include "game/washing/C_ky_matControl.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

void C_ky_matControl::Awake() {
  if (auto* renderer = gameObject().getComponent<engine::MeshRenderer>()) thisMat = renderer->material();
  if (!thisMat) log().error("C_ky_matControl: " + gameObject().name() + " has no material to drive");
  prpValue = thisMat ? thisMat->getFloat(prpName) : 0.0f;
  prpValueBck = prpValue;
  thisPS = gameObject().getComponent<engine::ParticleSystem>();
}

void C_ky_matControl::Start() { write(); }

void C_ky_matControl::write() {
  if (thisMat) thisMat->setFloat(prpName, prpValue);
}

void C_ky_matControl::Update() {
  const float t = thisPS ? thisPS->time() : 0.0f;
  if (t > particleTimeBck) {
    particleTimeBck = t;
  } else {
    // The playback time dropped or stood still: the system looped, restarted or paused.
    resetFlg = true;
  }

  // Tested before the step, so the value can pass the maximum once: at 1.0, speed 1 and a 0.02 s
  // frame give 1.02.
  if (prpValue <= prpValueMax) {
    prpValue += prpValueDynSpd * time().deltaTime();
    write();
  }

  if (!thisPS || !thisPS->isPlaying() || resetFlg) {
    prpValue = prpValueBck;
    write();
    resetFlg = false;
    // Keeping the old peak would force a reset every frame until playback passed it again.
    particleTimeBck = 0.0f;
  }
}
