/*
 * Runs a level from load to exit. Start picks the gun and the level and begins the intro; a win or
 * a failure arrives through levelFail_CompleteStatus, which latches the first outcome, pays a win,
 * waits and opens the matching panel. The methods share state_, latchedOutcome_ and leavingLevel_,
 * which decide what the back key does, whether a watched video may reopen play and whether time
 * may be slowed. A revive has to clear the latch, or the next ending would be ignored.
 */
#include "game/level/GameplayScript_Handler.h"

#include <algorithm>
#include <functional>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/PlatformInfo.h"
#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"
#include "engine/settings/ControlPrompts.h"
#include "engine/settings/PlayerSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/StatsScript.h"
#include "game/audio/SoundManager.h"
#include "game/level/LevelModel_Handler.h"
#include "game/level/OkButtonObjective.h"
#include "game/level/ReviewFlow.h"
#include "game/level/TimerScript.h"
#include "game/state/PrefKeys.h"
#include "game/state/SceneIndices.h"
#include "game/state/StoreScriptHandler.h"
#include "game/washing/Cleanliness.h"
#include "game/washing/EndGameDialogueScript.h"
#include "game/washing/ParentObjectController.h"
#include "game/washing/PlayerFire.h"

engine::Ref<GameplayScript_Handler> GameplayScript_Handler::instance;

namespace {
constexpr float kGameplayMusicVolume = 0.65f;
constexpr double kLevelEndDelaySeconds = 2.0;
// Time behind a panel runs at a hundredth of its speed, so a one-second wait on game time would
// last a hundred seconds.
constexpr float kPanelTimeScale = 0.01f;
constexpr int kCountUpStep = 25;
constexpr double kCountUpStepSeconds = 0.01;
// A count-up never takes more than this many steps, whatever the total: 25 a step up to 2,500 coins,
// bigger steps above, so a rich wallet never holds the panel.
constexpr int64_t kMostCountUpSteps = 100;

// The division rounds up: 2,000 coins give the least step of 25, 2,501 give 26 and 10,000 give
// 100.
int64_t countUpStep(int64_t total) {
  return std::max<int64_t>(kCountUpStep, (total + kMostCountUpSteps - 1) / kMostCountUpSteps);
}
// displayTimerScript's subscription to the video it asked for.
const std::string kTimerVideo = "displayTimerScript video";

SoundManager* sound() { return SoundManager::_SoundManager.get(); }
AdsManager* ads() { return AdsManager::Instance.get(); }

// An unset reference is skipped, so callers need not test their scene objects first.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}
}  // namespace

