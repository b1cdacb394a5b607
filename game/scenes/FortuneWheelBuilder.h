#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/GameContent.h"

namespace engine {
class Button;
}  // namespace engine

// The fortune wheel's panel, built under the main menu's canvas. Object names the bot uses, in order:
//   FortuneWheelButton     opens the panel (FortuneWheelPanel)
//   SpinButton             spins; interactable only while a free spin is available. The countdown line
//                          SpinTimerText ("Next Free Spin: H:MM:SS") is shown while the spin is locked.
//   (wait 4 s of game time for the spin, then 1.5 s for WheelCongratsPanel)
//   WheelCongratsOkButton  closes the congratulation screen (WheelWonText says what was won)
//   CloseWheelButton       closes the panel (hidden while the wheel turns)
// Build it after the canvas's first seven children: the ad manager finds the exit menu as child 6.

// Builds FortuneWheelPanel (inactive) under `menuCanvas`: disc with eight prize sectors, pointer, spin
// button, free-spin timer texts, close button and congratulation screen, with the wheel, the timer and
// the prize grant wired so that each spin pays its prize once. Returns the panel.
engine::GameObject& buildFortuneWheel(engine::Scene& scene, engine::GameObject& menuCanvas, const GameContent& content);

// A button "FortuneWheelButton" under `parent` that opens `panel`.
engine::Button& buildFortuneWheelOpenButton(engine::Scene& scene, engine::GameObject& parent, engine::GameObject& panel,
                                            glm::vec2 anchor, glm::vec2 position);
