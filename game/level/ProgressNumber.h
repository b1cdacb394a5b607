#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Writes a progress bar's fill as a whole percentage ("42%") into a text on the bar.
class ProgressNumber : public engine::Script {
 public:
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> text;

  void LateUpdate() override;

 private:
  int shown_ = -1;
};