GameplayScript_Handler::GameplayScript_Handler() {
  defineOperation("EnableJoystick", &GameplayScript_Handler::EnableJoystick);
  defineOperation("hideButtons", &GameplayScript_Handler::hideButtons);
  defineOperation("showButtons", &GameplayScript_Handler::showButtons);
  defineOperation("CheckForCurrentSelectedGun", &GameplayScript_Handler::CheckForCurrentSelectedGun);
  defineOperation("LoadLevel", &GameplayScript_Handler::LoadLevel);
  defineOperation("pauseGameDialoug", &GameplayScript_Handler::pauseGameDialoug);
  defineOperation("resumeGameplay", &GameplayScript_Handler::resumeGameplay);
  defineOperation("playButtonSound", &GameplayScript_Handler::playButtonSound);
  defineOperation("skipButtonPressed", &GameplayScript_Handler::skipButtonPressed);
  defineOperation("showDebug", &GameplayScript_Handler::showDebug);
  // The name LoadScene is bound to the variant that takes a plain number and casts it to the enum.
  defineRoutine("LoadScene", &GameplayScript_Handler::loadSceneNumbered);
  defineRoutine("loadingScreenHandler", &GameplayScript_Handler::loadingScreenHandler);
  // ObjectiveDialoug has two overloads; the cast picks the one without arguments.
  defineOperation("ObjectiveDialoug", static_cast<void (GameplayScript_Handler::*)()>(
                                          &GameplayScript_Handler::ObjectiveDialoug));
  defineOperation("ObjectiveDialougText", &GameplayScript_Handler::objectiveDialougText);
  defineOperation("infoDialoug", &GameplayScript_Handler::infoDialoug);
  defineOperation("OkB", &GameplayScript_Handler::OkB);
  defineOperation("displayTimerScript", &GameplayScript_Handler::displayTimerScript);
  defineOperation("rewardedTimer", &GameplayScript_Handler::rewardedTimer);
  defineOperation("replay", &GameplayScript_Handler::replay);
  defineOperation("levelFail_CompleteStatusEvent", &GameplayScript_Handler::levelFail_CompleteStatusEvent);
  defineRoutine("levelFail_CompleteStatus", &GameplayScript_Handler::levelFail_CompleteStatus);
  defineRoutine("delayedTotalCoinAdder", &GameplayScript_Handler::delayedTotalCoinAdder);
  defineOperation("showAds", &GameplayScript_Handler::showAds);
  defineOperation("ShowInterstitial", &GameplayScript_Handler::ShowInterstitial);
  defineOperation("next", &GameplayScript_Handler::next);
  defineOperation("restartGame", &GameplayScript_Handler::restartGame);
  defineOperation("home", &GameplayScript_Handler::home);
  defineOperation("ShowRateUsPanel", &GameplayScript_Handler::ShowRateUsPanel);
  defineOperation("RateUs", &GameplayScript_Handler::RateUs);
  defineOperation("NoRating", &GameplayScript_Handler::NoRating);
  defineRoutine("RequestReview", &GameplayScript_Handler::RequestReview);
}

// Time scale goes back to 1 here because a panel may have left it slowed or stopped. The first
// controller to wake takes the instance, and a later one does not replace it while it is alive.
void GameplayScript_Handler::Awake() {
  time().setTimeScale(1.0f);
  if (!instance) instance = this;
  hideButtons();
}

// Each subscription is kept under this object and a name; OnDisable has to pass the same pair to
// remove it.
void GameplayScript_Handler::OnEnable() {
  if (ads()) AdsManager::rewardedCompleted.subscribe(this, "replay", [this] { replay(); });
  Cleanliness::cleanThisFrame.subscribe(this, "vehicleCleanThisFrame",
                                        [this](ParentObjectController& v) { vehicleCleanThisFrame(v); });
}

void GameplayScript_Handler::OnDisable() {
  if (ads()) AdsManager::rewardedCompleted.unsubscribe(this, "replay");
  Cleanliness::cleanThisFrame.unsubscribe(this, "vehicleCleanThisFrame");
}

void GameplayScript_Handler::vehicleCleanThisFrame(ParentObjectController& vehicle) {
  // Only the live controller acts, as a second copy in the scene would report twice.
  if (instance.get() != this) return;
  // A vehicle with canWin set leaves the verdict to checkLevelCompletion. Without it, this one
  // clean vehicle wins the level, so the water is turned off and the win reported here.
  if (vehicle.canWin) {
    if (EndGameDialogueScript::egdS) EndGameDialogueScript::egdS->checkLevelCompletion();
    return;
  }
  if (PlayerFire::Instance && PlayerFire::Instance->waterparticle) {
    PlayerFire::setStream(*PlayerFire::Instance->waterparticle, false);
  }
  levelFail_CompleteStatusEvent(true);
}

void GameplayScript_Handler::Start() {
  setActive(env, true);
  CheckForCurrentSelectedGun();
  // With canRunLevel set, the level numbers keep the values they already have, and LoadLevel below
  // returns without switching any level.
  if (!canRunLevel) {
    selectedLevel = prefs().getInt(PrefKeys::SelectedLevel, 0);
    unlockedLevel = prefs().getInt(PrefKeys::TotalLevelsUnlocked, 0);
  }
  if (sound()) sound()->playGameplaySounds(kGameplayMusicVolume);
  if (prefs().getInt(PrefKeys::ComingFromGP, 0) == 0) prefs().setInt(PrefKeys::ComingFromGP, 1);
  LoadLevel(selectedLevel);
  // The intro (cut scene or objective) runs once per load, after the level is set up.
  if (!introStarted_) {
    introStarted_ = true;
    startRoutine(loadingScreenHandler());
  }
}

