/*
 * Handles UTF-8 text by code point, so that positions count characters rather than bytes. Cleaning
 * decodes each sequence strictly and drops what is malformed or a control character. Counting and
 * offset lookup only skip continuation bytes and validate nothing, so they expect well-formed
 * text.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace engine::utf8 {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one sequence at `i`; returns its length in bytes, or 0 when it is malformed.
std::size_t decode(std::string_view s, std::size_t i, uint32_t& cp) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t len = 0;
  uint32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    // The lead byte gives the length and the top bits; min is the smallest code point that needs
    // this length. For C3 A9, cp starts at 3 and becomes 0xE9.
    len = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    len = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if (!isContinuation(c)) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values beyond Unicode's range, and
  // surrogates.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Excludes both control ranges, so tabs and line breaks are dropped as well.
bool printable(uint32_t cp) { return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp <= 0x9F); }

}  // namespace

std::string cleanPrintable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    uint32_t cp = 0;
    const std::size_t len = decode(text, i, cp);
    if (len == 0) {
      // Skip the bad lead byte and any stray continuation bytes after it.
      ++i;
      while (i < text.size() && isContinuation(static_cast<unsigned char>(text[i]))) ++i;
      continue;
    }
    if (printable(cp)) out.append(text.substr(i, len));
    i += len;
  }
  return out;
}

int length(std::string_view text) {
  int n = 0;
  for (char c : text) n += isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return n;
}

// For "aé", index 1 gives byte 1, and index 2 or more gives the size, 3.
std::size_t offsetOf(std::string_view text, int index) {
  if (index <= 0) return 0;
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

}  // namespace engine::utf8
