/*
 * Flips the render tier from a button press and keeps the label in step. The press, OnEnable and
 * each frame's Update go through show(), which reads the tier from RenderQuality, so no copy is
 * held here.
 */
#include "game/frontend/QualityToggle.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderQuality.h"

QualityToggle::QualityToggle() { defineOperation("toggleQuality", &QualityToggle::toggleQuality); }

void QualityToggle::OnEnable() { show(); }

// The tier can change under the panel (a front end starting up), so the label follows it.
void QualityToggle::Update() { show(); }

void QualityToggle::toggleQuality() {
  auto* quality = engine().system<engine::RenderQuality>();
  if (!quality) return;
  quality->choose(quality->tier() == engine::QualityTier::Low ? engine::QualityTier::High : engine::QualityTier::Low);
  show();
}

void QualityToggle::show() {
  const auto* quality = engine().system<engine::RenderQuality>();
  if (button) button->setInteractable(quality != nullptr);
  if (!label) return;
  std::string text = "Graphics";
  if (quality) text += quality->tier() == engine::QualityTier::Low ? ": Low" : ": High";
  // This runs every frame, so the text is assigned only when it differs.
  if (label->text != text) label->text = text;
}