void GameplayScript_Handler::LateUpdate() {
  if (!input().getKeyDown(engine::Key::Escape)) return;
  log().info(std::string("GameplayScript_Handler: back: ") + backStep());
}

const char* GameplayScript_Handler::backStep() {
  // One row per screen state, topmost first: the first row whose screen is up takes the key.
  struct Row {
    const char* result;
    std::function<bool()> up;
    std::function<void()> act;
  };
  auto none = [] {};
  // Order decides: an ad outranks everything, and a dialog is answered before a pause is
  // considered. The last row's test is always true, so each press ends in some row.
  const Row rows[] = {
      {"an ad is on screen: ignored", [] { return ads() && ads()->adCoversGame(); }, none},
      // Pausing now would slow the wait before the next scene a hundredfold.
      {"the level is being left: ignored", [this] { return leavingLevel_; }, none},
      {"objective dialog answered", [this] { return objDialoug && objDialoug->activeSelf(); }, [this] { OkB(); }},
      {"objective panel answered", [this] { return objectivePanel && objectivePanel->activeSelf(); },
       [this] {
         if (auto* ok = objectivePanel->getComponent<OkButtonObjective>()) ok->OkButtonClick();
       }},
      {"end panel: ignored", [this] { return state_ == LevelState::complete || state_ == LevelState::failed; }, none},
      {"pause", [] { return true; }, [this] { pauseGameDialoug(); }},
  };
  for (const Row& row : rows) {
    if (!row.up()) continue;
    row.act();
    return row.result;
  }
  return "nothing";
}

void GameplayScript_Handler::EnableJoystick(bool val) {
  setActive(joystick, val);
  setActive(FireButton, val);
}

void GameplayScript_Handler::hideButtons() {
  for (auto& b : gpButtons) setActive(b, false);
}

void GameplayScript_Handler::showButtons() {
  for (auto& b : gpButtons) setActive(b, true);
}

// Switches one gun on and the rest off in a single pass; an index outside the list matches none of
// them.
void GameplayScript_Handler::CheckForCurrentSelectedGun() {
  const int selected = prefs().getInt(PrefKeys::currentSelectedPlayer, 0);
  for (std::size_t i = 0; i < Guns.size(); ++i) setActive(Guns[i], static_cast<int>(i) == selected);
  if (selected < 0 || static_cast<std::size_t>(selected) >= Guns.size()) {
    log().error("currentSelectedPlayer " + std::to_string(selected) + " has no gun (" +
                std::to_string(Guns.size()) + " guns): every gun stays off");
  }
}

// Walks all levels even after a match, since the others have to be switched off. A number with no
// level leaves currentLevel and currentLevelModel as they were.
void GameplayScript_Handler::LoadLevel(int lvlNum) {
  if (canRunLevel) return;
  bool found = false;
  for (std::size_t i = 0; i < Levels.size(); ++i) {
    if (static_cast<int>(i) == lvlNum) {
      found = true;
      currentLevel = lvlNum;
      // The model is set before its level is switched on, so code that runs during the activation
      // already finds it here. Init follows the activation.
      currentLevelModel = Levels[i] ? Levels[i]->getComponent<LevelModel_Handler>() : nullptr;
      setActive(Levels[i], true);
      if (currentLevelModel) currentLevelModel->Init();
    } else {
      setActive(Levels[i], false);
    }
  }
  if (!found) {
    log().error("SelectedLevel " + std::to_string(lvlNum) + " has no level (" + std::to_string(Levels.size()) +
                " levels): no level is active");
  }
}

LevelModel_Handler* GameplayScript_Handler::returnLevelModelHandler() { return currentLevelModel.get(); }

