#include "game/scenes/GameplayHud.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/FireButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/level/GameplayScript_Handler.h"
#include "game/level/LevelModel_Handler.h"
#include "game/scenes/LinkToast.h"
#include "game/scenes/RewardedButtons.h"
#include "game/scenes/SpriteNames.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"

namespace {

const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kTimerPlate{0.04f, 0.05f, 0.08f, 0.92f};
// Opaque: a card over another card (the objective under the tip) must not let its text show through.
const glm::vec4 kCard{0.1f, 0.14f, 0.22f, 1.0f};
// Behind the end panels' cards: the level's HUD and yard must not read as part of the panel.
const glm::vec4 kEndBackdrop{0.04f, 0.06f, 0.1f, 1.0f};
// Behind the complete card the yard stays in sight, dimmed, with the clean vehicle the camera circles.
const glm::vec4 kCompleteBackdrop{0.02f, 0.03f, 0.06f, 0.45f};
// End panels draw above the HUD canvas (and take its taps) whatever the order of their building.
constexpr int kEndPanelsOrder = 10;
const glm::vec4 kGreen{0.2f, 0.68f, 0.32f, 1.0f};
const glm::vec4 kRed{0.8f, 0.25f, 0.22f, 1.0f};
const glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};

void buildControls(engine::Scene& scene, engine::GameObject& canvas, GameplayHud& hud) {
  engine::GameObject& stick = scene.createObject("Joystick", &canvas);
  stick.addComponent<engine::UiRect>().place({0.0f, 1.0f}, {60.0f, -60.0f}, {220.0f, 220.0f});
  stick.addComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.25f};
  auto& joystick = stick.addComponent<engine::Joystick>();
  engine::GameObject& knob = scene.createObject("JoystickKnob", &stick);
  auto& knobRect = knob.addComponent<engine::UiRect>();
  knobRect.place(kCentre, {0.0f, 0.0f}, {90.0f, 90.0f});
  knob.addComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.6f};
  joystick.handle = knobRect;
  placeOnCompact(stick, engine::Placement::fixed({0.0f, 1.0f}, {24.0f, -40.0f}, {200.0f, 200.0f}));
  stick.setActive(false);
  hud.joystick = stick;

  engine::GameObject& fire = scene.createObject("FireButton", &canvas);
  fire.addComponent<engine::UiRect>().place({1.0f, 1.0f}, {-70.0f, -70.0f}, {170.0f, 170.0f});
  fire.addComponent<engine::Image>().color = {0.2f, 0.6f, 1.0f, 0.8f};
  fire.addComponent<engine::FireButton>();
  makeText(scene, fire, "FireButtonLabel", "FIRE", kCentre, {0.0f, 0.0f}, {170.0f, 60.0f}, 30.0f);
  placeOnCompact(fire, engine::Placement::fixed({1.0f, 1.0f}, {-24.0f, -40.0f}, {170.0f, 170.0f}));
  fire.setActive(false);
  hud.fireButton = fire;
}

