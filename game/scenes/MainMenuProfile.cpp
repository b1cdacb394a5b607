/*
 * Builds two parts of the main menu that start hidden, the name and avatar choice and the daily
 * reward with its week of prizes, and hands their widgets to the scripts that run them. Objects
 * are created first and then stored in fields of UserName, DailyRewardPanel and the menu
 * controller, while buttons reach the scripts through operations bound by name. Many boxes also
 * get a second placement for an upright screen. The lists of ticks, day cards and sprite names are
 * filled in loop order, so an entry's index tells which avatar or day it belongs to.
 */
#include "game/scenes/MainMenuProfile.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/HintInPlaceOf.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "game/frontend/ShownName.h"
#include "game/frontend/UserName.h"
#include "game/rewards/DailyRewardPanel.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/SpriteNames.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"

using namespace menu_style;

// An index outside the avatar list, negative or too large, gives an empty name instead of reading
// past the end.
std::string avatarSpriteName(const GameContent& content, int k) {
  const auto& avatars = content.avatars;
  if (k < 0 || k >= static_cast<int>(avatars.size())) return {};
  return SpriteNames::avatar(avatars[static_cast<std::size_t>(k)].name);
}

void buildProfilePopup(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                       const GameContent& content) {
  engine::GameObject& popup = makePanel(scene, canvas, UiNames::AvatarPopup, kDim, true);
  engine::GameObject& card =
      keepWhole(makeBox(scene, popup, "AvatarCard", kCentre, {0.0f, 0.0f}, {760.0f, 520.0f}, kCard).gameObject());
  // The returned text sits on a ribbon that is its parent, so moving the title means moving that
  // parent, as the block below does.
  engine::Text& title = makeTitle(scene, card, "AvatarTitle", "Who is washing today?", 24.0f, 610.0f);
  // A little left of the middle, clear of the close button in the corner.
  if (engine::GameObject* ribbon = title.gameObject().parent()) {
    ribbon->getComponent<engine::UiRect>()->anchoredPosition.x = -30.0f;
    // Upright, the title takes two lines across the card, under the close button.
    placeOnCompact(*ribbon, engine::Placement{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 94.0f}, {-40.0f, 110.0f}});
  }
  // Upright, a tall card: the faces in rows of three, each a finger wide and apart.
  placeOnCompact(card, engine::Placement::fixed(kCentre, {0.0f, 0.0f}, {470.0f, 800.0f}));

  engine::Image& fieldBox = makeBox(scene, card, UiNames::NameField, kTop, {0.0f, 110.0f}, {520.0f, 70.0f},
                                    glm::vec4(0.95f, 0.95f, 0.97f, 1.0f));
  // The box itself becomes the input field. Its typed text and its placeholder are two children of
  // the same size at the same spot, so the hint stands exactly where the name will appear.
  auto& field = fieldBox.gameObject().addComponent<engine::InputField>();
  field.characterLimit = kNameTypingLimit;
  field.textComponent = makeText(scene, fieldBox.gameObject(), "NameFieldText", "", kCentre, {0.0f, 0.0f},
                                 {500.0f, 60.0f}, 32.0f, glm::vec4(0.05f, 0.05f, 0.1f, 1.0f));
  field.placeholder = makeText(scene, fieldBox.gameObject(), UiNames::NameFieldHint, "Type your name", kCentre,
                               {0.0f, 0.0f}, {500.0f, 60.0f}, 30.0f, glm::vec4(0.45f, 0.45f, 0.5f, 1.0f));
  placeOnCompact(fieldBox.gameObject(), engine::Placement::fixed(kTop, {0.0f, 218.0f}, {430.0f, 70.0f}));
  // Both texts shrink with the box: 410 units wide inside the 430 of the upright field, where
  // their usual 500 would stick out on both sides.
  for (engine::Text* text : {field.textComponent.get(), field.placeholder.get()}) {
    if (text) placeOnCompact(text->gameObject(), engine::Placement::fixed(kCentre, {0.0f, 0.0f}, {410.0f, 60.0f}));
  }

  // The script sits on the popup itself and must exist before the loop below, which binds each
  // avatar button to it and fills its tick list.
  auto& user = popup.addComponent<UserName>();
  user.field = field;
  user.avatarPopup = popup;
  const int count = static_cast<int>(content.avatars.size());
  const float spacing = 118.0f;
  // Centres the row on the card whatever the count. Six avatars start at -0.5 * 118 * 5 = -295 and
  // end at +295; a single one lands on 0.
  const float first = -0.5f * spacing * static_cast<float>(count - 1);
  for (int k = 0; k < count; ++k) {
    const AvatarDef& def = content.avatars[static_cast<std::size_t>(k)];
    const float x = first + spacing * static_cast<float>(k);
    // The picture is the face, so the name goes under it rather than letters over it.
    auto& choice = makeButton(scene, card, "AvatarChoice" + std::to_string(k), "", kTop, {x, 230.0f},
                              {104.0f, 104.0f}, def.colour);
    choice.gameObject().getComponent<engine::Image>()->sprite = avatarSpriteName(content, k);
    // The name starts 10 units under the face: 230 + 104 + 10 = 344. It is as wide as the spacing,
    // so neighbouring names meet but don't overlap.
    engine::Text& name =
        makeText(scene, card, "AvatarName" + std::to_string(k), def.name, kTop, {x, 344.0f}, {spacing, 36.0f}, 22.0f);
    // Upright, k % 3 picks the column and k / 3 the row. Avatar 4 gets column 1 and row 1, so it
    // lands at {0, 498}. The 180 between rows holds the face, the name 114 below its top, and 30
    // units of air.
    const glm::vec2 narrowAt{140.0f * static_cast<float>(k % 3 - 1), 318.0f + 180.0f * static_cast<float>(k / 3)};
    placeOnCompact(choice.gameObject(), engine::Placement::fixed(kTop, narrowAt, {104.0f, 104.0f}));
    placeOnCompact(name.gameObject(), engine::Placement::fixed(kTop, narrowAt + glm::vec2(0.0f, 114.0f), {130.0f, 36.0f}));
    // The button passes its own k, the same number as the index at which its tick is added to
    // avatarTicks below. Both must keep the order of content.avatars.
    bindOperation(choice, user, "enableTicks", k);
    engine::Image& tick = makeBox(scene, choice.gameObject(), "AvatarTick" + std::to_string(k), kBottomRight,
                                  {6.0f, 6.0f}, {36.0f, 36.0f}, kGreen);
    tick.sprite = SpriteNames::Tick;
    // Each tick starts hidden, so no avatar looks chosen before the script marks one.
    tick.gameObject().setActive(false);
    user.avatarTicks.push_back(tick.gameObject());
  }
  // Where OK appears once a name is typed, a hint says so until then.
  engine::Text& hint = makeText(scene, card, "AvatarOkHint", "Type a name, then press OK", kBottom, {0.0f, -30.0f},
                                {520.0f, 70.0f}, 26.0f, glm::vec4(0.75f, 0.8f, 0.9f, 1.0f));
  auto& ok = makeButton(scene, card, UiNames::AvatarOkButton, "OK", kBottom, {0.0f, -30.0f}, {220.0f, 70.0f}, kGreen);
  user.okButton = ok.gameObject();
  hint.gameObject().addComponent<HintInPlaceOf>().standIn = ok.gameObject();
  auto& close = makeButton(scene, card, "AvatarCloseButton", "X", kTopRight, {-12.0f, 12.0f}, {70.0f, 70.0f}, kRed);
  // Closing without a name leaves the prompt for the next visit of the menu.
  close.onClick.setOwnerName("AvatarCloseButton");
  // The listener captures a Ref and tests it before use. A plain reference would dangle if the
  // popup were destroyed before the button's listener ran.
  close.onClick.addSceneListener([popup = engine::Ref<engine::GameObject>(popup)] {
    if (popup) popup->setActive(false);
  });

  popup.setActive(false);
  menu.avatarPopup = popup;
  // Entry k is the sprite of avatar k, in the same order as the buttons and ticks above.
  for (int k = 0; k < count; ++k) menu.avatarSprites.push_back(avatarSpriteName(content, k));
}

