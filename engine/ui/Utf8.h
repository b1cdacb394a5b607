#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Keeps the well-formed, printable characters of `text`: malformed or overlong sequences, surrogates and
// control characters (C0, DEL, C1) are dropped.
std::string cleanPrintable(std::string_view text);
// Number of characters (code points) of well-formed UTF-8.
int length(std::string_view text);
// Byte offset of character `index` (clamped to [0, length]) of well-formed UTF-8.
std::size_t offsetOf(std::string_view text, int index);

}  // namespace engine::utf8