void buildHudButtons(engine::Scene& scene, engine::GameObject& canvas, GameplayScript_Handler& controller,
                     GameplayHud& hud) {
  auto& pause = makeButton(scene, canvas, UiNames::PauseButton, "II", {1.0f, 0.0f}, {-30.0f, 30.0f}, {80.0f, 80.0f});
  bindOperation(pause, controller, "pauseGameDialoug");
  auto& info = makeButton(scene, canvas, "InfoButton", "?", {1.0f, 0.0f}, {-130.0f, 30.0f}, {80.0f, 80.0f});
  bindOperation(info, controller, "infoDialoug");
  hud.gpButtons = {engine::Ref<engine::GameObject>(pause.gameObject()),
                   engine::Ref<engine::GameObject>(info.gameObject())};

  // Beside the help button, clear of the vehicles' progress bars on the left.
  // A near-black plate and a dark rim round the figures: the last ten seconds' red must read on it as
  // well as the white before them, over any yard.
  engine::Image& timerBox =
      makeBox(scene, canvas, UiNames::TimerObj, {1.0f, 0.0f}, {-240.0f, 30.0f}, {280.0f, 64.0f}, kTimerPlate);
  hud.timerObj = timerBox.gameObject();
  // Upright, a narrower plate keeps the row of timer, help and pause on the screen.
  placeOnCompact(timerBox.gameObject(), engine::Placement::fixed({1.0f, 0.0f}, {-226.0f, 30.0f}, {200.0f, 64.0f}));
  engine::Text& timerText = makeText(scene, timerBox.gameObject(), "TimerText", "", kCentre, {0.0f, 0.0f},
                                     {280.0f, 64.0f}, 36.0f);
  timerText.gameObject().getComponent<engine::UiRect>()->stretch();
  timerText.bold = true;
  timerText.outline = 2.0f;
  timerText.outlineColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  hud.timerText = timerText;

  engine::GameObject& groups = scene.createObject("LevelHud", &canvas);
  auto& groupsRect = groups.addComponent<engine::UiRect>();
  groupsRect.stretch();
  // Upright, the bars stack under the row of buttons, as wide as the screen lets them be.
  groupsRect.shrinkToFit = true;
  placeOnCompact(groups, engine::Placement::fixed({0.0f, 0.0f}, {0.0f, 116.0f}, {640.0f, 700.0f}));
  hud.levelGroups = groups;

  // Above the fire button's corner, so the two never share a spot.
  auto& skip = makeButton(scene, canvas, UiNames::SkipButton, "Skip", {1.0f, 1.0f}, {-40.0f, -280.0f}, {180.0f, 70.0f});
  // Left of the fire button where the screen is low, above it where it is narrow.
  placeOnCompact(skip.gameObject(), engine::Placement::fixed({1.0f, 1.0f}, {-24.0f, -230.0f}, {180.0f, 70.0f}),
                 engine::Placement::fixed({1.0f, 1.0f}, {-260.0f, -70.0f}, {180.0f, 70.0f}));
  // The skip ends the cut scene of whichever level is playing.
  skip.onClick.setOwnerName(UiNames::SkipButton);
  skip.onClick.addSceneListener([gp = engine::Ref<GameplayScript_Handler>(controller)] {
    if (gp && gp->currentLevelModel) gp->currentLevelModel->callOperation("skipCutSceneHandler");
  });
  skip.gameObject().setActive(false);
  hud.skipButton = skip.gameObject();
}

const glm::vec2 kCardSize{640.0f, 440.0f};
// Upright, a card shrinks to the screen's width: its one button is taller so it stays a finger high.
const engine::Placement kNarrowCardButton = engine::Placement::fixed({0.5f, 1.0f}, {0.0f, -24.0f}, {260.0f, 92.0f});
// The complete card is taller: the doubled-reward video sits between the coin lines and Next.
const glm::vec2 kCompleteCardSize{640.0f, 560.0f};
const glm::vec2 kPauseCardSize{560.0f, 300.0f};

// Upright, a card is a narrow column: its title across the top, then each of its buttons on a row of its
// own from `buttonsTop` down, so none has to shrink below a finger.
void stackOnCompact(engine::GameObject& card, const std::string& name, float buttonsTop,
                    std::initializer_list<const char*> buttons) {
  float y = buttonsTop;
  for (const char* button : buttons) {
    if (engine::GameObject* o = card.findChild(button)) {
      placeOnCompact(*o, engine::Placement::fixed({0.5f, 0.0f}, {0.0f, y}, {300.0f, 76.0f}));
    }
    y += 88.0f;
  }
  placeOnCompact(card, engine::Placement::fixed(kCentre, {0.0f, 0.0f}, {470.0f, y}));
  if (engine::GameObject* ribbon = card.findChild(name + "Title")) {
    placeOnCompact(*ribbon, engine::Placement{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {-40.0f, 68.0f}});
  }
}

// Upright, the complete card's two lines of coins keep inside its narrower column.
void narrowCoinLines(engine::GameObject& card) {
  const std::pair<const char*, glm::vec2> lines[] = {{"RewardCaption", {-100.0f, 130.0f}},
                                                     {UiNames::LevelRewardText, {100.0f, 130.0f}},
                                                     {"TotalCaption", {-100.0f, 200.0f}},
                                                     {UiNames::TotalCoinsText, {100.0f, 200.0f}}};
  for (const auto& [name, at] : lines) {
    if (engine::GameObject* o = card.findChild(name)) {
      placeOnCompact(*o, engine::Placement::fixed({0.5f, 0.0f}, at, {200.0f, 50.0f}));
    }
  }
}