void buildDailyRewardPanel(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                           const GameContent& content) {
  // The script lives on this root, and only the window below it is hidden. Closing the window
  // therefore leaves the script's own object active.
  engine::GameObject& root = scene.createObject("DailyReward", &canvas);
  root.addComponent<engine::UiRect>().stretch();
  auto& panel = root.addComponent<DailyRewardPanel>();
  panel.prizes = content.dailyRewards.prizes;

  engine::GameObject& window = makePanel(scene, root, UiNames::DailyRewardWindow, kDim, true);
  engine::GameObject& card = keepWhole(
      makeBox(scene, window, "DailyRewardCard", kCentre, {0.0f, 0.0f}, {1040.0f, 520.0f}, kCard).gameObject());
  engine::Text& title = makeTitle(scene, card, "DailyRewardTitle", "Daily reward", 20.0f, 600.0f);
  // Upright, a tall card: the week in rows of three under a title as wide as the card.
  placeOnCompact(card, engine::Placement::fixed(kCentre, {0.0f, 0.0f}, {460.0f, 880.0f}));
  if (engine::GameObject* ribbon = title.gameObject().parent()) {
    // The ribbon is the card's width less 94, so 366 of 460, and sits 35 left of the middle. It
    // runs from 12 to 378, which is just where the close button begins (460 - 12 - 70).
    placeOnCompact(*ribbon, engine::Placement{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {-35.0f, 20.0f}, {-94.0f, 68.0f}});
  }
  const float spacing = 140.0f;
  // Days count from 1. With d - 4 as the factor the seven boxes are centred: day 1 at -420, day 4
  // at 0 and day 7 at 420.
  for (int d = 1; d <= DailyRewardPanel::kDays; ++d) {
    const std::string name = "DailyRewardDay" + std::to_string(d);
    engine::Image& dayBox = makeBox(scene, card, name, kTop, {spacing * (static_cast<float>(d) - 4.0f), 120.0f},
                                    {124.0f, 190.0f}, kGrey);
    // The seventh day alone in the middle of the last row.
    const int row = (d - 1) / 3, column = d == DailyRewardPanel::kDays ? 1 : (d - 1) % 3;
    // Day 5 has row 1 and column 1, so it goes to {0, 304}. Rows are 200 apart for boxes 190 high,
    // which leaves 10 between them.
    placeOnCompact(dayBox.gameObject(),
                   engine::Placement::fixed(kTop, {spacing * static_cast<float>(column - 1), 104.0f + 200.0f * static_cast<float>(row)},
                                            {124.0f, 190.0f}));
    dayBox.sprite = SpriteNames::daily(d);
    makeText(scene, dayBox.gameObject(), name + "Label", "Day " + std::to_string(d), kTop, {0.0f, 10.0f},
             {120.0f, 40.0f}, 26.0f);
    DailyRewardPanel::DayCard day;
    day.prizeText = makeText(scene, dayBox.gameObject(), name + "Prize", "", kCentre, {0.0f, 10.0f}, {120.0f, 50.0f},
                             34.0f, kGold);
    engine::Image& today = makeBox(scene, dayBox.gameObject(), name + "Today", kBottom, {0.0f, -8.0f},
                                   {100.0f, 10.0f}, kGold);
    day.todayMark = today.gameObject();
    // As large as the day box, and translucent, so the day's picture can still be made out under
    // the green.
    engine::Image& claimed = makeBox(scene, dayBox.gameObject(), name + "Claimed", kCentre, {0.0f, 0.0f},
                                     {124.0f, 190.0f}, glm::vec4(0.1f, 0.5f, 0.2f, 0.55f));
    day.claimedMark = claimed.gameObject();
    // push_back stores a copy, so the prize text and both marks have to be set before this line.
    // Day d ends up at index d - 1, here and in the menu's sprite list.
    panel.days.push_back(day);
    menu.dailyRewardSprites.push_back(SpriteNames::daily(d));
  }
  // Sits above the claim button, whose top is 36 + 70 = 106 units from the card's bottom, while
  // the timer's lower edge is at 120.
  panel.timerText = makeText(scene, card, UiNames::DailyRewardTimerText, "", kBottom, {0.0f, -120.0f}, {800.0f, 50.0f});
  placeOnCompact(panel.timerText->gameObject(), engine::Placement::fixed(kBottom, {0.0f, -120.0f}, {420.0f, 50.0f}));
  auto& claim = makeButton(scene, card, UiNames::ClaimDailyRewardButton, "Claim", kBottom, {0.0f, -36.0f}, {260.0f, 70.0f},
                           kGreen);
  bindOperation(claim, panel, "claim");
  panel.claimButton = claim;
  bindOperation(makeButton(scene, card, UiNames::CloseDailyRewardButton, "X", kTopRight, {-12.0f, 12.0f}, {70.0f, 70.0f},
                           kRed),
                panel, "closeWindow");

  // Added to the window after the card, so that it lies over the card and its buttons.
  engine::GameObject& popup = makePanel(scene, window, UiNames::DailyRewardPopup, kDim, true);
  engine::GameObject& popupCard = keepWhole(
      makeBox(scene, popup, "DailyRewardPopupCard", kCentre, {0.0f, 0.0f}, {520.0f, 360.0f}, kCard).gameObject());
  // A card a shade lighter than the popup, so the gold coins of the picture stand out.
  panel.rewardPopupImage = makeBox(scene, popupCard, "DailyRewardPopupImage", kTop, {0.0f, 30.0f}, {120.0f, 120.0f},
                                   glm::vec4(0.2f, 0.26f, 0.38f, 1.0f));
  panel.rewardPopupText = makeText(scene, popupCard, UiNames::DailyRewardPopupText, "", kCentre, {0.0f, 40.0f},
                                   {480.0f, 60.0f}, 34.0f, kGold);
  auto& ok = makeButton(scene, popupCard, UiNames::DailyRewardPopupOkButton, "OK", kBottom, {0.0f, -24.0f},
                        {220.0f, 76.0f}, kGreen);
  ok.onClick.setOwnerName(UiNames::DailyRewardPopupOkButton);
  // OK hides just this popup and leaves the window with the week open behind it.
  ok.onClick.addSceneListener([p = engine::Ref<engine::GameObject>(popup)] {
    if (p) p->setActive(false);
  });
  // The popup is switched off on its own as well as through the window, so opening the window
  // later doesn't bring it along.
  popup.setActive(false);
  panel.rewardPopup = popup;
  window.setActive(false);
}
