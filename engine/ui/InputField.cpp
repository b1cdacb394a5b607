/*
 * Edits UTF-8 text by character while the string is stored in bytes. Input is cleaned and cut to
 * the limit first, and caret positions are turned into byte offsets just before the string is
 * touched. Edits that change the text end in changed(), which updates the display before listeners
 * run.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// The first `count` characters of well-formed `text`.
std::string firstCharacters(const std::string& text, int count) {
  return text.substr(0, utf8::offsetOf(text, count));
}
}  // namespace

int InputField::length() const { return utf8::length(text_); }

void InputField::setText(std::string_view text) {
  std::string cleaned = utf8::cleanPrintable(text);
  if (characterLimit > 0) cleaned = firstCharacters(cleaned, characterLimit);
  const bool differs = cleaned != text_;
  text_ = std::move(cleaned);
  caret_ = length();
  if (differs) {
    changed();
  } else {
    // Unchanged text raises no event, but the linked components are still brought into line with
    // it.
    syncDisplay();
  }
}

void InputField::setCaretPosition(int position) { caret_ = std::clamp(position, 0, length()); }

void InputField::insertText(std::string_view typed) {
  std::string cleaned = utf8::cleanPrintable(typed);
  // Only the room left is filled, and the existing text stays whole. With a limit of 5 and 3
  // characters held, typing 4 inserts the first 2.
  if (characterLimit > 0) cleaned = firstCharacters(cleaned, std::max(0, characterLimit - length()));
  if (cleaned.empty()) return;
  caret_ = std::clamp(caret_, 0, length());
  text_.insert(utf8::offsetOf(text_, caret_), cleaned);
  caret_ += utf8::length(cleaned);
  changed();
}

void InputField::deleteBackward() {
  caret_ = std::clamp(caret_, 0, length());
  if (caret_ == 0) return;
  // A character may take several bytes, so the range runs between two character offsets.
  const std::size_t from = utf8::offsetOf(text_, caret_ - 1);
  const std::size_t to = utf8::offsetOf(text_, caret_);
  text_.erase(from, to - from);
  --caret_;
  changed();
}

void InputField::moveCaret(int delta) { caret_ = std::clamp(caret_ + delta, 0, length()); }

void InputField::changed() {
  syncDisplay();
  onValueChanged.setOwnerName(name());
  onValueChanged.invoke(text_);
}

void InputField::syncDisplay() {
  if (Text* shown = textComponent.get()) shown->text = text_;
  if (Text* hint = placeholder.get()) hint->setEnabled(text_.empty());
}

}  // namespace engine