void GameplayScript_Handler::pauseGameDialoug() {
  playButtonSound();
  setActive(pauseScreen, true);
  time().setTimeScale(kPanelTimeScale);
  // The flag is shared with resumeGameplay and showAds: once a pause has asked for the
  // interstitial, the level's end does not ask again while the flag stays set.
  if (!displayAdOnce) {
    displayAdOnce = true;
    ShowInterstitial();
  }
}

void GameplayScript_Handler::resumeGameplay() {
  if (!displayAdOnce) {
    displayAdOnce = true;
    ShowInterstitial();
  }
  setActive(pauseScreen, false);
  time().setTimeScale(1.0f);
  playButtonSound();
}

void GameplayScript_Handler::playButtonSound() {
  if (sound()) sound()->playButtonClickSound();
}

// Only raises a flag on the level model; nothing here ends the cut scene itself.
void GameplayScript_Handler::skipButtonPressed() {
  playButtonSound();
  if (currentLevelModel) currentLevelModel->skipCutScene = true;
}

void GameplayScript_Handler::showDebug() {
  if (ads()) ads()->ShowRewardedVideoAd();
  time().setTimeScale(1.0f);
}

engine::Routine GameplayScript_Handler::loadSceneNumbered(int sceneToLoad) {
  return LoadScene(static_cast<SceneToLoad>(sceneToLoad));
}

engine::Routine GameplayScript_Handler::LoadScene(SceneToLoad sceneToLoad) {
  // Full speed has to come before the wait, which runs on game time and would crawl if a panel had
  // left it slowed.
  time().setTimeScale(1.0f);
  co_await engine::WaitForSeconds(loadingScreenDisplayTime);
  switch (sceneToLoad) {
    case SceneToLoad::Gameplay:
      if (engine::Scene* active = scenes().activeScene()) scenes().load(active->name());
      break;
    case SceneToLoad::MainMenu:
      // The count must exceed the menu's index: with the menu at 1, a build list of one scene is
      // refused.
      if (scenes().buildCount() <= SceneIndices::kMainMenu) {
        log().error("home: no main menu in the build list (index 1)");
        break;
      }
      scenes().load(SceneIndices::kMainMenu);
      break;
  }
}

engine::Routine GameplayScript_Handler::loadingScreenHandler() {
  // The model sets the time scale on its own first frame; the intro comes after it.
  co_await engine::WaitUntil([this] { return !currentLevelModel || currentLevelModel->started(); });
  // Read after the wait, because the wait also ends when there is no model at all.
  LevelModel_Handler* model = currentLevelModel.get();
  if (!model) co_return;
  if (model->containsCutScene) {
    hideButtons();
    // The cut scene runs as a routine of its own while this one goes on to time the skip button:
    // an 8 s cut scene offers it after 4 s.
    startRoutine(model->cutSceneCalled());
    co_await engine::WaitForSeconds(static_cast<double>(model->cutSceneDuration) * 0.5);
    setActive(skipCutScene, true);
    co_return;
  }
  if (model->ShowPrimaryObjective) ObjectiveDialoug();
}

void GameplayScript_Handler::ObjectiveDialoug() {
  // The automatic objective shows once per controller; infoDialoug opens the same text again
  // whenever asked.
  if (primaryObjectives) return;
  primaryObjectives = true;
  setActive(objDialoug, true);
  if (objText && currentLevelModel) objText->text = engine::withControlNames(currentLevelModel->primaryObjective, engine::playerSettings(engine()));
  time().setTimeScale(0.0f);
}

// Shows the given text as it is, without putting control names in, and does not use up the one
// automatic showing.
void GameplayScript_Handler::ObjectiveDialoug(std::string _info) {
  setActive(objDialoug, true);
  if (objText) objText->text = _info;
  time().setTimeScale(0.0f);
}

void GameplayScript_Handler::infoDialoug() {
  setActive(objDialoug, true);
  if (objText && currentLevelModel) objText->text = engine::withControlNames(currentLevelModel->primaryObjective, engine::playerSettings(engine()));
  time().setTimeScale(0.0f);
}

