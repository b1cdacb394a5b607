#include "game/level/ProgressNumber.h"

#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ProgressNumber::LateUpdate() {
  if (!bar || !text) return;
  // Rounded down: a bar one hair short of full does not claim 100%.
  const int percent = static_cast<int>(std::floor(bar->fillAmount() * 100.0f + 1e-4f));
  if (percent == shown_) return;
  shown_ = percent;
  text->text = std::to_string(percent) + "%";
}
