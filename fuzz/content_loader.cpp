// Any text handed to the content loader: it returns content or a fault naming a JSON path, and never
// crashes, hangs or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/content/ContentLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ContentResult result = parseContentText(text);
  if (result.ok()) {
    // What the rest of the game relies on after a successful load.
    const GameContent& c = result.value();
    if (c.levels.empty() || c.storeItems.empty() || c.avatars.empty() || c.modes.empty()) std::abort();
    if (c.rewardPerLevels.size() < c.levels.size() || c.ObjectiveTexts.size() < c.levels.size()) std::abort();
    if (c.costOfProduct.size() < c.storeItems.size()) std::abort();
  } else if (describe(result.error()).empty()) {
    std::abort();
  }
  return 0;
}
