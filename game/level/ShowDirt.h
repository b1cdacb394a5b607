#pragma once

#include "engine/core/Script.h"

// "Show dirt": for a few seconds every part of the level's vehicles that is not yet clean gets an outline
// and pulses brighter, so the last spots are easy to find. Key H, a pad button (as H) or the HUD button
// (operation "showDirt") starts it; asking again while it runs starts the seconds over.
class ShowDirt : public engine::Script {
 public:
  ShowDirt();

  float seconds = 3.0f;
  // Pulses per second.
  float pulseRate = 1.5f;

  void showDirt();
  bool showing() const { return left_ > 0.0f; }

  void Update() override;

 private:
  void mark(float strength);
  float left_ = 0.0f;
  float shown_ = 0.0f;
};
