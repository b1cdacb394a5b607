#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {
class Text;
}  // namespace engine

// The gun and character store of the menu: one item on show at a time, arrows step through them with a
// camera that glides to the item, locked items are bought with wallet coins, an owned item is chosen for
// the gameplay scene ("currentSelectedPlayer"). Item k is owned when "UnlockedPlayer<k>" reads 1; item 0
// always is.
class SelectionStoreHandler : public engine::Script {
 public:
  SelectionStoreHandler();

  // The live store; null when none is loaded.
  static engine::Ref<SelectionStoreHandler> ssh;

  // Items in index order; each has an animator with "Anim" and its child 2 is its highlight.
  std::vector<engine::Ref<engine::GameObject>> objectSelected;
  // Item on show; starts at the scene's value.
  int currentSelected = 0;
  engine::Ref<engine::GameObject> cameraLookingAtPlayer;
  engine::Ref<engine::GameObject> leftButton;
  engine::Ref<engine::GameObject> rightButton;
  engine::Ref<engine::GameObject> selectPlayer;
  engine::Ref<engine::GameObject> buyPlayer;
  engine::Ref<engine::GameObject> costOfPlayer;
  engine::Ref<engine::Text> costOfPlayerText;
  engine::Ref<engine::GameObject> notEnoughCoins;
  // Seconds the camera takes to glide to the next item. Usually 2.
  float glideSeconds = 2.0f;

  void Start() override;

  void leftRightState(bool right);
  void delayedLeftRightState();
  void checkUnlockedState();
  void buyProduct();
  void selectedPlayer();
  void PlaySelectedAnim(int item);

  // "UnlockedPlayer" followed by the item index.
  static std::string unlockedKey(int item);
  bool owned(int item) const;

 private:
  int itemCount() const { return static_cast<int>(objectSelected.size()); }
};
