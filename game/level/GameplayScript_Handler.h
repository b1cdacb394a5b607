#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/services/ReviewService.h"

namespace engine {
class Text;
}  // namespace engine

class LevelModel_Handler;
class ParentObjectController;

// Which scene LoadScene loads.
enum class SceneToLoad { MainMenu = 0, Gameplay = 1 };

// Runs one level of play in the gameplay scene: start-up from the stored choices, the HUD, pause and
// resume, the objective dialog, revive, the level end and its panels, scene loading, the review request.
class GameplayScript_Handler : public engine::Script {
 public:
  // Where a level stands within one load of the scene.
  enum class LevelState { playing, ending, complete, failed };

  GameplayScript_Handler();

  // The live controller; null when none is loaded.
  static engine::Ref<GameplayScript_Handler> instance;

  // Scene-set references and settings.
  engine::Ref<engine::GameObject> Player_Controller;
  engine::Ref<engine::GameObject> joystick;
  engine::Ref<engine::GameObject> FireButton;
  std::vector<engine::Ref<engine::GameObject>> Guns;
  engine::Ref<engine::GameObject> objDialoug;
  engine::Ref<engine::Text> objText;
  std::vector<engine::Ref<engine::GameObject>> gpButtons;
  // Usually 1.5 s of game time.
  float loadingScreenDisplayTime = 0.0f;
  engine::Ref<engine::GameObject> pauseScreen;
  engine::Ref<engine::GameObject> failedScreen;
  engine::Ref<engine::GameObject> completeScreen;
  engine::Ref<engine::Text> levelRewardText;
  engine::Ref<engine::GameObject> rateUsPopup;
  std::vector<engine::Ref<engine::GameObject>> Levels;
  bool canRunLevel = false;
  engine::Ref<engine::GameObject> skipCutScene;
  engine::Ref<engine::Text> totalCoinsEarned;
  engine::Ref<engine::GameObject> timerObj;
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::GameObject> env;
  // The level's objective panel (its OK hands the controls over); the countdown waits while it is up.
  engine::Ref<engine::GameObject> objectivePanel;
  // Address of the store's app page without the app identifier.
  std::string storePagePrefix;

  // Code-set state.
  bool displayAdOnce = false;
  bool primaryObjectives = false;
  int selectedLevel = 0;
  int unlockedLevel = 0;
  int currentLevel = 0;
  engine::Ref<LevelModel_Handler> currentLevelModel;
  int totalCoins = 0;
  bool isCalledOnce = false;
  engine::ReviewService* _reviewManager = nullptr;
  std::optional<engine::ReviewToken> _playReviewInfo;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  // Sets the joystick and the fire button active or inactive.
  void EnableJoystick(bool val);
  // Deactivates every HUD button, first to last.
  void hideButtons();
  // Activates every HUD button, first to last.
  void showButtons();
  // Exactly the gun of the stored "currentSelectedPlayer" is active; an index past the guns leaves all off.
  void CheckForCurrentSelectedGun();
  // Activates level lvlNum, deactivates the others and sets the level up (nothing when canRunLevel).
  void LoadLevel(int lvlNum);
  LevelModel_Handler* returnLevelModelHandler();
  // Opens the pause panel at time scale 0.01.
  void pauseGameDialoug();
  // Closes the pause panel at time scale 1.
  void resumeGameplay();
  void playButtonSound();
  // Click, then marks the current cut scene as skipped.
  void skipButtonPressed();
  // Asks for a rewarded video, then time scale 1.
  void showDebug();
  // Waits loadingScreenDisplayTime of game time, then loads the gameplay scene again or the main menu.
  engine::Routine LoadScene(SceneToLoad sceneToLoad);
  // Level intro: the cut scene, or the primary objective. Started once after the level is loaded.
  engine::Routine loadingScreenHandler();

  // Shows the primary objective in the controller's dialog at time scale 0, once per load.
  void ObjectiveDialoug();
  // Shows any text in the controller's dialog at time scale 0.
  void ObjectiveDialoug(std::string _info);
  // Shows the primary objective again at time scale 0.
  void infoDialoug();
  // Closes the controller's dialog and resumes at time scale 1.
  void OkB();

  // Time-limited levels: asks for a rewarded video; a watched one revives the countdown, shows the HUD
  // timer and lets the new countdown end the level again.
  void displayTimerScript();
  // Asks for a rewarded video; a watched one runs replay.
  void rewardedTimer();
  // After a watched rewarded video: back into a failed level with a revived countdown. Acts only on the
  // failed panel.
  void replay();

  // Reports the level complete (true) or failed (false); the first report of a load decides.
  void levelFail_CompleteStatusEvent(bool temp);
  // Level-end routine: hides the HUD, waits 2 s of game time, then opens the complete or failed panel.
  // A report after the outcome is decided (until a revive) does nothing.
  engine::Routine levelFail_CompleteStatus(bool temp);
  // Counts the wallet total up on the complete panel, 25 coins per 0.01 s of real time, then slows time to
  // 0.01 unless the player has already left the panel.
  engine::Routine delayedTotalCoinAdder();
  // Requests one interstitial per load of the scene.
  void showAds();
  void ShowInterstitial();
  // Next level at once (home after the last level).
  void next();
  // Reloads the level after loadingScreenDisplayTime.
  void restartGame();
  // Back to the main menu after loadingScreenDisplayTime.
  void home();
  void ShowRateUsPanel();
  // Opens the store page of the app; the prompt stays open.
  void RateUs();
  // Closes the rating prompt at time scale 1.
  void NoRating();
  // Asks the platform's review service for its rating dialog.
  engine::Routine RequestReview();

  // HUD buttons, joystick and fire button back to the player, unless a cut scene still runs or the
  // objective panel is still up (whoever ends the last of them calls this again).
  void handControlsBack();
  // True while the player can play: no cut scene runs, neither the objective panel nor the controller's
  // dialog is up, and the level is not being left. The countdown counts only then.
  bool playerHasControls() const;
  bool cutSceneRunning() const;

  // The outcome decided by the first end report since the load or the last revive.
  std::optional<bool> decidedOutcome() const { return latchedOutcome_; }
  LevelState levelState() const { return state_; }

 private:
  // A washable object is clean this frame: a lone one turns the stream off and ends the level, one of
  // several asks the multi-vehicle check.
  void vehicleCleanThisFrame(ParentObjectController& vehicle);
  void levelCompleteDialoug();
  // The unlock and the reward of a completed level, written as its outcome is decided so that a quit
  // during the wait before the panel keeps them; the panel shows what was paid.
  void payCompletedLevel();
  void levelFailedDialoug();
  // LoadScene by the number of a SceneToLoad, for the operation table.
  engine::Routine loadSceneNumbered(int sceneToLoad);
  void objectiveDialougText(std::string info) { ObjectiveDialoug(std::move(info)); }
  std::string progressionName() const;
  void withdrawTimerVideo();
  void reviveWithTimerShown();
  // The back key: one step back from the screen on top; says which.
  const char* backStep();

  std::optional<bool> latchedOutcome_;
  // What payCompletedLevel paid (unset until then, and without a wallet).
  std::optional<int> paidReward_;
  LevelState state_ = LevelState::playing;
  bool introStarted_ = false;
  // next, restart or home was pressed: the scene is on its way out.
  bool leavingLevel_ = false;
};
