#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// On the failed panel: how far each vehicle of the level got, one row a vehicle ("Pickup truck 64%" and a
// bar), filled whenever the panel opens. Rows past the level's vehicles are hidden.
class FailedProgressList : public engine::Script {
 public:
  struct Row {
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> bar;
  };
  std::vector<Row> rows;

  void OnEnable() override;
};
