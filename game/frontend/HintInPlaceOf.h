#pragma once

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

// On a hint text: the hint shows only while `standIn` (a button that appears later, in the same place) is
// hidden, so the spot never stands empty and the two never show together.
class HintInPlaceOf : public engine::Script {
 public:
  engine::Ref<engine::GameObject> standIn;

  void OnEnable() override { follow(); }
  void LateUpdate() override { follow(); }

 private:
  void follow();
};
