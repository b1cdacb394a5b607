#pragma once

#include <string>

namespace engine {

class PlayerSettings;

// How tips name the spray input as the player has it now: the first key bound to spray, or with a pad
// in hand its first pad input, and the hold or toggle mode. "Hold FIRE (or Z)" by default; "Press FIRE
// (or RT) to spray (again to stop)" when toggling with an Xbox pad. Without settings: the default.
std::string sprayPrompt(const PlayerSettings* settings);

// `text` with every "{spray}" replaced by sprayPrompt(), so content can name the controls.
std::string withControlNames(std::string text, const PlayerSettings* settings);

}  // namespace engine
