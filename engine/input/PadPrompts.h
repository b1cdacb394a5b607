#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

// The family of the connected pad, which decides how its buttons are drawn and named.
enum class PadStyle { None, Xbox, PlayStation, Nintendo, Generic };

// How the controls list draws one pad input: a short glyph on a badge ("A", "RT", "D-pad ↑"), the
// badge's colour, round (face buttons) or a pill (the rest), and words for it. The glyph always differs
// between inputs, so colour is never the only tell.
struct PadPrompt {
  std::string glyph;
  std::string words;
  glm::vec4 colour{0.35f, 0.38f, 0.42f, 1.0f};
  bool round = false;
};

// The prompt of a pad input by its controller-database name ("a", "dpup", "righttrigger") on a pad of
// this style. An unknown name shows itself.
PadPrompt padPrompt(PadStyle style, const std::string& name);

// What the settings say about the pad in hand; the front end keeps it current.
struct PadInfo {
  PadStyle style = PadStyle::None;
  std::string name;  // "PS4 Controller", from the controller database
};

}  // namespace engine
