/*
 * Drives a text input field with simulated taps, typed text and key presses, then checks its
 * stored text, the text on display, the caret and its two edit events. The fixture opens a scene
 * with the field wired to its texts and listeners and runs one frame, so a test starts with an
 * empty field that has no focus. The typing and key helpers hand input to the engine and then
 * step, so the checks that follow see the frame's result. Recorded events pile up across a test
 * unless it clears them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiSceneTest.h"

using engine::GameObject;
using engine::InputField;
using engine::Key;
using engine::Scene;
using engine::Text;

namespace {

// A name field at (100,100)-(500,160) with a display text and a placeholder, and a button elsewhere.
class NameField : public UiSceneTest {
 public:
  InputField* field = nullptr;
  Text* shown = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> ended;
  std::vector<std::string> values;

  // (900,500) lies inside the Ok button, which spans (800,450)-(1000,550), so a tap there goes to
  // another control and not to bare canvas.
  const glm::vec2 kOnField{300, 130};
  const glm::vec2 kElsewhere{900, 500};

  NameField() {
    open([this](Scene& s) {
      GameObject& canvas = makeCanvas(s);
      GameObject& o = element(s, canvas, "Name Field", {100, 100}, {400, 60});
      field = &o.addComponent<InputField>();
      shown = &element(s, o, "Text", {0, 0}, {400, 60}).addComponent<Text>();
      hint = &element(s, o, "Placeholder", {0, 0}, {400, 60}).addComponent<Text>();
      hint->text = "Enter your name";
      field->textComponent = shown;
      field->placeholder = hint;
      field->onEndEdit.addSceneListener([this](const std::string& t) { ended.push_back(t); });
      field->onValueChanged.addSceneListener([this](const std::string& t) { values.push_back(t); });
      element(s, canvas, "Ok", {800, 450}, {200, 100}).addComponent<engine::Button>();
    });
    step();
  }

  void type(const std::string& text) {
    engine().input().typeText(text);
    step();
  }
  // Press and release take a frame each, so two calls in a row count as two separate strokes and
  // not as one key held down.
  void key(Key k) {
    engine().input().pressKey(k);
    step();
    engine().input().releaseKey(k);
    step();
  }
};

}  // namespace

TEST_F(NameField, TypingShowsTheTextAndEnterEndsTheEdit) {
  type("ignored");
  EXPECT_EQ(field->text(), "");

  tap(kOnField);
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(ui().textInputActive());
  type("Bob");
  EXPECT_EQ(field->text(), "Bob");
  EXPECT_EQ(shown->text, "Bob");
  EXPECT_FALSE(hint->enabled());
  EXPECT_EQ(hint->text, "Enter your name");
  key(Key::Backspace);
  EXPECT_EQ(shown->text, "Bo");
  EXPECT_TRUE(ended.empty());

  key(Key::Enter);
  EXPECT_EQ(ended, std::vector<std::string>{"Bo"});
  EXPECT_FALSE(field->isFocused());
  type("x");
  EXPECT_EQ(field->text(), "Bo");
  // One entry per change, not per character: "Bob" arrives as one batch. Text typed without focus
  // and the Enter key add none.
  EXPECT_EQ(values, (std::vector<std::string>{"Bob", "Bo"}));
}

TEST_F(NameField, ClearingTheTextBringsThePlaceholderBackAndEndsWithEmpty) {
  tap(kOnField);
  type("Al");
  key(Key::Backspace);
  key(Key::Backspace);
  // The third stroke meets an already empty field and must do nothing.
  key(Key::Backspace);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->enabled());
  key(Key::Enter);
  EXPECT_EQ(ended, std::vector<std::string>{""});
}

TEST_F(NameField, LosingFocusEndsTheEditOnce) {
  struct Way {
    const char* label;
    std::function<void(NameField&)> loseFocus;
  };
  const std::vector<Way> ways = {
      {"tap on another button", [](NameField& t) { t.tap(t.kElsewhere); }},
      {"tap on empty canvas", [](NameField& t) { t.tap({50, 650}); }},
      {"field hidden", [](NameField& t) {
         t.field->gameObject().setActive(false);
         t.step();
       }},
      {"field made not interactable", [](NameField& t) {
         t.field->setInteractable(false);
         t.step();
       }},
      {"focus cleared by code", [](NameField& t) { t.ui().clearFocus(); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.label);
    // The previous way may have left the field hidden or not interactable, so it is restored
    // before the tap. The record is cleared after the reset, so nothing the reset raises is
    // counted.
    field->gameObject().setActive(true);
    field->setInteractable(true);
    field->setText("");
    ended.clear();
    tap(kOnField);
    type("Zed");
    w.loseFocus(*this);
    EXPECT_EQ(ended, std::vector<std::string>{"Zed"});
    EXPECT_FALSE(field->isFocused());
    // One more frame gives a late second event the chance to show up.
    step();
    EXPECT_EQ(ended.size(), 1u);
  }
}

TEST_F(NameField, TextIsCleanedCutToTheLimitAndEditedByCharacter) {
  field->characterLimit = 5;
  tap(kOnField);
  struct Step {
    const char* label;
    std::function<void(NameField&)> act;
    std::string text;
    int caret;
  };
  // The steps share one field and depend on their order. Limit and caret count characters:
  // "h\xc3\xa9llo" is 6 bytes but 5 characters, so it fills the field. Three moves left take the
  // caret from 5 to 2, Backspace removes the two-byte character before it, and the three-byte one
  // typed next brings the length back to 5 with the caret at 2.
  const std::vector<Step> steps = {
      {"controls and malformed bytes dropped", [](NameField& t) { t.type("h\n\x01\xff\xc3"); }, "h", 1},
      {"typing stops at the limit in characters", [](NameField& t) { t.type("\xc3\xa9llo w\xc3\xb6rld"); },
       "h\xc3\xa9llo", 5},
      {"caret moves left", [](NameField& t) {
         t.key(Key::Left);
         t.key(Key::Left);
         t.key(Key::Left);
       },
       "h\xc3\xa9llo", 2},
      {"backspace removes a whole two-byte character", [](NameField& t) { t.key(Key::Backspace); }, "hllo", 1},
      {"typing inserts at the caret", [](NameField& t) { t.type("\xe2\x82\xac"); }, "h\xe2\x82\xacllo", 2},
      {"a full field takes no more", [](NameField& t) { t.type("zz"); }, "h\xe2\x82\xacllo", 2},
      {"code-set text is cut too and the caret goes to its end",
       [](NameField& t) { t.field->setText("abcdefgh"); }, "abcde", 5},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    s.act(*this);
    EXPECT_EQ(field->text(), s.text);
    EXPECT_EQ(shown->text, s.text);
    EXPECT_EQ(field->caretPosition(), s.caret);
  }
  EXPECT_TRUE(ended.empty());
}

TEST_F(NameField, AFieldThatMayNotTakeFocusRefusesIt) {
  field->setInteractable(false);
  tap(kOnField);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(ui().focus(*field));
  EXPECT_TRUE(log().contains("cannot focus 'Name Field'"));
  field->setInteractable(true);
  EXPECT_TRUE(ui().focus(*field));
  type("Ann");
  EXPECT_EQ(field->text(), "Ann");
}