engine::GameObject& card(engine::Scene& scene, engine::GameObject& panel, const std::string& name,
                         const std::string& title, glm::vec4 titleColour, glm::vec2 size = kCardSize) {
  engine::Image& box = makeBox(scene, panel, name + "Card", kCentre, {0.0f, 0.0f}, size, kCard);
  keepWhole(box.gameObject());
  makeTitle(scene, box.gameObject(), name + "Title", title, 24.0f, size.x - 40.0f).color = titleColour;
  return box.gameObject();
}

void buildEndPanels(engine::Scene& scene, engine::GameObject& canvas, GameplayScript_Handler& controller,
                    const GameContent& content, GameplayHud& hud) {
  engine::GameObject& complete = makePanel(scene, canvas, UiNames::completeScreen, kCompleteBackdrop, false);
  raiseAbove(complete, kEndPanelsOrder);
  engine::GameObject& c = card(scene, complete, "Complete", "Level Complete!", kGold, kCompleteCardSize);
  // On the right, leaving the left of the picture to the clean vehicle.
  c.getComponent<engine::UiRect>()->place({1.0f, 0.5f}, {-50.0f, 0.0f}, kCompleteCardSize);
  placeOnCompact(c, engine::Placement::fixed(kCentre, {0.0f, 0.0f}, kCompleteCardSize));
  makeText(scene, c, "RewardCaption", "Reward", {0.5f, 0.0f}, {-120.0f, 130.0f}, {240.0f, 50.0f});
  hud.levelRewardText = makeText(scene, c, UiNames::LevelRewardText, "0", {0.5f, 0.0f}, {120.0f, 130.0f}, {240.0f, 50.0f},
                                 36.0f, kGold);
  makeText(scene, c, "TotalCaption", "Coins", {0.5f, 0.0f}, {-120.0f, 200.0f}, {240.0f, 50.0f});
  hud.totalCoinsText = makeText(scene, c, UiNames::TotalCoinsText, "0", {0.5f, 0.0f}, {120.0f, 200.0f}, {240.0f, 50.0f},
                                36.0f, kGold);
  // A coin beside each amount, left of its centred figures.
  for (const float y : {137.0f, 207.0f}) {
    makeBox(scene, c, y < 150.0f ? "RewardCoin" : "TotalCoin", {0.5f, 0.0f}, {40.0f, y}, {36.0f, 36.0f}, kGold).sprite =
        SpriteNames::Coin;
  }
  buildDoubleRewardButton(scene, c, content, {0.5f, 0.0f}, {0.0f, 280.0f});
  bindOperation(makeButton(scene, c, UiNames::NextButton, "Next", {0.5f, 1.0f}, {0.0f, -114.0f}, {260.0f, 70.0f}, kGreen),
                controller, "next");
  bindOperation(makeButton(scene, c, UiNames::HomeButton, "Home", {0.0f, 1.0f}, {30.0f, -25.0f}, {180.0f, 72.0f}),
                controller, "home");
  bindOperation(makeButton(scene, c, "RestartButton", "Restart", {1.0f, 1.0f}, {-30.0f, -25.0f}, {180.0f, 72.0f}),
                controller, "restartGame");
  bindOperation(makeButton(scene, c, "RateUsButton", "Rate us", {0.5f, 1.0f}, {0.0f, -25.0f}, {180.0f, 72.0f}),
                controller, "ShowRateUsPanel");
  narrowCoinLines(c);
  stackOnCompact(c, "Complete", 280.0f,
                 {UiNames::DoubleRewardButton, UiNames::NextButton, UiNames::HomeButton, "RateUsButton", "RestartButton"});
  // Low, the video and Next share a row and the card is narrower, so it fits the screen without shrinking
  // and leaves the clean vehicle in sight.
  const std::pair<engine::GameObject*, engine::Placement> lowPlaces[] = {
      {&c, engine::Placement::fixed({1.0f, 0.5f}, {-24.0f, 0.0f}, {560.0f, 470.0f})},
      {c.findChild("CompleteTitle"), engine::Placement{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {-40.0f, 68.0f}}},
      {c.findChild(UiNames::DoubleRewardButton), engine::Placement::fixed({0.5f, 0.0f}, {-128.0f, 280.0f}, {240.0f, 76.0f})},
      {c.findChild(UiNames::NextButton), engine::Placement::fixed({0.5f, 0.0f}, {128.0f, 280.0f}, {240.0f, 76.0f})},
      {c.findChild(UiNames::HomeButton), engine::Placement::fixed({0.0f, 1.0f}, {20.0f, -25.0f}, {160.0f, 72.0f})},
      {c.findChild("RateUsButton"), engine::Placement::fixed({0.5f, 1.0f}, {0.0f, -25.0f}, {160.0f, 72.0f})},
      {c.findChild("RestartButton"), engine::Placement::fixed({1.0f, 1.0f}, {-20.0f, -25.0f}, {160.0f, 72.0f})}};
  for (const auto& [object, place] : lowPlaces) {
    if (auto* compact = object ? object->getComponent<engine::CompactPlacement>() : nullptr) compact->low = place;
  }
  hud.completePanel = complete;

  engine::GameObject& failed = makePanel(scene, canvas, UiNames::failedScreen, kEndBackdrop, false);
  raiseAbove(failed, kEndPanelsOrder);
  // Taller than the others: each vehicle's progress sits between the revive caption and its button.
  engine::GameObject& f = card(scene, failed, "Failed", "Time's up!", kRed, {640.0f, 540.0f});
  makeText(scene, f, "ReviveCaption", "Watch a video for 30 more seconds", {0.5f, 0.0f}, {0.0f, 130.0f},
           {600.0f, 50.0f});
  // The revive comes only from a watched video: the button asks for one, replay() does the rest.
  bindOperation(makeButton(scene, f, UiNames::ReviveButton, "Revive", {0.5f, 1.0f}, {0.0f, -114.0f}, {260.0f, 70.0f},
                           kGreen),
                controller, "showDebug");
  bindOperation(makeButton(scene, f, UiNames::HomeButton, "Home", {0.0f, 1.0f}, {30.0f, -25.0f}, {180.0f, 72.0f}),
                controller, "home");
  bindOperation(makeButton(scene, f, "RestartButton", "Restart", {1.0f, 1.0f}, {-30.0f, -25.0f}, {180.0f, 72.0f}),
                controller, "restartGame");
  if (engine::GameObject* caption = f.findChild("ReviveCaption")) {
    placeOnCompact(*caption, engine::Placement::fixed({0.5f, 0.0f}, {0.0f, 130.0f}, {440.0f, 50.0f}));
  }
  stackOnCompact(f, "Failed", 310.0f, {UiNames::ReviveButton, UiNames::HomeButton, "RestartButton"});
  hud.failedPanel = failed;

  engine::GameObject& rate = makePanel(scene, canvas, "RateUsPopup", kDim, false);
  raiseAbove(rate, kEndPanelsOrder + 1);
  engine::GameObject& r = card(scene, rate, "RateUs", "Enjoying washday?", kGold);
  auto& rateButton =
      makeButton(scene, r, "RateButton", "Rate", {0.5f, 1.0f}, {-140.0f, -40.0f}, {220.0f, 70.0f}, kGreen);
  bindOperation(rateButton, controller, "RateUs");
  // Under the rate-us card.
  buildLinkToast(scene, {0.5f, 1.0f}, {0.0f, -60.0f}).watch(rateButton, "the rating page");
  bindOperation(makeButton(scene, r, "NoThanksButton", "No thanks", {0.5f, 1.0f}, {140.0f, -40.0f}, {220.0f, 70.0f}),
                controller, "NoRating");
  stackOnCompact(r, "RateUs", 112.0f, {"RateButton", "NoThanksButton"});
  hud.rateUsPopup = rate;
}

