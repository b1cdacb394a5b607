#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

// Puts a fixed set of objects into a known state on its first frame: every object of onProjects shown,
// then every object of OffProjects hidden (one listed in both ends hidden).
class ObjectesOnOff : public engine::Script {
 public:
  std::vector<engine::Ref<engine::GameObject>> onProjects;
  std::vector<engine::Ref<engine::GameObject>> OffProjects;

  void Start() override;
};
