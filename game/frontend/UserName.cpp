/*
 * Start wires the name field and the OK button and restores the stored avatar and name. An edit
 * goes through onEndEdit, which stores the name and decides whether OK shows; a tick goes through
 * enableTicks, which stores the avatar at once. The button's listeners then refresh the menu and
 * close the popup.
 */
#include "game/frontend/UserName.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "game/frontend/ShownName.h"
#include "game/state/PrefKeys.h"

UserName::UserName() { defineOperation("enableTicks", &UserName::enableTicks); }

// The text component's content wins over the field's own text; without a field the result is
// empty.
std::string UserName::typedText() const {
  const engine::InputField* f = field.get();
  if (!f) return {};
  if (const engine::Text* shown = f->textComponent.get()) return shown->text;
  return f->text();
}

void UserName::Start() {
  engine::Ref<UserName> self(this);
  // A field that already holds text gets the closing listener now; an empty one gets it from
  // onEndEdit, once an edit has ended.
  if (typedText().empty()) {
    if (engine::InputField* f = field.get()) {
      f->onEndEdit.addListener([self](const std::string& typed) {
        if (self) self->onEndEdit(typed);
      });
    }
  } else {
    addHideListener();
  }
  int stored = prefs().getInt(PrefKeys::AvatarIndex, 0);
  // A stored index from outside the game's own writes ticks the first avatar.
  if (stored < 0 || stored >= static_cast<int>(avatarTicks.size())) stored = 0;
  if (!avatarTicks.empty()) enableTicks(stored);
  const std::string name = prefs().getString(PrefKeys::PlayerName);
  if (!name.empty()) {
    if (engine::InputField* f = field.get()) {
      if (engine::Text* hint = f->placeholder.get()) hint->text = shownName(name);
    }
  } else if (engine::InputField* f = field.get()) {
    // The prompt is there for typing: the field takes the keyboard at once.
    if (auto* ui = engine().system<engine::UiSystem>()) ui->focus(*f);
  }
  if (engine::GameObject* ok = okButton.get()) {
    if (auto* button = ok->getComponent<engine::Button>()) {
      engine::Ref<engine::GameObject> popup = avatarPopup;
      // The popup is captured separately from self, and both are tested at the click, since either
      // may be gone by then.
      button->onClick.addListener([self, popup] {
        if (MainMenuScriptHandler* menu = MainMenuScriptHandler::mmsh.get()) menu->runtimeAvatar();
        if (!self) return;
        // OK closes the popup once a name is stored; until then it stays for the name.
        if (engine::GameObject* p = popup.get()) p->setActive(self->prefs().getString(PrefKeys::PlayerName).empty());
      });
    }
  }
}

// An index out of range is logged and leaves both the ticks and the stored avatar as they were.
void UserName::enableTicks(int a) {
  if (a < 0 || a >= static_cast<int>(avatarTicks.size())) {
    log().error("UserName: no avatar " + std::to_string(a));
    return;
  }
  // All ticks go off before one goes on, so the earlier avatar's tick cannot stay beside the new
  // one.
  for (const auto& tick : avatarTicks) {
    if (tick) tick->setActive(false);
  }
  if (avatarTicks[static_cast<std::size_t>(a)]) avatarTicks[static_cast<std::size_t>(a)]->setActive(true);
  prefs().setInt(PrefKeys::AvatarIndex, a);
}

void UserName::onEndEdit(const std::string& typed) {
  // OK hides after an empty edit and shows after one with text.
  if (engine::GameObject* ok = okButton.get()) {
    ok->setActive(false);
    if (!typed.empty()) ok->setActive(true);
  }
  // An emptied field never wipes a stored name.
  if (!typed.empty() || prefs().getString(PrefKeys::PlayerName).empty()) prefs().setString(PrefKeys::PlayerName, typed);
  addHideListener();
}

void UserName::addHideListener() {
  engine::GameObject* ok = okButton.get();
  auto* button = ok ? ok->getComponent<engine::Button>() : nullptr;
  if (!button) return;
  engine::Ref<engine::GameObject> popup = avatarPopup;
  button->onClick.addListener([popup] {
    if (engine::GameObject* p = popup.get()) p->setActive(false);
  });
}
