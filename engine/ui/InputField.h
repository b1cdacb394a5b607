#pragma once

#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/event/UiEvent.h"

namespace engine {

class Text;

// A single-line text entry. The typed text is mirrored into textComponent (what is drawn and what game
// code reads); the placeholder Text is enabled exactly while the text is empty. Clicking the field
// focuses it (one field at a time, see UiSystem); while focused it takes the frame's typed text at the
// caret, Backspace deletes the character before the caret, Left/Right move the caret, and Enter or a
// loss of focus ends the edit (onEndEdit with the text). Text is UTF-8; lengths and the caret count
// characters (code points); control characters and malformed bytes are dropped.
class InputField : public Component {
 public:
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  // Most characters the text may hold; 0 for no limit.
  int characterLimit = 0;
  // Raised when an edit ends (Enter, focus moved elsewhere, the field hidden or disabled).
  UiEvent<const std::string&> onEndEdit;
  // Raised after every change of the text, typed or set by code.
  UiEvent<const std::string&> onValueChanged;

  const std::string& text() const { return text_; }
  // Replaces the text (cleaned and cut to the limit); the caret goes to its end. Raises onValueChanged
  // when the text changed; never onEndEdit.
  void setText(std::string_view text);

  bool interactable() const { return interactable_; }
  // A field made non-interactable while focused ends its edit at the next UI pass.
  void setInteractable(bool interactable) { interactable_ = interactable; }
  bool isFocused() const { return focused_; }
  // Caret index in characters, 0 (before the first) to the text's length.
  int caretPosition() const { return caret_; }
  void setCaretPosition(int position);

  // Editing steps the UI system applies to the focused field each frame; also usable directly.
  // Inserts at the caret what fits under the limit.
  void insertText(std::string_view typed);
  // Deletes the character before the caret.
  void deleteBackward();
  void moveCaret(int delta);

  // Length in characters.
  int length() const;

 private:
  friend class UiSystem;
  void changed();
  void syncDisplay();

  std::string text_;
  int caret_ = 0;
  bool interactable_ = true;
  bool focused_ = false;
};

}  // namespace engine
