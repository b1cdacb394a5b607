#include "game/scenes/FortuneWheelBuilder.h"

#include <cmath>
#include <algorithm>
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/rewards/RewardHelper.h"
#include "game/rewards/TimerForSpin.h"
#include "game/rewards/WheelSectorLabels.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/SpriteNames.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"

namespace {

using namespace menu_style;

constexpr int kSectors = 8;
constexpr float kDiscSize = 380.0f;
const glm::vec2 kDiscCentre{-220.0f, 20.0f};
const glm::vec2 kSideColumn{300.0f, 0.0f};
// Upright the disc sits higher and the side column goes under it; low, the column is narrower.
const glm::vec2 kNarrowDiscCentre{0.0f, -150.0f};
constexpr float kNarrowColumnTop = 230.0f;
const glm::vec2 kLowSideColumn{260.0f, 0.0f};
constexpr float kLowColumnWidth = 320.0f;

void columnOnCompact(engine::GameObject& o, float y, glm::vec2 size) {
  placeOnCompact(o, engine::Placement::fixed(kCentre, {0.0f, kNarrowColumnTop + y}, size),
                 engine::Placement::fixed(kCentre, kLowSideColumn + glm::vec2(0.0f, y),
                                          {std::min(size.x, kLowColumnWidth), size.y}));
}

void hideOnClick(engine::Button& button, engine::GameObject& target) {
  engine::Ref<engine::GameObject> ref(target);
  button.onClick.setOwnerName(button.gameObject().name());
  button.onClick.addSceneListener([ref] {
    if (ref) ref->setActive(false);
  });
}

std::string prizeLabel(const GameContent& content, int index) {
  if (index == 0) return "Spin";
  const auto& prizes = content.wheel.coinRewards;
  return index < static_cast<int>(prizes.size()) ? std::to_string(prizes[static_cast<std::size_t>(index)]) : "?";
}

glm::vec4 sectorColour(const GameContent& content, int index) {
  const auto& colours = content.wheel.sectorColours;
  if (index < static_cast<int>(colours.size())) return colours[static_cast<std::size_t>(index)];
  return index % 2 == 0 ? kGold : kRed;
}

// The disc with one label per prize. Turning the disc by +45*p degrees brings prize p under the pointer at
// the top, so label p sits 45*p degrees clockwise of the top.
engine::GameObject& buildDisc(engine::Scene& scene, engine::GameObject& panel, const GameContent& content) {
  engine::Image& disc = makeBox(scene, panel, "WheelDisc", kCentre, kDiscCentre, {kDiscSize, kDiscSize},
                                glm::vec4(0.22f, 0.5f, 0.9f, 1.0f));
  disc.sprite = SpriteNames::Wheel;
  placeOnCompact(disc.gameObject(), engine::Placement::fixed(kCentre, kNarrowDiscCentre, {kDiscSize, kDiscSize}));
  disc.preserveAspect = true;
  const float radius = kDiscSize * 0.36f;
  auto& labels = disc.gameObject().addComponent<WheelSectorLabels>();
  labels.radius = radius;
  for (int p = 0; p < kSectors; ++p) {
    const float angle = glm::radians(45.0f * static_cast<float>(p));
    const glm::vec2 at{radius * std::sin(angle), -radius * std::cos(angle)};
    // The disc paints the sector in its colour; the label sits on a light pill of that colour.
    const glm::vec4 pill(glm::mix(glm::vec3(sectorColour(content, p)), glm::vec3(1.0f), 0.45f), 1.0f);
    engine::Image& sector =
        makeBox(scene, disc.gameObject(), "WheelSector" + std::to_string(p), kCentre, at, {92.0f, 52.0f}, pill);
    makeText(scene, sector.gameObject(), "WheelSectorText" + std::to_string(p), prizeLabel(content, p), kCentre,
             {0.0f, 0.0f}, {92.0f, 52.0f}, 24.0f, glm::vec4(0.05f, 0.05f, 0.08f, 1.0f));
    labels.sectors.push_back(sector.gameObject());
  }
  engine::Image& pointer = makeBox(scene, panel, "WheelPointer", kCentre,
                                   kDiscCentre + glm::vec2(0.0f, -kDiscSize * 0.5f - 6.0f), {40.0f, 44.0f}, glm::vec4(1.0f));
  pointer.sprite = SpriteNames::Pointer;
  placeOnCompact(pointer.gameObject(), engine::Placement::fixed(kCentre, kNarrowDiscCentre + glm::vec2(0.0f, -kDiscSize * 0.5f - 6.0f),
                                                                {40.0f, 44.0f}));
  return disc.gameObject();
}

engine::Text& sideText(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                       const std::string& text, float y, float size = 28.0f, glm::vec4 colour = glm::vec4(1.0f)) {
  engine::Text& line = makeText(scene, parent, name, text, kCentre, kSideColumn + glm::vec2(0.0f, y), {460.0f, 50.0f}, size, colour);
  columnOnCompact(line.gameObject(), y, {460.0f, 50.0f});
  return line;
}

}  // namespace