// Undoes what all three dialog openers do: they stop time altogether, so the game stands still
// until this runs.
void GameplayScript_Handler::OkB() {
  time().setTimeScale(1.0f);
  if (sound()) sound()->playButtonClickSound();
  setActive(objDialoug, false);
}

// A call made during a cut scene or under the objective panel does nothing and is not remembered,
// so it has to be made again afterwards.
void GameplayScript_Handler::handControlsBack() {
  if (cutSceneRunning() || (objectivePanel && objectivePanel->activeSelf())) return;
  showButtons();
  EnableJoystick(true);
}

// True from the moment the level is loaded, even before the cut scene has begun, until the model
// reports its end.
bool GameplayScript_Handler::cutSceneRunning() const {
  const LevelModel_Handler* model = currentLevelModel.get();
  return model && model->containsCutScene && !model->cutSceneEnded();
}

// Stricter than handControlsBack: a level being left and an open objective dialog also count as no
// control.
bool GameplayScript_Handler::playerHasControls() const {
  if (leavingLevel_ || cutSceneRunning()) return false;
  if (objectivePanel && objectivePanel->activeSelf()) return false;
  return !(objDialoug && objDialoug->activeSelf());
}

void GameplayScript_Handler::displayTimerScript() {
  LevelModel_Handler* model = currentLevelModel.get();
  AdsManager* a = ads();
  if (!model || !model->isTimeBasedLevel || !model->timerScript || !a) return;
  // The revive is the reward of a watched video, never free.
  if (AdsManager::rewardedCompleted.count(this, kTimerVideo) > 0) return;
  // Both answers are subscribed before the video is asked for, so one that comes during the call
  // is still heard. The subscriptions are withdrawn before the revive, which keeps one video from
  // reviving twice.
  AdsManager::rewardedCompleted.subscribe(this, kTimerVideo, [this] {
    withdrawTimerVideo();
    reviveWithTimerShown();
  });
  AdsManager::rewardedNotCompleted.subscribe(this, kTimerVideo, [this] { withdrawTimerVideo(); });
  // A video that could not be shown sends the player no reward, and withdrawing here lets the next
  // press try again.
  if (!a->ShowRewardedVideoAd()) withdrawTimerVideo();
}

// Both go together: one left behind would react to a later video watched for some other reward.
void GameplayScript_Handler::withdrawTimerVideo() {
  AdsManager::rewardedCompleted.unsubscribe(this, kTimerVideo);
  AdsManager::rewardedNotCompleted.unsubscribe(this, kTimerVideo);
}

void GameplayScript_Handler::reviveWithTimerShown() {
  LevelModel_Handler* model = currentLevelModel.get();
  // A level already won is not reopened, even if the video ends after the complete panel came up.
  if (!model || !model->timerScript || state_ == LevelState::complete) return;
  model->timerScript->Revive();
  setActive(timerObj, true);
  // The new countdown must be able to end the level again.
  latchedOutcome_.reset();
  state_ = LevelState::playing;
}

// The reward comes back through rewardedCompleted, where replay reopens play if the level has
// failed.
void GameplayScript_Handler::rewardedTimer() {
  if (ads()) ads()->ShowRewardedVideoAd();
}

void GameplayScript_Handler::replay() {
  // A video watched for anything else (the doubled reward, free coins) must not reopen play.
  if (state_ != LevelState::failed) return;
  showButtons();
  setActive(joystick, true);
  setActive(failedScreen, false);
  if (LevelModel_Handler* model = currentLevelModel.get()) {
    if (model->timerScript) model->timerScript->Revive();
  }
  // With the latch still set, the next win or failure report would return at once and the level
  // could not end again.
  latchedOutcome_.reset();
  state_ = LevelState::playing;
}

// Several reports may each start a routine; the latch inside lets only the first one act.
void GameplayScript_Handler::levelFail_CompleteStatusEvent(bool temp) { startRoutine(levelFail_CompleteStatus(temp)); }

