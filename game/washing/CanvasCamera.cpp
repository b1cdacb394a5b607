/*
 * Looks the main camera up again each frame, so a change of camera is followed.
 */
#include "game/washing/CanvasCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void CanvasCamera::Update() {
  engine::Camera* camera = engine::Camera::main(engine());
  if (!camera) return;
  transform().lookAt(camera->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
}