engine::GameObject& buildFortuneWheel(engine::Scene& scene, engine::GameObject& menuCanvas, const GameContent& content) {
  // Nearly opaque: the menu's title and buttons would read through a lighter dim.
  engine::GameObject& panel = makePanel(scene, menuCanvas, UiNames::FortuneWheelPanel, glm::vec4(0.03f, 0.06f, 0.12f, 0.95f),
                                        false);
  makeTitle(scene, panel, "WheelTitle", "Fortune Wheel");
  engine::GameObject& disc = buildDisc(scene, panel, content);

  engine::Button& spin = makeButton(scene, panel, UiNames::SpinButton, "SPIN", kCentre, kSideColumn + glm::vec2(0.0f, 120.0f),
                                    {240.0f, 80.0f}, kGreen);
  columnOnCompact(spin.gameObject(), 120.0f, {240.0f, 80.0f});
  // Where every other screen has its Back, clear of the coin balance at the top right.
  engine::Button& close = makeButton(scene, panel, UiNames::CloseWheelButton, "Close", kBottomLeft, {30.0f, -30.0f},
                                     {180.0f, 72.0f}, kRed);
  hideOnClick(close, panel);

  // Free-spin widgets: a countdown while the spin is locked, an invitation once it is free. The timer
  // drives both countdown texts; the screen shows the time once, as the big figure under its caption,
  // so the full line stays active (it gates the countdown) but is not drawn.
  engine::Text& timerLine = sideText(scene, panel, UiNames::SpinTimerText, "Next Free Spin: 0:00:00", -150.0f);
  timerLine.setEnabled(false);
  engine::Text& countdown = sideText(scene, panel, "SpinTimerCountdown", "0:00:00", -100.0f, 40.0f, kGold);
  engine::Text& caption = makeText(scene, countdown.gameObject(), "SpinTimerCaption", "Next free spin in", kTop,
                                   {0.0f, -46.0f}, {460.0f, 40.0f}, 28.0f);
  placeOnCompact(caption.gameObject(), std::nullopt, engine::Placement::fixed(kTop, {0.0f, -46.0f}, {kLowColumnWidth, 40.0f}));
  engine::Text& freeLine = sideText(scene, panel, "FreeSpinText", "Free Spin Available!", -150.0f, 32.0f, kGold);
  engine::Text& freeHint = sideText(scene, panel, "FreeSpinHint", "Spin the wheel now", -100.0f);
  engine::Text& spinLater = sideText(scene, panel, "SpinLaterText", "Come back later for a free spin", -50.0f, 24.0f);
  engine::GameObject& claimLaterHint = scene.createObject("ClaimAfterSomeTime", &panel);
  (void)claimLaterHint;

  // The amount line and the parts shown once a spin has ended. The amount sits in the group a won
  // amount shows, so the "0" a spin starts with is never on screen by itself.
  engine::Text& claimLater = sideText(scene, panel, "WheelClaimLater", "Next spin after the cooldown", 220.0f, 24.0f);
  claimLater.gameObject().setActive(false);
  engine::GameObject& timeBox = scene.createObject("WheelTime", &panel);
  timeBox.addComponent<engine::UiRect>().stretch();
  engine::Text& coins = sideText(scene, timeBox, "WheelCoinsEarned", "0", 20.0f, 32.0f, kGold);
  engine::GameObject& claim = scene.createObject("WheelClaim", &panel);
  engine::GameObject& claim1 = scene.createObject("WheelClaim1", &panel);
  timeBox.setActive(false);
  claim1.setActive(false);

  // The congratulation screen over the wheel: the prize on a card, with a coin and its amount; its own
  // button closes it.
  engine::GameObject& congrats = makePanel(scene, panel, UiNames::WheelCongratsPanel, kDim, false);
  engine::GameObject& card =
      keepWhole(makeBox(scene, congrats, "WheelPrizeCard", kCentre, {0.0f, 0.0f}, {560.0f, 420.0f}, kCard).gameObject());
  makeTitle(scene, card, "WheelPrizeTitle", "You won!", 24.0f, 500.0f);
  makeBox(scene, card, "WheelPrizeCoin", kCentre, {0.0f, -50.0f}, {96.0f, 96.0f}, kGold).sprite = SpriteNames::Coin;
  engine::Text& won = makeText(scene, card, UiNames::WheelWonText, "", kCentre, {0.0f, 45.0f}, {520.0f, 60.0f}, 36.0f,
                               glm::vec4(1.0f));
  engine::Button& ok = makeButton(scene, card, UiNames::WheelCongratsOkButton, "OK", kBottom, {0.0f, -28.0f},
                                  {200.0f, 64.0f}, kGreen);
  hideOnClick(ok, congrats);

  auto& timer = panel.addComponent<TimerForSpin>();
  timer.spinItBtn = spin;
  timer.timerText = timerLine;
  timer.timerText1 = countdown;
  timer.timerText2 = freeLine;
  timer.timerText3 = freeHint;
  timer.SpinLater = spinLater;
  timer.claimAfterSOmeTime = claimLaterHint;
  timer.time = {content.freeSpin.hour, content.freeSpin.min, content.freeSpin.sec};

  auto& helper = panel.addComponent<RewardHelper>();
  helper.spinTimer = timer;
  helper.coinRewards = content.wheel.coinRewards;
  helper.congratsScreen = congrats;
  helper.wonText = won;

  auto& wheel = panel.addComponent<FortuneWheelManager>();
  wheel.Circle = disc;
  wheel.coinsEarned = coins;
  wheel.spinItBtn = spin;
  wheel.timerForSpin = timer;
  wheel.closeButton = close.gameObject();
  wheel.ClaimLater = claimLater.gameObject();
  wheel.time = timeBox;
  wheel.claim = claim;
  wheel.claim1 = claim1;
  // The one prize listener: each spin pays once.
  engine::Ref<RewardHelper> grant(helper);
  wheel.onRewardGiven.addSceneListener([grant](int index) {
    if (grant) grant->Reward(index);
  });
  bindOperation(spin, wheel, "TurnWheel");
  return panel;
}

engine::Button& buildFortuneWheelOpenButton(engine::Scene& scene, engine::GameObject& parent, engine::GameObject& panel,
                                            glm::vec2 anchor, glm::vec2 position) {
  engine::Button& open = makeButton(scene, parent, UiNames::FortuneWheelButton, "Lucky Wheel", anchor, position,
                                    {220.0f, 70.0f}, kGold);
  engine::Ref<engine::GameObject> ref(panel);
  open.onClick.setOwnerName(UiNames::FortuneWheelButton);
  open.onClick.addSceneListener([ref] {
    if (ref) ref->setActive(true);
  });
  return open;
}