void buildDialogs(engine::Scene& scene, engine::GameObject& canvas, GameplayScript_Handler& controller,
                  GameplayHud& hud) {
  engine::GameObject& objective = makePanel(scene, canvas, "ObjectivePanel", kDim, true);
  engine::GameObject& o = card(scene, objective, "Objective", "Objective", kGold);
  // Starts empty: the level's name is typed into it, under the title.
  hud.objectiveStoryText =
      makeText(scene, o, "ObjectiveStoryText", "", kCentre, {0.0f, -100.0f}, {580.0f, 40.0f}, 24.0f,
               glm::vec4(0.75f, 0.8f, 0.9f, 1.0f));
  hud.objectiveText = makeText(scene, o, "ObjectiveText", "", kCentre, {0.0f, 0.0f}, {580.0f, 120.0f}, 32.0f);
  // OkButtonClick is bound by the builder once the panel's script exists.
  auto& ok = makeButton(scene, o, UiNames::OkButton, "OK", {0.5f, 1.0f}, {0.0f, -30.0f}, {220.0f, 70.0f}, kGreen);
  placeOnCompact(ok.gameObject(), kNarrowCardButton);
  hud.objectivePanel = objective;

  engine::GameObject& dialog = makePanel(scene, canvas, "ObjDialog", kDim, false);
  engine::GameObject& d = card(scene, dialog, "ObjDialog", "Tip", kGold);
  hud.objDialogText = makeText(scene, d, "ObjDialogText", "", kCentre, {0.0f, -10.0f}, {580.0f, 200.0f}, 30.0f);
  auto& gotIt = makeButton(scene, d, UiNames::ObjOkButton, "Got it", {0.5f, 1.0f}, {0.0f, -30.0f}, {220.0f, 70.0f}, kGreen);
  placeOnCompact(gotIt.gameObject(), kNarrowCardButton);
  bindOperation(gotIt, controller, "OkB");
  hud.objDialog = dialog;

  engine::GameObject& pause = makePanel(scene, canvas, "PausePanel", kDim, false);
  raiseAbove(pause, kEndPanelsOrder);
  // Three buttons under the title: a card no bigger than they need.
  engine::GameObject& p = card(scene, pause, "Pause", "Paused", kGold, kPauseCardSize);
  bindOperation(makeButton(scene, p, UiNames::ResumeButton, "Resume", {0.5f, 1.0f}, {0.0f, -114.0f}, {260.0f, 70.0f},
                           kGreen),
                controller, "resumeGameplay");
  bindOperation(makeButton(scene, p, UiNames::HomeButton, "Home", {0.0f, 1.0f}, {30.0f, -25.0f}, {180.0f, 72.0f}),
                controller, "home");
  bindOperation(makeButton(scene, p, "RestartButton", "Restart", {1.0f, 1.0f}, {-30.0f, -25.0f}, {180.0f, 72.0f}),
                controller, "restartGame");
  stackOnCompact(p, "Pause", 112.0f, {UiNames::ResumeButton, UiNames::HomeButton, "RestartButton"});
  hud.pausePanel = pause;
}

}  // namespace

