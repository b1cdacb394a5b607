#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/WallClock.h"

namespace engine {

// The moment as local date and time, always "YYYY-MM-DD HH:MM:SS" (seconds rounded down); empty
// when the system cannot convert it.
std::string formatLocalDateTime(WallTime t);

// Reads local date and time: "YYYY-MM-DD HH:MM:SS" first, then leniently "YYYY/MM/DD", "MM/DD/YYYY"
// and "DD.MM.YYYY" dates, a 'T' between date and time, one-digit fields, a time without seconds or
// with a fraction, AM/PM, or a date alone (midnight). nullopt for anything else or an impossible date.
std::optional<WallTime> parseLocalDateTime(std::string_view text);

}  // namespace engine
