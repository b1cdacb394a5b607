/*
 * Turns what is on screen into at most one menu action per frame. update() first settles ads,
 * loading and the stall clock, then hands the turn to the handler of the topmost screen it finds;
 * handlers act mainly through press(), which also starts the pause before the next action. Flags
 * carried between calls remember how far a visit to the menu, the wheel or the store has come. The
 * store scan leaves its price list behind, and wantsHome() later weighs that list against the
 * coins on the level's end panel. A run ends through finish(), which records the exit code and
 * reason for the caller to read.
 */
#include "game/bots/MenuPilot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"
#include "game/bots/AdWait.h"
#include "game/scenes/UiNames.h"

namespace {
// Simulated seconds between two presses: the next screen's scripts have had their first frame by then.
constexpr double kActionGap = 0.25;
// Simulated seconds a spin may take to announce its prize.
constexpr double kPrizeWait = 8.0;

// Gives -1 when the text does not start with a number, so an unreadable price or balance stays
// distinct from a real 0. Reading stops at the first character that is no digit: "250 x" gives
// 250.
int parseCount(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() ? -1 : static_cast<int>(value);
}
}  // namespace

// The engine is held by reference and must outlive the pilot.
MenuPilot::MenuPilot(engine::Engine& engine, MenuPilotOptions options)
    : engine_(engine), options_(std::move(options)) {}

double MenuPilot::now() const { return engine_.time().unscaledTime(); }

// Only records the result. Callers have to return by themselves; update() does nothing from its
// next call on.
void MenuPilot::finish(int code, std::string why) {
  finished_ = true;
  exitCode_ = code;
  reason_ = std::move(why);
}

// Step by step for --verbose and the log file; the console's summary is the app's.
void MenuPilot::say(const std::string& line) { engine_.log().info("bot: menu: " + line); }

bool MenuPilot::shown(const std::string& name) const { return engine_.find(name) != nullptr; }

// Both clocks are set before the click, so a press counts as progress and holds back the next
// action by kActionGap. On failure the run is already finished when this returns, so callers need
// no handling of their own.
bool MenuPilot::press(const std::string& name) {
  nextActionAt_ = now() + kActionGap;
  lastProgressAt_ = now();
  if (engine::clickByName(engine_, name)) return true;
  finish(3, "the menu button '" + name + "' could not be pressed");
  return false;
}

int MenuPilot::coinsOnScreen(const std::string& counter) const {
  return parseCount(engine::readText(engine_, counter).value_or(""));
}

int MenuPilot::levelCount() const {
  engine::GameObject* levels = engine_.find(UiNames::Levels);
  if (!levels) return 0;
  int count = 0;
  // rfind with position 0 is a starts-with test, so children with other names are not counted.
  for (engine::GameObject* child : levels->children()) {
    if (child->name().rfind(UiNames::Level, 0) == 0) ++count;
  }
  return count;
}

// Levels count from 0: with 10 of them, completing level 9 ends the run even when no stop level
// was given. A count of 0 means the level list was not found, and then only the stop option can
// end the run.
bool MenuPilot::runEndsAfter(int completedLevel) const {
  if (options_.stopAfterLevel && completedLevel >= *options_.stopAfterLevel) return true;
  const int count = levelCount();
  return count > 0 && completedLevel >= count - 1;
}

// Ties go to the later item, and a price of -1 (unreadable) is passed over. With item 0 owned,
// prices 100, 200, 200 and 500 for items 1 to 4 and 250 coins, best goes 1, 2, 3 and item 4 is too
// dear, so the result is 3.
int MenuPilot::bestBuy(const std::vector<StoreItemSeen>& items, int coins) {
  // Items further along the row are better (and dearer): only those beyond the best owned one count.
  int highestOwned = -1;
  for (int k = 0; k < static_cast<int>(items.size()); ++k) {
    if (items[static_cast<std::size_t>(k)].owned) highestOwned = k;
  }
  int best = -1;
  for (int k = highestOwned + 1; k < static_cast<int>(items.size()); ++k) {
    const StoreItemSeen& item = items[static_cast<std::size_t>(k)];
    if (!item.owned && item.price >= 0 && item.price <= coins &&
        (best < 0 || item.price >= items[static_cast<std::size_t>(best)].price)) {
      best = k;
    }
  }
  return best;
}

// Judges by the list from the last store visit. Before the first visit that list is empty, and an
// unreadable balance counts as -1, so in both cases no trip is made.
bool MenuPilot::shoppingWorthIt() const {
  const int coins = parseCount(engine::readText(engine_, UiNames::TotalCoinsText).value_or(""));
  return bestBuy(known_, coins) >= 0;
}

