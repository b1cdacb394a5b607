#include "game/frontend/ShownName.h"

#include "engine/ui/Utf8.h"

std::string shownName(std::string_view stored) {
  // Only the start is looked at, so a name of megabytes costs no more than a short one; a character cut
  // at the end of that start is dropped as malformed.
  constexpr std::size_t kLookedAt = (kNameTypingLimit + 1) * 4;
  const std::string head = engine::utf8::cleanPrintable(stored.substr(0, kLookedAt));
  const bool whole = stored.size() <= kLookedAt;
  if (whole && engine::utf8::length(head) <= kNameTypingLimit) return head;
  return head.substr(0, engine::utf8::offsetOf(head, kNameTypingLimit)) + "\u2026";
}