engine::Routine GameplayScript_Handler::levelFail_CompleteStatus(bool temp) {
  // The first report decides the outcome until a revive; later ones of either kind change nothing.
  if (latchedOutcome_) co_return;
  latchedOutcome_ = temp;
  state_ = LevelState::ending;
  if (LevelModel_Handler* model = currentLevelModel.get()) {
    if (model->timerScript) model->timerScript->stopTimer = true;
  }
  engine().transcript().record(temp ? "level_complete" : "level_failed", {{"level", selectedLevel}});
  // Payment comes before the wait and the panel, so a player who leaves in between keeps the coins
  // and the unlocked level.
  if (temp) payCompletedLevel();
  hideButtons();
  setActive(joystick, false);
  co_await engine::WaitForSeconds(kLevelEndDelaySeconds);
  showAds();
  if (temp) {
    levelCompleteDialoug();
  } else {
    levelFailedDialoug();
  }
}

// Mode and level are joined with nothing between them: mode 0, level 3 gives "Mode : Level 03".
std::string GameplayScript_Handler::progressionName() const {
  return "Mode : Level " + std::to_string(prefs().getInt(PrefKeys::SelectedMode, 0)) + std::to_string(selectedLevel);
}

void GameplayScript_Handler::levelCompleteDialoug() {
  // The panel, its sound and its statistics come once per controller, even if a second call gets
  // here.
  if (isCalledOnce) return;
  isCalledOnce = true;
  state_ = LevelState::complete;
  if (sound()) {
    sound()->playWaterParticalSounds(0.0f);
    sound()->playLevelCompleteSound();
  }
  // The review is asked for only when the stored level is the first one, index 0.
  if (prefs().getInt(PrefKeys::SelectedLevel, 0) == 0) startRoutine(RequestReview());
  if (StatsScript::instance) StatsScript::instance->Stats_Event_Call(Stats_EventType::Complete, progressionName());
  setActive(completeScreen, true);

  // Without a wallet nothing was paid and the labels keep their scene text; the level still counts.
  if (paidReward_) {
    if (levelRewardText) levelRewardText->text = std::to_string(*paidReward_);
    if (totalCoinsEarned) totalCoinsEarned->text = std::to_string(totalCoins);
    startRoutine(delayedTotalCoinAdder());
  }
  // Levels are counted from 0 inside, so the log gets one more: index 0 is reported as 1.
  if (ads()) ads()->RecordEventLogs("Level Status", "Level Complete", selectedLevel + 1);
}

void GameplayScript_Handler::payCompletedLevel() {
  const int stored = prefs().getInt(PrefKeys::SelectedLevel, 0);
  const int unlocked = prefs().getInt(PrefKeys::TotalLevelsUnlocked, 0);
  // Only finishing the newest unlocked level opens another. With ten levels, finishing 4 while 4
  // is the newest unlocks 5, replaying 2 unlocks nothing, and 9 is the last.
  if (stored == unlocked && unlocked < static_cast<int>(Levels.size()) - 1) {
    prefs().setInt(PrefKeys::TotalLevelsUnlocked, unlocked + 1);
    unlockedLevel = prefs().getInt(PrefKeys::TotalLevelsUnlocked, 0);
  }
  if (StoreScriptHandler* wallet = StoreScriptHandler::storeScript.get()) {
    const int reward = wallet->getRewardOfLevel(selectedLevel);
    // Added in 64 bits and then clamped: 2,147,483,600 plus 100 is stored as 2,147,483,647 and
    // does not wrap to a negative number.
    const int64_t sum = static_cast<int64_t>(wallet->getTotalEarnedCoins()) + reward;
    wallet->setTotalEarnedCoins(static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                                     std::numeric_limits<int32_t>::max())));
    paidReward_ = reward;
    // Read back from the wallet, so the panel counts up to what the wallet reports after the
    // payment.
    totalCoins = wallet->getTotalEarnedCoins();
  }
}