bool MenuPilot::wantsHome(int completedLevel) const { return runEndsAfter(completedLevel) || shoppingWorthIt(); }

// The end of the run goes before shopping: with a reason stored, onMainPanel() finishes with code
// 0 as soon as the main panel has its turn. A shopping trip stores no reason, so the menus are
// played through again and lead back to a level.
void MenuPilot::homePressed(int completedLevel, std::string why) {
  if (runEndsAfter(completedLevel)) {
    homeReason_ = std::move(why);
  } else {
    shoppingTrip_ = true;
    say("home to shop after level " + std::to_string(completedLevel));
  }
}

void MenuPilot::update() {
  if (finished_) return;
  // Time spent in a level (no calls here) is no stall of the menus.
  if (now() - lastUpdateAt_ > 1.0) lastProgressAt_ = now();
  // Starts at -1e9, so the very first call counts as a long gap and starts the stall clock afresh.
  lastUpdateAt_ = now();
  if (now() - lastProgressAt_ > options_.stallSeconds) {
    finish(3, "the menus got nowhere for " + std::to_string(static_cast<int>(options_.stallSeconds)) +
                  " simulated seconds");
    return;
  }
  // A player waits for the video's grant before the next tap; a grant that never comes is a stall.
  if (waitingForAd(engine_)) return;
  engine::GameObject* menu = engine_.find(UiNames::MainMenuController);
  if (!menu) {
    // The splash, or a scene on its way in.
    lastProgressAt_ = now();
    return;
  }
  if (menuSeen_.get() != menu) {
    // A menu just opened: its first frame comes before any press.
    menuSeen_ = *menu;
    // The wheel gets a fresh look on each menu visit, while the daily reward and free-coins flags
    // are left alone and hold for the whole run. Clearing the shopping trip here marks the way
    // home as done.
    lookedAtWheel_ = false;
    shoppingTrip_ = false;
    nextActionAt_ = now() + kActionGap;
    return;
  }
  if (now() < nextActionAt_) return;
  if (shown(UiNames::LoadingPanel)) {
    if (!loadingSeen_) say("loading " + engine::readText(engine_, UiNames::LoadingText).value_or(""));
    loadingSeen_ = true;
    // Loading may take longer than the stall limit, so it keeps resetting the stall clock.
    lastProgressAt_ = now();
    return;
  }
  loadingSeen_ = false;
  // The topmost screen up takes the turn: popups before the panels they cover.
  struct PanelTurn {
    const char* panel;
    void (MenuPilot::*take)();
  };
  // The order is the priority: the first entry on screen wins, so a popup has to stand before the
  // panel it can cover.
  static constexpr PanelTurn kTurns[] = {
      {UiNames::ExitMenu, &MenuPilot::leaveExitMenu},
      {UiNames::AvatarPopup, &MenuPilot::answerNamePrompt},
      {UiNames::DailyRewardWindow, &MenuPilot::lookAtDailyReward},
      {UiNames::FortuneWheelPanel, &MenuPilot::spinTheWheel},
      {UiNames::NotEnoughCoins, &MenuPilot::closeNotEnoughCoins},
      {UiNames::MainMenuPanel, &MenuPilot::onMainPanel},
      {UiNames::ModeSelectionScreen, &MenuPilot::chooseMode},
      {UiNames::SelectionScreen, &MenuPilot::shopInStore},
      {UiNames::LevelSelection, &MenuPilot::onLevelSelection},
  };
  // When none of these screens is up nothing is pressed and the stall clock keeps running, which
  // ends the run with code 3 after stallSeconds.
  for (const PanelTurn& turn : kTurns) {
    if (!shown(turn.panel)) continue;
    (this->*turn.take)();
    return;
  }
}

void MenuPilot::leaveExitMenu() { press(UiNames::ExitNoButton); }

void MenuPilot::closeNotEnoughCoins() { press(UiNames::NotEnoughCoinsOkButton); }

void MenuPilot::onMainPanel() {
  // Back at the main panel, the mode must be picked anew and the store scanned anew.
  inStore_ = false;
  modeChosen_ = false;
  const auto coins = [this] { return std::to_string(coinsOnScreen(UiNames::balanceText(UiNames::MainCoins))); };
  if (homeReason_) {
    say("home, coins " + coins());
    finish(0, *homeReason_);
    return;
  }
  // The flag is set by lookAtDailyReward(), not here, so the button is pressed again if the window
  // has not come up by the next turn.
  if (!lookedAtDailyReward_) {
    press(UiNames::DailyRewardButton);
    return;
  }
  if (!lookedAtWheel_ && shown(UiNames::FortuneWheelButton)) {
    lookedAtWheel_ = true;
    spun_ = false;
    prizeSeen_ = false;
    press(UiNames::FortuneWheelButton);
    return;
  }
  if (!tookFreeCoinsVideo_ && engine::buttonInteractable(engine_, UiNames::FreeCoinsVideoButton).value_or(false)) {
    tookFreeCoinsVideo_ = true;
    say("a video for free coins, coins " + coins());
    press(UiNames::FreeCoinsVideoButton);
    return;
  }
  say("coins " + coins() + ", off to play");
  press(UiNames::PlayButton);
}