// The canvas comes first because the other steps parent their objects to it. The scene builder
// calls this before it fills in the controller's fields, so nothing here may read them; the code
// only binds to the controller. The returned struct holds references, and the objects themselves
// stay in the scene.
GameplayHud buildGameplayHud(engine::Scene& scene, GameplayScript_Handler& controller, const GameContent& content) {
  GameplayHud hud;
  engine::GameObject& canvas = makeCanvas(scene, "HUD");
  hud.canvas = canvas;
  buildControls(scene, canvas, hud);
  buildHudButtons(scene, canvas, controller, hud);
  buildEndPanels(scene, canvas, controller, content, hud);
  buildDialogs(scene, canvas, controller, hud);
  return hud;
}

// Needs a hud from buildGameplayHud, whose levelGroups becomes the parent. Level index 2 gives
// "Level2Hud". The groups all cover the same area and draw their bars in the same corner, so they
// are meant to be shown one at a time.
engine::GameObject& buildLevelHudGroup(engine::Scene& scene, const GameplayHud& hud, int levelIndex) {
  engine::GameObject& group = scene.createObject("Level" + std::to_string(levelIndex) + "Hud", hud.levelGroups.get());
  group.addComponent<engine::UiRect>().stretch();
  group.setActive(false);
  return group;
}