// Waits in real time, so the count runs at the same pace whatever the time scale. Time is slowed
// only once the count is done.
engine::Routine GameplayScript_Handler::delayedTotalCoinAdder() {
  const int64_t step = countUpStep(totalCoins);
  // 64-bit, so a total near the 32-bit maximum still ends the loop.
  int64_t value = 0;
  while (value <= totalCoins) {
    co_await engine::WaitRealtime(kCountUpStepSeconds);
    if (totalCoinsEarned) totalCoinsEarned->text = std::to_string(value);
    value += step;
  }
  // The steps rarely land on the total: 60 coins show 0, 25 and 50, and this line writes the 60.
  if (totalCoinsEarned) totalCoinsEarned->text = std::to_string(totalCoins);
  // A player who already left the panel keeps the full-speed time that next, restart or home set:
  // slowing it now would stretch their loading wait a hundredfold.
  if (!leavingLevel_) time().setTimeScale(kPanelTimeScale);
}

void GameplayScript_Handler::levelFailedDialoug() {
  state_ = LevelState::failed;
  if (sound()) {
    sound()->playWaterParticalSounds(0.0f);
    sound()->playLevelFailedSound();
  }
  if (StatsScript::instance) StatsScript::instance->Stats_Event_Call(Stats_EventType::Fail, progressionName());
  setActive(failedScreen, true);
  // There is no count-up on this panel, so time is slowed at once.
  time().setTimeScale(kPanelTimeScale);
  if (ads()) ads()->RecordEventLogs("Level Status", "Level Failed", selectedLevel + 1);
}

// Asks for the interstitial only if no pause, resume or earlier ending has done so.
void GameplayScript_Handler::showAds() {
  if (displayAdOnce) return;
  displayAdOnce = true;
  ShowInterstitial();
}

void GameplayScript_Handler::ShowInterstitial() {
  if (ads()) ads()->ShowInterstitialAd();
}

void GameplayScript_Handler::next() {
  // Set before anything else, so a coin count still running does not slow time again and the back
  // key is ignored.
  leavingLevel_ = true;
  playButtonSound();
  showAds();
  time().setTimeScale(1.0f);
  const int stored = prefs().getInt(PrefKeys::SelectedLevel, 0);
  if (stored < static_cast<int>(Levels.size()) - 1) {
    // The stored number is what moves the player on: the same scene is loaded again and Start
    // reads the new level from it. With ten levels, 8 goes to 9, while 9 goes home.
    prefs().setInt(PrefKeys::SelectedLevel, stored + 1);
    if (engine::Scene* active = scenes().activeScene()) scenes().load(active->name());
  } else {
    home();
  }
}

void GameplayScript_Handler::restartGame() {
  leavingLevel_ = true;
  showAds();
  playButtonSound();
  if (ads()) ads()->RecordEventLogs("Level Restarted: " + std::to_string(selectedLevel + 1));
  // LoadScene restores full speed itself before it waits, so none is set here.
  startRoutine(LoadScene(SceneToLoad::Gameplay));
}

void GameplayScript_Handler::home() {
  leavingLevel_ = true;
  showAds();
  playButtonSound();
  time().setTimeScale(1.0f);
  startRoutine(LoadScene(SceneToLoad::MainMenu));
}

void GameplayScript_Handler::ShowRateUsPanel() { setActive(rateUsPopup, true); }

void GameplayScript_Handler::RateUs() {
  playButtonSound();
  engine::Services& s = services();
  // Both services are needed: the platform supplies the app's identifier that completes the page
  // address, and the opener shows it.
  if (!s.urlOpener || !s.platform) return;
  s.urlOpener->open(storePagePrefix + s.platform->appIdentifier());
}

void GameplayScript_Handler::NoRating() {
  setActive(rateUsPopup, false);
  time().setTimeScale(1.0f);
}

// Not a coroutine itself: the review service is looked up as soon as this is called, and the
// routine handed back is the one runReviewFlow made.
engine::Routine GameplayScript_Handler::RequestReview() {
  _reviewManager = services().review.get();
  return runReviewFlow(_reviewManager, _playReviewInfo);
}