// Takes two turns: the first picks mode 0, the next one confirms it, at least kActionGap later. If
// the confirm button is still not pressable by then, the run ends with code 3.
void MenuPilot::chooseMode() {
  inStore_ = false;
  const bool confirmable = engine::buttonInteractable(engine_, UiNames::ModeSelectButton).value_or(false);
  if (modeChosen_ && confirmable) {
    press(UiNames::ModeSelectButton);
    return;
  }
  if (modeChosen_) {
    finish(3, "mode 0 was chosen but the mode selection cannot be confirmed");
    return;
  }
  modeChosen_ = true;
  press(UiNames::ModeButton + std::to_string(0));
}

void MenuPilot::onLevelSelection() {
  inStore_ = false;
  chooseLevel();
}

void MenuPilot::answerNamePrompt() {
  // The field shows the stored name as its hint once there is one: nothing to type then.
  const std::string hint = engine::readText(engine_, UiNames::NameFieldHint).value_or("");
  engine::InputField* field = engine::findInputField(engine_, UiNames::NameField);
  auto* ui = engine_.system<engine::UiSystem>();
  if (!field || !ui) {
    finish(3, "the name prompt has no field to type into");
    return;
  }
  // Typing and key steps do not go through press(), so the pause and the progress mark are set by
  // hand.
  nextActionAt_ = now() + kActionGap;
  lastProgressAt_ = now();
  // One step per turn: focus and type, Enter down, Enter up, confirm. The pause between turns
  // keeps key down and key up in different frames.
  switch (nameStep_) {
    case 0:
      if (!ui->focus(*field)) {
        finish(3, "the name field cannot take the keyboard");
        return;
      }
      engine_.input().typeText(options_.playerName);
      nameStep_ = 1;
      return;
    case 1:
      engine_.input().pressKey(engine::Key::Enter);
      nameStep_ = 2;
      return;
    case 2:
      engine_.input().releaseKey(engine::Key::Enter);
      nameStep_ = 3;
      return;
    default:
      say("name " + field->text() + (hint.empty() ? "" : " (was " + hint + ")"));
      // Back to the first step, so a prompt that shows up again is answered from the start.
      nameStep_ = 0;
      press(UiNames::AvatarOkButton);
      return;
  }
}

void MenuPilot::lookAtDailyReward() {
  // Set on any look, prize or not, so the main panel moves on once this window is closed.
  lookedAtDailyReward_ = true;
  if (shown(UiNames::DailyRewardPopup)) {
    say(engine::readText(engine_, UiNames::DailyRewardPopupText).value_or("daily prize"));
    press(UiNames::DailyRewardPopupOkButton);
    return;
  }
  if (engine::buttonInteractable(engine_, UiNames::ClaimDailyRewardButton).value_or(false)) {
    press(UiNames::ClaimDailyRewardButton);
    return;
  }
  say("daily reward: " + engine::readText(engine_, UiNames::DailyRewardTimerText).value_or(""));
  press(UiNames::CloseDailyRewardButton);
}

void MenuPilot::spinTheWheel() {
  if (shown(UiNames::WheelCongratsPanel)) {
    say("wheel: " + engine::readText(engine_, UiNames::WheelWonText).value_or("a prize"));
    // A prize panel counts as this visit's spin, so the wheel is closed next rather than spun
    // again.
    spun_ = true;
    prizeSeen_ = true;
    press(UiNames::WheelCongratsOkButton);
    return;
  }
  // The wheel turns, then the prize is announced.
  const bool announcing = spun_ && !prizeSeen_ && now() - spunAt_ < kPrizeWait;
  // A spin at second 100 holds the pilot here until the prize shows or second 108 is reached;
  // after that the wheel is closed without it. The wait is not counted as a stall.
  if (!shown(UiNames::CloseWheelButton) || announcing) {
    lastProgressAt_ = now();
    return;
  }
  if (!spun_ && engine::buttonInteractable(engine_, UiNames::SpinButton).value_or(false)) {
    spun_ = true;
    spunAt_ = now();
    say("wheel: a free spin");
    press(UiNames::SpinButton);
    return;
  }
  if (!spun_) say("wheel: " + engine::readText(engine_, UiNames::SpinTimerText).value_or("no free spin"));
  press(UiNames::CloseWheelButton);
}

