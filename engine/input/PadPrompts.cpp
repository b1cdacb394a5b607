/*
 * Maps a pad input's name and the pad's family to the badge that stands for it. padPrompt compares
 * the name with known ones in turn: the four face buttons go to a table per family, giving round
 * coloured badges, and the rest become grey pills. No state is kept, so a change of pad shows as
 * soon as the caller asks again with the new style.
 */
#include "engine/input/PadPrompts.h"

namespace engine {

namespace {

const glm::vec4 kGreen{0.2f, 0.62f, 0.25f, 1.0f};
const glm::vec4 kRed{0.8f, 0.22f, 0.2f, 1.0f};
const glm::vec4 kBlue{0.18f, 0.42f, 0.85f, 1.0f};
const glm::vec4 kYellow{0.85f, 0.68f, 0.1f, 1.0f};
const glm::vec4 kPink{0.78f, 0.36f, 0.62f, 1.0f};
const glm::vec4 kTeal{0.15f, 0.6f, 0.55f, 1.0f};

// Face buttons by their position: south, east, west, north.
PadPrompt face(PadStyle style, int position) {
  // None, Xbox and Generic share the default branch. The position indexes the tables unchecked, so
  // it must be 0 to 3.
  switch (style) {
    case PadStyle::PlayStation: {
      const PadPrompt ps[] = {{"\u2715", "Cross", kBlue, true},
                              {"\u25CB", "Circle", kRed, true},
                              {"\u25A1", "Square", kPink, true},
                              {"\u25B3", "Triangle", kTeal, true}};
      return ps[position];
    }
    case PadStyle::Nintendo: {
      // Labels sit opposite to the other families: the south button says B.
      const PadPrompt ns[] = {{"B", "B", kYellow, true}, {"A", "A", kRed, true}, {"Y", "Y", kGreen, true},
                              {"X", "X", kBlue, true}};
      return ns[position];
    }
    default: {
      const PadPrompt xs[] = {{"A", "A", kGreen, true}, {"B", "B", kRed, true}, {"X", "X", kBlue, true},
                              {"Y", "Y", kYellow, true}};
      return xs[position];
    }
  }
}

// The last member, false, marks the badge as not round; the grey equals PadPrompt's default
// colour.
PadPrompt pill(const std::string& glyph, const std::string& words) {
  return {glyph, words, {0.35f, 0.38f, 0.42f, 1.0f}, false};
}

}  // namespace

PadPrompt padPrompt(PadStyle style, const std::string& name) {
  const bool ps = style == PadStyle::PlayStation;
  const bool ns = style == PadStyle::Nintendo;
  // The name means a place, not a printed letter: "a" is the south button, so it shows a cross on
  // PlayStation and B on Nintendo.
  if (name == "a") return face(style, 0);
  if (name == "b") return face(style, 1);
  if (name == "x") return face(style, 2);
  if (name == "y") return face(style, 3);
  if (name == "dpup") return pill("D-pad \u2191", "D-pad up");
  if (name == "dpdown") return pill("D-pad \u2193", "D-pad down");
  if (name == "dpleft") return pill("D-pad \u2190", "D-pad left");
  if (name == "dpright") return pill("D-pad \u2192", "D-pad right");
  // Only the glyph follows the family here, while the words stay the same: "lefttrigger" reads L2,
  // ZL or LT.
  if (name == "lefttrigger") return pill(ps ? "L2" : ns ? "ZL" : "LT", "Left trigger");
  if (name == "righttrigger") return pill(ps ? "R2" : ns ? "ZR" : "RT", "Right trigger");
  if (name == "leftshoulder") return pill(ps ? "L1" : ns ? "L" : "LB", "Left shoulder");
  if (name == "rightshoulder") return pill(ps ? "R1" : ns ? "R" : "RB", "Right shoulder");
  // Nintendo has no case of its own for stick presses and shares LS and RS with the default.
  if (name == "leftstick") return pill(ps ? "L3" : "LS", "Left stick press");
  if (name == "rightstick") return pill(ps ? "R3" : "RS", "Right stick press");
  if (name == "back") return pill(ps ? "Share" : ns ? "\u2212" : "View", "Back");
  if (name == "start") return pill(ps ? "Options" : ns ? "+" : "Menu", "Start");
  if (name == "guide") return pill("Home", "Guide");
  // Matching is exact and case-sensitive, so "A" ends here as a grey pill; an empty name gives a
  // pill without text.
  return pill(name, name);
}

}  // namespace engine
