/*
 * Steps through the store's items and sells or selects the one at currentSelected, the index that
 * the other methods work from. Start() makes that index valid and gives the player item 0; the
 * arrows then move it, and checkUnlockedState() picks the buttons from the stored ownership flag.
 * Buying goes through the wallet and then refreshes the menu's coin counters, while selecting
 * stores the index and hands over to the menu's level selection. The wallet and the menu are
 * looked up at each use, since either may be absent.
 */
#include "game/frontend/SelectionStoreHandler.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoreScriptHandler.h"

engine::Ref<SelectionStoreHandler> SelectionStoreHandler::ssh;

namespace {

// Scene references may be unset; those are skipped.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->setActive(active);
}

StoreScriptHandler* wallet() { return StoreScriptHandler::storeScript.get(); }

}  // namespace

SelectionStoreHandler::SelectionStoreHandler() {
  defineOperation("leftRightState", &SelectionStoreHandler::leftRightState);
  defineOperation("delayedLeftRightState", &SelectionStoreHandler::delayedLeftRightState);
  defineOperation("checkUnlockedState", &SelectionStoreHandler::checkUnlockedState);
  defineOperation("buyProduct", &SelectionStoreHandler::buyProduct);
  defineOperation("selectedPlayer", &SelectionStoreHandler::selectedPlayer);
  defineOperation("PlaySelectedAnim", &SelectionStoreHandler::PlaySelectedAnim);
}

std::string SelectionStoreHandler::unlockedKey(int item) { return PrefKeys::UnlockedPlayer(item); }

bool SelectionStoreHandler::owned(int item) const { return prefs().getInt(unlockedKey(item), 0) == 1; }

void SelectionStoreHandler::Start() {
  ssh = this;
  // Written before the buttons are set up below, which read this flag; otherwise item 0 would be
  // offered for sale on a first run.
  if (prefs().getInt(unlockedKey(0), 0) == 0) prefs().setInt(unlockedKey(0), 1);
  // A start index outside the items shows the first one.
  if (currentSelected < 0 || currentSelected >= itemCount()) currentSelected = 0;
  delayedLeftRightState();
}

void SelectionStoreHandler::delayedLeftRightState() {
  const int n = itemCount();
  const int c = currentSelected;
  if (c < n - 1) {
    setActive(leftButton, true);
    setActive(rightButton, true);
  }
  if (c == 0) setActive(leftButton, false);
  if (c == n - 1) setActive(rightButton, false);
  checkUnlockedState();
}

// Only a stored 1 counts as owned; a missing key reads 0 and shows the price and the buy button.
// Without a wallet the price text stays as it was.
void SelectionStoreHandler::checkUnlockedState() {
  const int value = prefs().getInt(unlockedKey(currentSelected), 0);
  log().info("SelectionStoreHandler: " + unlockedKey(currentSelected) + " = " + std::to_string(value));
  if (value == 1) {
    setActive(costOfPlayer, false);
    setActive(buyPlayer, false);
    setActive(selectPlayer, true);
    return;
  }
  setActive(costOfPlayer, true);
  setActive(buyPlayer, true);
  setActive(selectPlayer, false);
  if (StoreScriptHandler* w = wallet()) {
    if (engine::Text* t = costOfPlayerText.get()) t->text = std::to_string(w->returnCostOfProduct(currentSelected));
  }
}

void SelectionStoreHandler::leftRightState(bool right) {
  const int next = currentSelected + (right ? 1 : -1);
  // The arrow at each end is hidden; a press that slips through still never leaves the items.
  if (next < 0 || next >= itemCount()) return;
  currentSelected = next;
  // Comes before the camera check, so the buttons follow the new item even when there is nothing
  // to glide.
  delayedLeftRightState();
  engine::GameObject* camera = cameraLookingAtPlayer.get();
  engine::GameObject* item = objectSelected[static_cast<std::size_t>(currentSelected)].get();
  if (!camera || !item) return;
  const glm::vec3 from = camera->transform().position();
  // Only x follows the item: a camera at (0, 2, -5) and an item at x 3 give the target (3, 2, -5).
  engine::tweenMove(*camera, {item->transform().position().x, from.y, from.z}, glideSeconds, engine::Ease::OutExpo);
}

void SelectionStoreHandler::buyProduct() {
  StoreScriptHandler* w = wallet();
  if (!w) return;
  // An owned item is never paid for twice.
  if (owned(currentSelected)) {
    checkUnlockedState();
    return;
  }
  // A refusal opens the notice and returns before any coins or flags are written here.
  if (!w->buyCurrentProduct(currentSelected)) {
    setActive(notEnoughCoins, true);
    return;
  }
  const int total = w->getTotalEarnedCoins();
  const int price = w->returnCostOfProduct(currentSelected);
  // The price is taken off here: a total of 500 and a price of 300 set the balance to 200.
  w->setTotalEarnedCoins(total - price);
  setActive(costOfPlayer, false);
  setActive(buyPlayer, false);
  setActive(selectPlayer, true);
  prefs().setInt(unlockedKey(currentSelected), 1);
  // Has to follow the new balance, or the counters would show the old one.
  if (MainMenuScriptHandler* menu = MainMenuScriptHandler::mmsh.get()) menu->updateCoins();
}

void SelectionStoreHandler::selectedPlayer() {
  // Stored first, so the choice is kept even when no menu is live.
  prefs().setInt(PrefKeys::currentSelectedPlayer, currentSelected);
  if (MainMenuScriptHandler* menu = MainMenuScriptHandler::mmsh.get()) menu->showLevelSelection();
}

// An index outside the list matches no item, so all of them go back to 0 and lose their highlight.
void SelectionStoreHandler::PlaySelectedAnim(int item) {
  // Without a random service the pick falls back to animation 1.
  const int r = services().random ? services().random->range(1, 5) : 1;
  for (int i = 0; i < itemCount(); ++i) {
    engine::GameObject* object = objectSelected[static_cast<std::size_t>(i)].get();
    if (!object) continue;
    if (auto* animator = object->getComponent<engine::Animator>()) {
      animator->setInteger("Anim", 0);
      animator->setInteger("Anim", i == item ? r : 0);
    }
    if (engine::GameObject* highlight = object->child(2)) highlight->setActive(i == item);
  }
}
