#pragma once

#include <optional>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include <string>
#include <vector>

namespace engine {
class Engine;
}  // namespace engine

// What the pilot is asked to do in the menus.
struct MenuPilotOptions {
  // End the run at home after this level's end panel.
  std::optional<int> stopAfterLevel;
  // The name typed at the first-start prompt.
  std::string playerName = "Bot";
  // Simulated seconds the menus may go without the pilot getting anywhere (exit code 3).
  double stallSeconds = 120.0;
};

// Drives the menus like a player, one press at a time, by object name through the UI system, reading
// only what the screen shows: answers the name prompt, looks at the daily reward (claiming a waiting
// prize), spins the fortune wheel when a free spin waits, takes the free-coins video once, goes to mode 0, buys the dearest item its coins cover in the store and chooses it, and starts
// the highest open level. The level bot plays the level; from its end panel the run comes home here.
class MenuPilot {
 public:
  MenuPilot(engine::Engine& engine, MenuPilotOptions options);

  // One frame of decisions; call while no level is playing.
  void update();
  // The level bot asks after each completed level: home now, or on to the next. Home when the run ends
  // there, or when the coins on the complete panel buy an item dearer than any owned (a shopping trip).
  bool wantsHome(int completedLevel) const;
  // The level bot pressed home after this level: the run ends at the menu with code 0 and this reason,
  // unless the trip is for shopping.
  void homePressed(int completedLevel, std::string why);
  bool headingHome() const { return homeReason_.has_value() || shoppingTrip_; }

  bool finished() const { return finished_; }
  int exitCode() const { return exitCode_; }
  std::string reason() const { return reason_; }

 private:
  struct StoreItemSeen {
    bool owned = false;
    // What it costs (or cost, once bought here); 0 for an item owned from before.
    int price = 0;
  };
  enum class StoreStep { rewind, scan, move, buy, choose };

  double now() const;
  void finish(int code, std::string why);
  // Presses a button by name; false (and the run ends with code 3) when it cannot be pressed.
  bool press(const std::string& name);
  bool shown(const std::string& name) const;
  void say(const std::string& line);
  // One handler per screen, in the order update() looks for them.
  void leaveExitMenu();
  void answerNamePrompt();
  void lookAtDailyReward();
  void spinTheWheel();
  void shopInStore();
  void closeNotEnoughCoins();
  void onMainPanel();
  void chooseMode();
  void onLevelSelection();
  void chooseLevel();
  int coinsOnScreen(const std::string& counter) const;
  int levelCount() const;
  void newStoreVisit();

  engine::Engine& engine_;
  MenuPilotOptions options_;
  bool runEndsAfter(int completedLevel) const;
  bool shoppingWorthIt() const;
  // The item to buy with these coins, or -1.
  static int bestBuy(const std::vector<StoreItemSeen>& items, int coins);

  bool finished_ = false;
  int exitCode_ = 0;
  std::string reason_;
  std::optional<std::string> homeReason_;

  // The menu controller last seen: a new one means a new visit of the menu.
  engine::Ref<engine::GameObject> menuSeen_;
  double nextActionAt_ = 0.0;
  double lastProgressAt_ = 0.0;
  double lastUpdateAt_ = -1e9;
  std::string lastScreen_;
  int nameStep_ = 0;
  bool lookedAtDailyReward_ = false;
  bool lookedAtWheel_ = false;
  // The free-coins video is taken once a run.
  bool tookFreeCoinsVideo_ = false;
  bool spun_ = false;
  bool prizeSeen_ = false;
  double spunAt_ = 0.0;
  bool modeChosen_ = false;
  bool inStore_ = false;
  StoreStep storeStep_ = StoreStep::rewind;
  int storeIndex_ = 0;
  int storeTarget_ = 0;
  std::vector<StoreItemSeen> items_;
  // The row as the last visit of the store left it.
  std::vector<StoreItemSeen> known_;
  bool shoppingTrip_ = false;
  bool loadingSeen_ = false;
};