// known_ is kept, since shopping decisions between visits rest on it.
void MenuPilot::newStoreVisit() {
  inStore_ = true;
  storeStep_ = StoreStep::rewind;
  storeIndex_ = 0;
  items_.clear();
}

void MenuPilot::shopInStore() {
  if (!inStore_) newStoreVisit();
  // Each call makes at most one press. A step with nothing to press falls through to the next in
  // the same call, while a press returns and the step resumes on a later turn.
  switch (storeStep_) {
    case StoreStep::rewind:
      // The left arrow hides at the first item: from there the pilot knows where it stands.
      if (shown(UiNames::StoreLeftButton)) {
        press(UiNames::StoreLeftButton);
        return;
      }
      storeStep_ = StoreStep::scan;
      [[fallthrough]];
    case StoreStep::scan: {
      StoreItemSeen seen;
      // The select button stands for ownership. Entries are added in row order, so an item's place
      // in items_ equals storeIndex_.
      seen.owned = shown(UiNames::SelectPlayerButton);
      seen.price = seen.owned ? 0 : parseCount(engine::readText(engine_, UiNames::CostOfPlayerText).value_or(""));
      items_.push_back(seen);
      if (shown(UiNames::StoreRightButton)) {
        ++storeIndex_;
        press(UiNames::StoreRightButton);
        return;
      }
      const int coins = coinsOnScreen(UiNames::balanceText(UiNames::StoreCoins));
      // The dearest better item the coins cover; else the best owned one.
      const int best = bestBuy(items_, coins);
      // The last owned item wins; with none owned the target stays item 0.
      int owned = 0;
      for (int k = 0; k < static_cast<int>(items_.size()); ++k) {
        if (items_[static_cast<std::size_t>(k)].owned) owned = k;
      }
      storeTarget_ = best >= 0 ? best : owned;
      known_ = items_;
      if (best >= 0) {
        say("store: " + std::to_string(coins) + " coins buy item " + std::to_string(best) + " for " +
            std::to_string(items_[static_cast<std::size_t>(best)].price));
      } else {
        say("store: " + std::to_string(coins) + " coins buy nothing new; item " + std::to_string(owned));
      }
      storeStep_ = StoreStep::move;
      [[fallthrough]];
    }
    case StoreStep::move:
      // The scan stops at the last item, so the target is never to the right. With three items and
      // target 1, the index goes from 2 to 1 with one left press.
      if (storeIndex_ > storeTarget_) {
        --storeIndex_;
        press(UiNames::StoreLeftButton);
        return;
      }
      storeStep_ = StoreStep::buy;
      [[fallthrough]];
    case StoreStep::buy:
      if (shown(UiNames::BuyPlayerButton)) {
        // The step moves on before the press, so the next turn checks that the item can be chosen.
        // Marking it owned in known_ keeps the same item from prompting another shopping trip.
        storeStep_ = StoreStep::choose;
        if (storeTarget_ < static_cast<int>(known_.size())) known_[static_cast<std::size_t>(storeTarget_)].owned = true;
        press(UiNames::BuyPlayerButton);
        return;
      }
      storeStep_ = StoreStep::choose;
      [[fallthrough]];
    case StoreStep::choose:
      if (!shown(UiNames::SelectPlayerButton)) {
        finish(3, "store item " + std::to_string(storeTarget_) + " could not be bought or chosen");
        return;
      }
      say("store: item " + std::to_string(storeTarget_) + " chosen, coins " +
          std::to_string(coinsOnScreen(UiNames::balanceText(UiNames::StoreCoins))));
      // Cleared before leaving, so the next visit rewinds and reads the row again.
      inStore_ = false;
      press(UiNames::SelectPlayerButton);
      return;
  }
}

void MenuPilot::chooseLevel() {
  // A level is open when its lock overlay is hidden; the highest open one is where the game stands.
  int highest = -1;
  // Ends at the first number without a button; a locked level does not end it. With buttons 0 to 4
  // and locks on 3 and 4, level 2 is chosen.
  for (int i = 0;; ++i) {
    const std::string button = UiNames::LevelButton + std::to_string(i);
    if (!shown(button)) break;
    if (!shown(UiNames::LevelLock + std::to_string(i))) highest = i;
  }
  if (highest < 0) {
    finish(3, "no open level in the level selection");
    return;
  }
  say("level " + std::to_string(highest) + " chosen");
  press(UiNames::LevelButton + std::to_string(highest));
}
