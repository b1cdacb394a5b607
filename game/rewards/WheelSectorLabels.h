#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

// Keeps the prize labels of the wheel's disc on their sectors while the disc turns: the UI layout turns
// an element about its own pivot only, so children of the disc are moved round its centre here.
// Sector p sits 45*p degrees clockwise of the top when the disc is at rest.
class WheelSectorLabels : public engine::Script {
 public:
  // Label of prize index p at element p; each has a UiRect inside the disc's rect.
  std::vector<engine::Ref<engine::GameObject>> sectors;
  // Distance of the labels' centres from the disc's centre, in UI units.
  float radius = 130.0f;

  void Awake() override;
  void LateUpdate() override;

 private:
  void place();
};
