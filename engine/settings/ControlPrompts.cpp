/*
 * Words the spray control for tips from the player's current bindings. withControlNames gets the
 * phrase from sprayPrompt once and puts it in place of each token; sprayPrompt picks one bound
 * input, has padName word it if it is on the pad, and phrases it for hold or toggle.
 */
#include "engine/settings/ControlPrompts.h"

#include <algorithm>

#include "engine/input/PadPrompts.h"
#include "engine/settings/PlayerSettings.h"

namespace engine {

namespace {

std::string firstBound(const std::array<std::string, ControlAction::kSlots>& slots) {
  auto it = std::find_if(slots.begin(), slots.end(), [](const std::string& s) { return !s.empty(); });
  return it == slots.end() ? std::string() : *it;
}

bool plainAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The name a sentence can carry: the badge's glyph where it is plain letters ("RT", "A"), else its words
// ("Cross", "D-pad up").
std::string padName(PadStyle style, const std::string& input) {
  const PadPrompt prompt = padPrompt(style, input);
  return plainAscii(prompt.glyph) ? prompt.glyph : prompt.words;
}

}  // namespace

std::string sprayPrompt(const PlayerSettings* settings) {
  std::string input = "Z";
  bool toggle = false;
  if (settings) {
    toggle = settings->spray == SprayMode::Toggle;
    // Drops the "Z" used without settings, so an unbound spray gives plain "Hold FIRE".
    input.clear();
    if (const ControlAction* spray = settings->controls.find("spray")) {
      const std::string pad = settings->pad.style != PadStyle::None ? firstBound(spray->pad) : std::string();
      // A pad in hand with no spray input bound falls back to the first key.
      input = pad.empty() ? firstBound(spray->keys) : padName(settings->pad.style, pad);
    }
  }
  const std::string button = input.empty() ? "FIRE" : "FIRE (or " + input + ")";
  return toggle ? "Press " + button + " to spray (again to stop)" : "Hold " + button;
}

std::string withControlNames(std::string text, const PlayerSettings* settings) {
  static const std::string kToken = "{spray}";
  std::size_t at = text.find(kToken);
  if (at == std::string::npos) return text;
  const std::string prompt = sprayPrompt(settings);
  // The search resumes after the inserted prompt, so inserted text is never scanned again and the
  // loop ends.
  for (; at != std::string::npos; at = text.find(kToken, at + prompt.size())) text.replace(at, kToken.size(), prompt);
  return text;
}

}  // namespace engine
