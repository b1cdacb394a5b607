/*
 * Runs the level-playing bot as a state machine advanced once per frame by update(). Each frame
 * first finds which level is active, hands over to the menu pilot when there is none, then deals
 * with the time cap, ads, end panels and dialogs before it walks and sprays. The spraying loop
 * picks a dirty part, computes a standing point from the jet's fall, walks there, turns, and
 * measures whether the dirt goes down. Panel and level timing use the unscaled clock, walking and
 * spraying the game clock. Every outcome goes through finish(), after which update() does nothing.
 */
#include "game/bots/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"
#include "game/bots/AdWait.h"
#include "game/scenes/UiNames.h"
#include "game/washing/Cleanliness.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/SubObjectController.h"

namespace {

// Seconds as the player gave them: 600, 0.5.
std::string formatSeconds(double seconds) {
  char text[32];
  // %g drops trailing zeros, where std::to_string would print 600.000000.
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// Close enough to the standing point, metres.
constexpr float kArrived = 0.2f;
// Facing error that still counts as aimed, degrees.
constexpr float kAimedDegrees = 3.0f;
// Seconds of game time a spray may go without cleaning anything before the bot tries elsewhere.
constexpr double kHitWindow = 0.7;
// The drop in dirt (a material alpha) that one hit window must show for the spray to count as
// hitting.
constexpr float kMinCleaning = 0.05f;
// Walking that gets no closer for this long is stuck.
constexpr double kStuckSeconds = 2.5;
// Three distances are tried per direction, so 12 attempts cover four directions before the part is
// put aside.
constexpr int kAttemptsPerPart = 12;
// Game time for which a part that was given up on is left out of the choice.
constexpr double kSkipSeconds = 30.0;
// A counted-up total that has not changed for this long is final (real seconds).
constexpr double kCoinsSettled = 0.5;
// Time a revive may take to come back, real seconds.
constexpr double kReviveWait = 60.0;

// Puts the generation in the high 32 bits and the index in the low ones, so an index reused under
// another generation gets a different key. Generation 2, index 5 gives 0x200000005.
uint64_t keyOf(const engine::GameObject& o) {
  const engine::ObjectId id = o.objectId();
  return (uint64_t{id.generation} << 32) | id.index;
}

// Drops the height: the result's y holds the world z, which the other ground vectors here rely on.
glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

// Turns a ground vector from x towards z: 90 degrees takes (1, 0) to (0, 1).
glm::vec2 rotated(glm::vec2 v, float degrees) {
  const float a = glm::radians(degrees);
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

engine::GameObject* playerObject(engine::Engine& engine) { return engine.find(UiNames::Player); }

// The stick push that walks the player along `world` (ground x, z): the stick is relative to the view
// the player's motor follows, as a player pushes towards where they see the spot on screen.
glm::vec2 stickFor(const engine::GameObject& player, glm::vec2 world) {
  const auto* motor = player.getComponent<engine::CharacterMotor>();
  if (!motor) return world;
  const glm::quat view = glm::angleAxis(glm::radians(motor->viewYaw()), glm::vec3(0, 1, 0));
  // Undoing the view's yaw turns a world direction into a stick direction. With a yaw of 90
  // degrees the view looks along world +x, so world (1, 0) becomes stick (0, 1), straight ahead.
  const glm::vec3 local = glm::inverse(view) * glm::vec3(world.x, 0.0f, world.y);
  return {local.x, local.z};
}

}  // namespace

// The pilot exists only in whole-game runs. A null pilot_ is how the other methods recognise a
// single-level run, which has no menus, trips home or doubled rewards.
Autoplay::Autoplay(engine::Engine& engine, AutoplayOptions options) : engine_(engine), options_(std::move(options)) {
  if (!options_.level) {
    MenuPilotOptions menu;
    menu.stopAfterLevel = options_.stopAfterLevel;
    pilot_ = std::make_shared<MenuPilot>(engine_, menu);
  }
}

double Autoplay::now() const { return engine_.time().unscaledTime(); }

// Lets go of the controls first, because update() returns at once from the next frame on and
// nothing would release the fire key later. It does not leave the caller, whose following
// statements still run.
void Autoplay::finish(int code, std::string why) {
  releaseControls();
  finished_ = true;
  exitCode_ = code;
  reason_ = std::move(why);
  phase_ = Phase::done;
}

// firing_ mirrors the held key, so the key is released only if the bot pressed it; play() presses
// it again on the next frame that sprays.
void Autoplay::releaseControls() {
  engine_.input().setAnalogueMove(glm::vec2(0.0f));
  if (firing_) {
    engine_.input().releaseKey(engine::Key::Z);
    firing_ = false;
  }
}

// Takes the first active child whose name starts with the level prefix and reads the number after
// it, so a suffix of 12 gives level 12. Returns -1 when no level is up.
int Autoplay::activeLevel() const {
  engine::GameObject* levels = engine_.find(UiNames::Levels);
  if (!levels) return -1;
  for (engine::GameObject* child : levels->children()) {
    if (!child->activeSelf()) continue;
    const std::string& name = child->name();
    if (name.rfind(UiNames::Level, 0) == 0) return std::atoi(name.c_str() + std::strlen(UiNames::Level));
  }
  return -1;
}

// Clears everything that belongs to one level: parts put aside, the single revive, and the single
// request for a doubled reward. Leaving one out would carry it into the next level.
void Autoplay::beginLevel(int index) {
  releaseControls();
  level_ = index;
  levelStart_ = now();
  nextProgress_ = now() + 1.0;
  target_.reset();
  skipped_.clear();
  revived_ = false;
  lastCoins_.clear();
  doubleAskedAt_.reset();
  phase_ = Phase::playing;
}

void Autoplay::update() {
  if (finished_) return;
  const int level = activeLevel();
  // A gameplay scene whose level is not up yet (the frame after next) is no menu: the pilot's clock of
  // menu progress would count the whole level just played.
  if (level < 0 && pilot_ && !engine_.find(UiNames::GameplayController)) {
    pilot_->update();
    if (pilot_->finished()) finish(pilot_->exitCode(), pilot_->reason());
    return;
  }
  if (level < 0) {
    // Between scenes, or no gameplay scene at all.
    if (now() - levelStart_ > options_.maxSeconds) finish(3, "no level to play");
    return;
  }
  // Testing the waiting phase as well as the index gives a level that is played again under the
  // same index a fresh clock and state.
  if (level != level_ || phase_ == Phase::waiting) beginLevel(level);
  if (options_.level && level != *options_.level) {
    finish(3, "level " + std::to_string(level) + " is playing, not level " + std::to_string(*options_.level));
    return;
  }
  // The cap does not apply on the complete panel, where the level is already done. It is checked
  // before the ad test, so time spent under an ad counts towards it.
  if (phase_ != Phase::completePanel && now() - levelStart_ > options_.maxSeconds) {
    finish(3, "level " + std::to_string(level_) + " was not done within " +
                  formatSeconds(options_.maxSeconds) + " simulated seconds (progress " +
                  std::to_string(levelProgress()) + ")");
    return;
  }
  if (waitingForAd(engine_)) {
    // A full-screen ad covers the game and takes every press; a video's grant follows its close.
    releaseControls();
    return;
  }
  if (engine_.find(UiNames::completeScreen)) {
    onCompletePanel();
    return;
  }
  if (engine_.find(UiNames::failedScreen)) {
    onFailedPanel();
    return;
  }
  // Both end panels are gone here, so a phase still at reviving means the failed panel closed and
  // play resumed.
  if (phase_ == Phase::reviving) {
    std::printf("level %d revived\n", level_);
    std::fflush(stdout);
  }
  if (phase_ == Phase::reviving || phase_ == Phase::failedPanel) phase_ = Phase::playing;
  reportProgress();
  if (pressDialogs()) return;
  if (!engine_.find(UiNames::PauseButton)) {
    // The HUD is away: a cut scene plays, or the level is ending.
    if (phase_ == Phase::playing && (firing_ || target_)) phase_ = Phase::ending;
    // Only the stick is centred; a held fire key stays held.
    engine_.input().setAnalogueMove(glm::vec2(0.0f));
    return;
  }
  // The HUD is back, so what looked like the end of the level was a cut scene.
  if (phase_ == Phase::ending) phase_ = Phase::playing;
  play();
}

// Tries only the first dialog button found, in list order, at one press per frame. A press that
// fails returns false and the frame carries on as normal play.
bool Autoplay::pressDialogs() {
  for (const char* name : {UiNames::ResumeButton, UiNames::ObjOkButton, UiNames::SkipButton, UiNames::OkButton}) {
    if (engine_.find(name)) return engine::clickByName(engine_, name);
  }
  return false;
}

void Autoplay::reportProgress() {
  if (now() < nextProgress_) return;
  // Stepping from the due time rather than from now() keeps samples on a one-second grid: due at
  // 11.0 and recorded at 11.02, the next is still due at 12.0.
  nextProgress_ += 1.0;
  const float value = levelProgress();
  engine_.transcript().record("progress", {{"level", level_}, {"value", value}});
}

// Averages the bars numbered from 0 up to the first missing number; fills of 0.2 and 0.6 give 0.4.
// Without bars the result is 0, which avoids dividing by zero.
float Autoplay::levelProgress() const {
  float sum = 0.0f;
  int bars = 0;
  for (int j = 0;; ++j) {
    engine::Image* bar = engine::findImage(engine_, UiNames::ProgressBar + std::to_string(j));
    if (!bar) break;
    sum += bar->fillAmount();
    ++bars;
  }
  return bars ? sum / static_cast<float>(bars) : 0.0f;
}

// Called each frame while the panel is up: it waits for the total to settle, offers the doubled
// reward its turn, then presses home, ends the run or presses next.
void Autoplay::onCompletePanel() {
  releaseControls();
  // Home is pressed; the panel stays until the menu opens.
  if (pilot_ && pilot_->headingHome()) return;
  if (phase_ != Phase::completePanel) {
    phase_ = Phase::completePanel;
    panelSince_ = now();
  }
  // The total counts up first; read it once it has settled.
  const std::string coins = engine::readText(engine_, UiNames::TotalCoinsText).value_or("");
  if (coins != lastCoins_) {
    lastCoins_ = coins;
    coinsStableSince_ = now();
    return;
  }
  if (now() - coinsStableSince_ < kCoinsSettled) return;
  if (doublingReward()) return;
  const std::string reward = engine::readText(engine_, UiNames::LevelRewardText).value_or("?");
  std::printf("level %d complete (reward %s, coins %s)\n", level_, reward.c_str(), coins.c_str());
  std::fflush(stdout);
  // The comparison is >=, so a run told to stop after level 5 also stops when it completes level
  // 7.
  const bool last = options_.level || (options_.stopAfterLevel && level_ >= *options_.stopAfterLevel);
  // The pilot is asked before `last` is acted on, because a run that ends at home must first reach
  // the menu; the pilot then finishes and update() passes on its result.
  if (pilot_ && pilot_->wantsHome(level_)) {
    if (!engine::clickByName(engine_, UiNames::HomeButton)) finish(3, "the complete panel's home button could not be pressed");
    pilot_->homePressed(level_, "level " + std::to_string(level_) + " complete");
    phase_ = Phase::waiting;
    return;
  }
  if (last) {
    finish(0, "level " + std::to_string(level_) + " complete");
    return;
  }
  if (!engine::clickByName(engine_, UiNames::NextButton)) finish(3, "the complete panel's next button could not be pressed");
  phase_ = Phase::waiting;
}

// True tells onCompletePanel() to press nothing more this frame. doubleAskedAt_ limits the request
// to one per level, so once the video is over the next call returns false and the panel is left.
bool Autoplay::doublingReward() {
  if (!pilot_) return false;
  if (!doubleAskedAt_) {
    if (!engine::buttonInteractable(engine_, UiNames::DoubleRewardButton).value_or(false)) return false;
    doubleAskedAt_ = now();
    engine_.log().info("bot: level " + std::to_string(level_) + ": a video to double the reward");
    if (!engine::clickByName(engine_, UiNames::DoubleRewardButton)) {
      finish(3, "the complete panel's double-reward button could not be pressed");
      return true;
    }
    // The totals are read again once the video is over.
    lastCoins_.clear();
    return true;
  }
  // The video, its grant or its failure is over (waitingForAd held the bot till then); without a video
  // (none loaded, say) the button withdrew at once and the level goes on unpaid.
  return false;
}

// Tells three cases apart. The first panel with revive on presses the button; while that panel
// stays up, the reviving phase waits up to kReviveWait; a panel that returns after play resumed
// finds revived_ set and another phase, and counts as the final failure.
void Autoplay::onFailedPanel() {
  releaseControls();
  if (options_.revive && !revived_) {
    if (!engine::clickByName(engine_, UiNames::ReviveButton)) {
      finish(3, "the revive button could not be pressed");
      return;
    }
    revived_ = true;
    phase_ = Phase::reviving;
    panelSince_ = now();
    return;
  }
  if (phase_ == Phase::reviving) {
    if (now() - panelSince_ < kReviveWait) return;
    finish(3, "level " + std::to_string(level_) + ": the revive offer brought no video");
    return;
  }
  std::printf("level %d failed\n", level_);
  std::fflush(stdout);
  // With noFire the failure is the goal, hence code 0; for a spraying bot it is code 3.
  if (options_.noFire) {
    finish(0, "level " + std::to_string(level_) + " failed without spraying, as asked" +
                  (revived_ ? " (after one revive)" : ""));
  } else {
    finish(3, "level " + std::to_string(level_) + " failed: the countdown ran out" +
                  (revived_ ? " again after the revive" : ""));
  }
}

void Autoplay::play() {
  if (options_.noFire) {
    engine_.input().setAnalogueMove(glm::vec2(0.0f));
    // Without a countdown on screen the level cannot fail, so waiting for the failed panel is pointless.
    if (!engine_.find(UiNames::TimerObj)) {
      finish(3, "level " + std::to_string(level_) + " has no countdown, so it cannot fail without spraying");
    }
    return;
  }
  // The key is pressed once and then held, so the jet also runs while the bot walks and turns.
  if (!firing_) {
    engine_.input().pressKey(engine::Key::Z);
    firing_ = true;
  }
  steer();
}

// Dirt is the alpha of the part's second material. A part without a renderer or that material
// reads as 0.
float Autoplay::dirtOf(const engine::GameObject& part) const {
  auto* renderer = part.getComponent<engine::MeshRenderer>();
  if (!renderer) return 0.0f;
  const auto& materials = renderer->materials();
  if (materials.size() < 2 || !materials[1]) return 0.0f;
  return materials[1]->color.a;
}

// The parent's position stands for the vehicle's middle. Only box colliders pass on their axes;
// for other shapes the world bounds give the extent.
std::optional<PartSight> Autoplay::sightOf(const engine::GameObject& part) const {
  auto* collider = part.getComponent<engine::Collider>();
  if (!collider || !part.parent()) return std::nullopt;
  const engine::ColliderShape shape = collider->worldShape();
  PartSight sight{shape.bounds.min, shape.bounds.max, part.parent()->transform().position(), std::nullopt, {}};
  if (shape.kind == engine::ColliderShape::Kind::Box) {
    sight.axes = shape.axes;
    sight.halfExtents = shape.halfExtents;
  }
  return sight;
}

// Measures the first active gun that has a particle stream, so the model follows the gun in hand.
// Returns nullopt without a player, guns or such a stream.
std::optional<JetModel> Autoplay::jet() const {
  engine::GameObject* player = playerObject(engine_);
  if (!player) return std::nullopt;
  engine::GameObject* guns = player->findChild(UiNames::Guns);
  if (!guns) return std::nullopt;
  for (engine::GameObject* gun : guns->children()) {
    if (!gun->activeSelf()) continue;
    auto* stream = gun->getComponentInChildren<engine::ParticleSystem>();
    if (!stream) continue;
    const glm::vec3 nozzle = stream->transform().position();
    const glm::vec3 feet = player->transform().position();
    glm::vec2 forward = flat(player->transform().forward());
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec2(0.0f, 1.0f);
    JetModel model;
    model.nozzleHeight = nozzle.y - feet.y;
    // Only the offset along the facing direction counts; a nozzle behind the player's centre is
    // taken as 0.
    model.nozzleAhead = std::max(0.0f, glm::dot(flat(nozzle - feet), forward));
    model.speed = stream->settings().startSpeed;
    // The sign flips because JetModel wants downward acceleration as a positive number: a y of -6
    // becomes 6.
    model.gravity = -stream->settings().gravity.y;
    model.lifetime = stream->settings().lifetime;
    return model;
  }
  return std::nullopt;
}

bool Autoplay::chooseTarget() {
  target_.reset();
  engine::GameObject* player = playerObject(engine_);
  if (!player) return false;
  const glm::vec2 at = flat(player->transform().position());
  const double t = engine_.time().time();
  engine::GameObject* best = nullptr;
  float bestScore = -1e9f;
  for (ParentObjectController* vehicle : engine_.findObjectsOfType<ParentObjectController>()) {
    for (engine::GameObject* part : vehicle->gameObject().children()) {
      if (!part->activeInHierarchy() || !part->getComponent<SubObjectController>()) continue;
      const float dirt = dirtOf(*part);
      if (Cleanliness::dirtUnseen(dirt)) continue;
      auto skip = skipped_.find(keyOf(*part));
      if (skip != skipped_.end() && skip->second > t) continue;
      // The dirtiest first; among equally dirty parts the nearest.
      const float score = dirt * 10.0f - 0.3f * glm::distance(at, flat(part->transform().position()));
      if (score > bestScore) {
        bestScore = score;
        best = part;
      }
    }
  }
  if (!best) return false;
  Target target;
  target.part = best;
  if (auto sight = sightOf(*best)) target.direction = approachDirection(*sight, at);
  // One part is planned per call. When it fails, planTarget() has already put it aside, so the
  // next frame's call picks another.
  if (!planTarget(target)) return false;
  target_ = target;
  return true;
}

// Continues from target.attempt, so callers must raise it to get a new spot. The attempt selects
// direction and distance together: attempt 4 gives 4 / 3 = 1, a turn of 50 degrees, and 4 % 3 = 1,
// which is 0.35 m closer. Without a sight or a jet model the loop is skipped and the part is put
// aside at once.
bool Autoplay::planTarget(Target& target) {
  static constexpr float kTurns[] = {0.0f, 50.0f, -50.0f, 100.0f, -100.0f, 180.0f};
  static constexpr float kExtras[] = {0.0f, -0.35f, 0.35f};
  const auto sight = target.part ? sightOf(*target.part) : std::nullopt;
  const auto model = jet();
  const double t = engine_.time().time();
  while (sight && model && target.attempt < kAttemptsPerPart) {
    const int a = target.attempt;
    const glm::vec2 dir = rotated(target.direction, kTurns[(a / 3) % 6]);
    if (auto stand = standingPoint(*sight, *model, dir, kExtras[a % 3])) {
      target.stand = *stand;
      target.arrived = false;
      target.since = t;
      target.closestAt = t;
      // A huge start value makes the first measured distance count as progress.
      target.closest = 1e9f;
      target.dirtAtStart = dirtOf(*target.part);
      return true;
    }
    ++target.attempt;
  }
  if (target.part) skipped_[keyOf(*target.part)] = t + kSkipSeconds;
  return false;
}

void Autoplay::steer() {
  engine::Input& input = engine_.input();
  if (!target_ || !target_->part || Cleanliness::dirtUnseen(dirtOf(*target_->part))) {
    if (!chooseTarget()) {
      input.setAnalogueMove(glm::vec2(0.0f));
      return;
    }
  }
  engine::GameObject* player = playerObject(engine_);
  if (!player) return;
  Target& target = *target_;
  const double t = engine_.time().time();
  const glm::vec2 at = flat(player->transform().position());
  // A failed plan resets target_, which leaves the `target` reference unusable, so code that calls
  // retry() must return straight after it.
  auto retry = [&] {
    ++target.attempt;
    if (!planTarget(target)) target_.reset();
    input.setAnalogueMove(glm::vec2(0.0f));
  };

  if (!target.arrived) {
    const glm::vec2 to = target.stand - at;
    const float distance = glm::length(to);
    if (distance < kArrived) {
      target.arrived = true;
      target.since = t;
      target.dirtAtStart = dirtOf(*target.part);
    } else {
      // Progress needs a gain of more than 0.2 m, so jitter against an obstacle does not restart
      // the stuck timer: from a closest of 3.0 m, only a distance below 2.8 m does.
      if (distance < target.closest - 0.2f) {
        target.closest = distance;
        target.closestAt = t;
      } else if (t - target.closestAt > kStuckSeconds) {
        retry();
        return;
      }
      // Slow down on the last metre so the body stops on the spot.
      input.setAnalogueMove(stickFor(*player, to / distance * std::clamp(distance, 0.25f, 1.0f)));
      return;
    }
  }

  // Turn to the part with the smallest push on the stick, then hold still and spray.
  const glm::vec2 look = flat(target.part->transform().position()) - at;
  glm::vec2 facing = flat(player->transform().forward());
  // Skips aiming when either vector has almost no length on the ground, since normalising it would
  // divide by about zero.
  if (glm::length(look) > 1e-4f && glm::length(facing) > 1e-4f) {
    const glm::vec2 want = glm::normalize(look);
    facing = glm::normalize(facing);
    // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
    // that.
    const float error = glm::degrees(std::acos(std::clamp(glm::dot(want, facing), -1.0f, 1.0f)));
    if (error > kAimedDegrees) {
      input.setAnalogueMove(stickFor(*player, want * 0.01f));
      // Restarting the window here keeps the time spent turning out of the hit test.
      target.since = t;
      return;
    }
  }
  input.setAnalogueMove(glm::vec2(0.0f));
  if (t - target.since < kHitWindow) return;
  const float dirt = dirtOf(*target.part);
  // Judges one window of spraying: a fall from 0.80 to 0.77 is too little and moves the bot to
  // another spot, while 0.80 to 0.70 keeps it here and starts a new window from 0.70.
  if (target.dirtAtStart - dirt < kMinCleaning) {
    retry();
    return;
  }
  target.dirtAtStart = dirt;
  target.since = t;
}
