#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

// Sits on a washable part beside its SubObjectController and dirt mask: while water hits the part it writes
// a "dirt" entry to the run's transcript once a second (progress, the share of the mask cleared, and what is
// drawn clean against what the jet struck), so a headless run shows where the washing went.
class DirtReport : public engine::Script {
 public:
  // Seconds of game time between two reports of one part.
  static constexpr double kInterval = 1.0;

  // Index of the level and name of the vehicle the part belongs to.
  int level = 0;
  std::string vehicle;

  void OnParticleCollision(engine::GameObject& other) override;

 private:
  double nextReport_ = 0.0;
  bool reported_ = false;
};
