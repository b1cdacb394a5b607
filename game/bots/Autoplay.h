#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "game/bots/JetAim.h"
#include "game/bots/MenuPilot.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What the bot is asked to do.
struct AutoplayOptions {
  // Play this level only; the run ends after its end panel.
  std::optional<int> level;
  // Whole-game play: end the run after this level's end panel.
  std::optional<int> stopAfterLevel;
  // Simulated seconds per level before giving up (exit code 3).
  double maxSeconds = 600;
  // Never spray.
  bool noFire = false;
  // Take the revive offer of the failed panel once (a rewarded video).
  bool revive = false;
};

// Plays the game like a player: presses buttons by object name through the UI system, walks with the
// movement input, holds fire (Z), and reads only what the screen shows (positions, dirt, progress bars,
// texts). While a full-screen ad is on screen it lets go of the controls and waits for the ad to end.
// In whole-game runs it takes the doubled-reward video of each complete panel once, when it is offered,
// before it moves on. Call update() once per frame, before the engine steps.
//
// How a run ends (exitCode):
// - 0 when the level ends the way the run asked: the complete panel; or, with noFire, the failed panel
//   (with revive too: a watched video put the level back into play once, and the failed panel came back
//   when the 30 seconds ran out).
// - 3 otherwise: a level that fails although the bot sprays, noFire on a level without a countdown (it
//   can never fail), a revive offer that brings no video or no return to play, a button that cannot be
//   pressed, the time cap.
class Autoplay {
 public:
  Autoplay(engine::Engine& engine, AutoplayOptions options);

  // One frame of decisions.
  void update();
  bool finished() const { return finished_; }
  // 0 done, 3 goal not reached.
  int exitCode() const { return exitCode_; }
  // Why the bot stopped.
  std::string reason() const { return reason_; }

 private:
  enum class Phase { waiting, playing, ending, completePanel, failedPanel, reviving, done };

  struct Target {
    engine::Ref<engine::GameObject> part;
    glm::vec2 stand{0.0f};
    glm::vec2 direction{0.0f};
    int attempt = 0;
    float dirtAtStart = 1.0f;
    double since = 0.0;
    double closestAt = 0.0;
    float closest = 1e9f;
    bool arrived = false;
  };

  double now() const;
  void finish(int code, std::string why);
  void beginLevel(int index);
  bool pressDialogs();
  void play();
  void reportProgress();
  void onCompletePanel();
  // The doubled-reward video of the complete panel: true while it is being asked for or watched.
  bool doublingReward();
  void onFailedPanel();
  void releaseControls();

  bool chooseTarget();
  bool planTarget(Target& target);
  void steer();
  float dirtOf(const engine::GameObject& part) const;
  std::optional<PartSight> sightOf(const engine::GameObject& part) const;
  std::optional<JetModel> jet() const;
  int activeLevel() const;
  float levelProgress() const;

  engine::Engine& engine_;
  AutoplayOptions options_;
  Phase phase_ = Phase::waiting;
  bool finished_ = false;
  int exitCode_ = 0;
  std::string reason_;

  int level_ = -1;
  double levelStart_ = 0.0;
  double nextProgress_ = 0.0;
  double panelSince_ = 0.0;
  bool firing_ = false;
  bool revived_ = false;
  std::string lastCoins_;
  double coinsStableSince_ = 0.0;
  // The doubled reward was asked for on this complete panel, at this time.
  std::optional<double> doubleAskedAt_;
  std::optional<Target> target_;
  // Parts given up on, until this simulated time.
  std::map<uint64_t, double> skipped_;
  // Whole-game runs: drives the menus between levels.
  std::shared_ptr<MenuPilot> pilot_;
};
