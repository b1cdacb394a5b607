#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {
class InputField;
}  // namespace engine

// The profile popup: the player's name from a text field (stored under "text" when an edit ends) and an
// avatar marked with a tick (stored under "i" at once). OK shows both on the main menu.
class UserName : public engine::Script {
 public:
  UserName();

  engine::Ref<engine::InputField> field;
  engine::Ref<engine::GameObject> okButton;
  engine::Ref<engine::GameObject> avatarPopup;
  // One tick per avatar, in avatar order.
  std::vector<engine::Ref<engine::GameObject>> avatarTicks;

  void Start() override;
  // Ticks avatar a alone and stores it.
  void enableTicks(int a);

 private:
  void onEndEdit(const std::string& typed);
  void addHideListener();
  std::string typedText() const;
};
