#pragma once

#include <string>
#include <string_view>

// The most characters a player can type as a name.
inline constexpr int kNameTypingLimit = 16;

// The stored name as the menu draws it: cut to the typing limit with an ellipsis when it is longer (a
// name stored from outside the game can be any length, and a long one would run over the buttons or
// stall the text layout). The stored text itself is never changed.
std::string shownName(std::string_view stored);
