/*
 * Builds the store as two linked halves: a 3D row of items with its own camera, and a clear screen
 * panel with arrows, price, buttons and gun figures. A SelectionStoreHandler on the 3D half joins
 * them: it receives the items, camera and widgets, its operations are bound to the buttons by
 * name, and the smaller display scripts are pointed at it. An item is known by its index in
 * content.storeItems, so the lists filled here keep that order. Both halves are hidden once built
 * and handed to the menu; the popup comes from a separate call.
 */
#include "game/scenes/StoreDisplay.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "game/frontend/SelectionStoreHandler.h"
#include "game/frontend/StoreGunStats.h"
#include "game/frontend/StoreItemCaption.h"
#include "game/frontend/StoreItemFocus.h"
#include "game/frontend/StoreItemMarks.h"
#include "game/frontend/StoreRowWindow.h"
#include "game/scenes/GunModel.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/PlayerFigure.h"
#include "game/scenes/SceneMeshes.h"
#include "game/scenes/SpriteNames.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"

using namespace menu_style;

namespace {

// The player's figure in the item's colours holding a washer gun, turned to the store camera (which looks
// along +z), feet at `model`'s origin.
void addCharacterModel(engine::Scene& scene, engine::GameObject& model, glm::vec4 colour) {
  model.transform().setLocalYaw(180.0f);
  engine::GameObject& figure = buildPlayerFigure(scene, model, model.name() + "Figure", colour);
  // Parented to the figure, so the gun turns with it and kFigureGunAt is read in the figure's own
  // space. The gun's green is fixed; only the figure takes the item's colour.
  engine::GameObject& gun = scene.createObject(model.name() + "Gun", &figure);
  gun.transform().setLocalPosition(kFigureGunAt);
  addGunModel(scene, gun, {0.12f, 0.16f, 0.55f}, {0.2f, 0.6f, 0.3f, 1.0f});
}

// Metres between two items of the row: close enough that a neighbour of the item on show stays clear of
// the arrows on a 4:3 screen too (farther items are hidden by StoreRowWindow).
constexpr float kItemSpacing = 2.2f;

// Item k stands at k times kItemSpacing along the row, so item 3 is at x = 6.6. The three children
// are created in index order, so a new child belongs after the highlight or the indices shift.
engine::GameObject& buildItem(engine::Scene& scene, engine::GameObject& row, const StoreItemDef& item, int k) {
  engine::GameObject& object = scene.createObject("StoreItem" + std::to_string(k), &row);
  object.transform().setLocalPosition({kItemSpacing * static_cast<float>(k), 0.0f, 0.0f});
  object.addComponent<engine::Animator>();
  // Children: 0 the model, 1 the stand, 2 the highlight (shown for the item whose animation plays).
  engine::GameObject& model = scene.createObject("StoreItem" + std::to_string(k) + "Model", &object);
  if (item.kind == StoreItemKind::Character) {
    // Feet on the stand.
    model.transform().setLocalPosition({0.0f, 0.1f, 0.0f});
    addCharacterModel(scene, model, item.colour);
  } else {
    model.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    // Side on to the camera, a little turned, so its shape reads.
    model.transform().setLocalYaw(70.0f);
    addGunModel(scene, model, {0.32f, 0.4f, 1.3f}, item.colour);
  }
  engine::GameObject& stand = scene.createObject("StoreItem" + std::to_string(k) + "Stand", &object);
  addMesh(stand, engine::MeshShape::Cylinder, {1.4f, 0.2f, 1.4f}, {0.8f, 0.8f, 0.85f, 1.0f});
  engine::GameObject& highlight = scene.createObject("StoreItem" + std::to_string(k) + "Highlight", &object);
  // The disc is 1.6 wide against the stand's 1.4, which leaves a gold rim of 0.1 all round.
  // Centred at 0.12 and 0.05 thick, it reaches from 0.095 to 0.145, just over the stand's top at
  // 0.1.
  highlight.transform().setLocalPosition({0.0f, 0.12f, 0.0f});
  addMesh(highlight, engine::MeshShape::Cylinder, {1.6f, 0.05f, 1.6f}, kGold);
  highlight.setActive(false);
  return object;
}

// The gun on show's three bars, in the bottom-right corner clear of the price and the buttons.
void buildGunStats(engine::Scene& scene, engine::GameObject& screen, SelectionStoreHandler& store,
                   const GameContent& content) {
  engine::GameObject& card =
      makeBox(scene, screen, "GunStats", kBottomRight, {-30.0f, -30.0f}, {300.0f, 132.0f}, kTitleRibbon).gameObject();
  // On the narrow layout this card tops the bottom stack: Back takes 30 to 102 above the screen's
  // edge, Buy or Select 124 to 200, the price 214 to 274 and the card 290 to 422. Making one of
  // them taller means moving those above it.
  placeOnCompact(card, engine::Placement::fixed(kBottom, {0.0f, -290.0f}, {300.0f, 132.0f}),
                 engine::Placement::fixed(kBottomRight, {-24.0f, -24.0f}, {300.0f, 132.0f}));
  auto& stats = screen.addComponent<StoreGunStats>();
  stats.store = store;
  stats.card = card;
  stats.setItems(content.storeItems);
  // The order fixes which entry of stats.bars each label describes: bar 0 is Reach. If kStats
  // grows, add a label too, because a missing one is a null pointer and the names below are built
  // from it.
  const char* labels[StoreGunStats::kStats] = {"Reach", "Spread", "Brush"};
  for (int s = 0; s < StoreGunStats::kStats; ++s) {
    // The rows start at 14, 52 and 90, so the last label ends at 120 inside the 132 high card.
    // Each bar is 20 high and starts 5 lower than its 30 high label, which centres it.
    const float y = 14.0f + 38.0f * static_cast<float>(s);
    engine::Text& label = makeText(scene, card, std::string("GunStat") + labels[s], labels[s], kTopLeft, {14.0f, y},
                                   {100.0f, 30.0f}, 22.0f);
    label.horizontalAlign = engine::HorizontalAlign::Left;
    engine::Image& back = makeBox(scene, card, std::string("GunStat") + labels[s] + "Back", kTopLeft, {120.0f, y + 5.0f},
                                  {164.0f, 20.0f}, glm::vec4(1.0f, 1.0f, 1.0f, 0.18f));
    // The bar is a child of the faint track and has its full size; the horizontal fill decides how
    // much of the track it covers, so the width stays as it is.
    engine::Image& fill = makeBox(scene, back.gameObject(), std::string("GunStat") + labels[s] + "Bar", kTopLeft,
                                  {0.0f, 0.0f}, {164.0f, 20.0f}, kGold);
    fill.fillMethod = engine::FillMethod::Horizontal;
    stats.bars[static_cast<std::size_t>(s)] = fill;
  }
}

}  // namespace

void buildStore(engine::Scene& scene, engine::GameObject& canvas, MainMenuScriptHandler& menu,
                const GameContent& content) {
  engine::GameObject& display = scene.createObject("SelectionScene");
  auto& store = display.addComponent<SelectionStoreHandler>();
  store.currentSelected = content.storeStartItem;
  engine::GameObject& row = scene.createObject("StoreItems", &display);
  for (int k = 0; k < static_cast<int>(content.storeItems.size()); ++k) {
    // Pushed in content order, so index k here, the k in the object names and the item's place in
    // content.storeItems agree.
    store.objectSelected.push_back(buildItem(scene, row, content.storeItems[static_cast<std::size_t>(k)], k));
  }
  engine::GameObject& camera = scene.createObject("StoreCamera", &display);
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>();
  // The camera starts in front of the initially selected item: for index 2, x is 4.4. It stands 6
  // back at height 2 and looks at height 1, so it tilts slightly down.
  const float startX = kItemSpacing * static_cast<float>(store.currentSelected);
  camera.transform().setPosition({startX, 2.0f, -6.0f});
  camera.transform().lookAt({startX, 1.0f, 0.0f});
  store.cameraLookingAtPlayer = camera;
  display.addComponent<StoreRowWindow>().store = store;
  auto& focus = display.addComponent<StoreItemFocus>();
  focus.store = store;
  // Must be the spacing buildItem used, or the focus script would work with positions that drift
  // further from the items with each index.
  focus.spacing = kItemSpacing;
  display.setActive(false);
  menu.selectionScene = display;

  // The screen lets the 3D row show through.
  engine::GameObject& screen = makePanel(scene, canvas, UiNames::SelectionScreen, kClear, true);
  // makePanel makes every panel block the pointer across the whole screen; this one is clear and
  // lies over the 3D row, so the block is lifted again.
  screen.getComponent<engine::UiRect>()->blocksRaycasts = false;
  // The store's sky is light: the title's ribbon and the balance's pill keep them readable on it.
  engine::Text& title = makeTitle(scene, screen, "StoreTitle", "Pick your gear");
  engine::Text& coins = makeCoinBalance(scene, screen, UiNames::StoreCoins);
  menu.otherCoinsText.push_back(coins);
  // makeCoinBalance returns the number inside the pill, so its parent is passed to move the whole
  // pill with its coin.
  placeScreenTitleOnCompact(title, coins.gameObject().parent());
  auto& left = makeButton(scene, screen, UiNames::StoreLeftButton, "<", {0.0f, 0.5f}, {40.0f, 0.0f}, {100.0f, 100.0f});
  // One operation serves both arrows and the argument tells them apart: false for left, true for
  // right.
  bindOperation(left, store, "leftRightState", false);
  store.leftButton = left.gameObject();
  auto& right = makeButton(scene, screen, UiNames::StoreRightButton, ">", {1.0f, 0.5f}, {-40.0f, 0.0f}, {100.0f, 100.0f});
  bindOperation(right, store, "leftRightState", true);
  store.rightButton = right.gameObject();

  engine::Text& caption = makeText(scene, screen, "StoreItemName", "", kTop, {0.0f, 100.0f}, {480.0f, 56.0f},
                                   40.0f, glm::vec4(0.08f, 0.2f, 0.4f, 1.0f));
  caption.bold = true;
  // Upright, under the title and the balance.
  placeOnCompact(caption.gameObject(), engine::Placement::fixed(kTop, {0.0f, 190.0f}, {480.0f, 56.0f}));
  auto& captionScript = caption.gameObject().addComponent<StoreItemCaption>();
  captionScript.store = store;
  // The names are matched to items by index too, so they are added for every item, guns and
  // characters alike.
  for (const StoreItemDef& item : content.storeItems) captionScript.names.push_back(item.name);
  engine::Text& mark = makeText(scene, screen, "StoreItemMark", "", kTop, {0.0f, 156.0f}, {300.0f, 40.0f}, 28.0f,
                                glm::vec4(0.1f, 0.45f, 0.2f, 1.0f));
  mark.bold = true;
  placeOnCompact(mark.gameObject(), engine::Placement::fixed(kTop, {0.0f, 246.0f}, {300.0f, 40.0f}));

  engine::Image& cost = makeBox(scene, screen, "CostOfPlayer", kBottom, {0.0f, -130.0f}, {240.0f, 60.0f}, kDim);
  makeBox(scene, cost.gameObject(), "CostOfPlayerCoin", kTopLeft, {14.0f, 9.0f}, {42.0f, 42.0f}, kGold).sprite =
      SpriteNames::Coin;
  store.costOfPlayerText = makeText(scene, cost.gameObject(), UiNames::CostOfPlayerText, "0", kTopLeft, {60.0f, 2.0f},
                                    {166.0f, 56.0f}, 34.0f, kGold);
  store.costOfPlayer = cost.gameObject();
  // Upright the price, the buy or select button and the gun's figures stack over Back; low, they move
  // left of the figures.
  placeOnCompact(cost.gameObject(), engine::Placement::fixed(kBottom, {0.0f, -214.0f}, {240.0f, 60.0f}),
                 engine::Placement::fixed(kBottom, {-50.0f, -130.0f}, {240.0f, 60.0f}));
  // Buy and Select have the same size and the same three placements, so they would cover each
  // other if shown together. The handler is given both objects below, and a change to one
  // placement has to be made to the other.
  auto& buy = makeButton(scene, screen, UiNames::BuyPlayerButton, "Buy", kBottom, {0.0f, -40.0f}, {260.0f, 76.0f},
                         glm::vec4(0.92f, 0.5f, 0.12f, 1.0f));
  placeOnCompact(buy.gameObject(), engine::Placement::fixed(kBottom, {0.0f, -124.0f}, {260.0f, 76.0f}),
                 engine::Placement::fixed(kBottom, {-50.0f, -40.0f}, {260.0f, 76.0f}));
  bindOperation(buy, store, "buyProduct");
  store.buyPlayer = buy.gameObject();
  auto& select = makeButton(scene, screen, UiNames::SelectPlayerButton, "Select", kBottom, {0.0f, -40.0f},
                            {260.0f, 76.0f}, kGreen);
  placeOnCompact(select.gameObject(), engine::Placement::fixed(kBottom, {0.0f, -124.0f}, {260.0f, 76.0f}),
                 engine::Placement::fixed(kBottom, {-50.0f, -40.0f}, {260.0f, 76.0f}));
  bindOperation(select, store, "selectedPlayer");
  store.selectPlayer = select.gameObject();
  buildGunStats(scene, screen, store, content);
  auto& marks = screen.addComponent<StoreItemMarks>();
  marks.store = store;
  marks.mark = mark;
  // makeButton creates the caption as the button's first child, so child 0 holds the text. Without
  // that child selectLabel is left unset.
  if (engine::GameObject* label = select.gameObject().child(0)) marks.selectLabel = label->getComponent<engine::Text>();
  bindOperation(makeButton(scene, screen, "StoreBackButton", "Back", kBottomLeft, {30.0f, -30.0f}, {180.0f, 72.0f}),
                menu, "backFromSelectionScene");
  screen.setActive(false);
  // Two menu fields differ by little more than a letter: selectionScene is the 3D row with its
  // camera, SelectionScreen is this panel.
  menu.SelectionScreen = screen;
}

// A full-screen dim panel sits behind the card and blocks the pointer, so the store's buttons
// can't be pressed until OK hides it. The popup is returned hidden and is not stored on the menu
// or the store here, so the caller has to connect it to whatever opens it.
engine::GameObject& buildNotEnoughCoinsPopup(engine::Scene& scene, engine::GameObject& canvas) {
  engine::GameObject& popup = makePanel(scene, canvas, UiNames::NotEnoughCoins, kDim, true);
  engine::GameObject& card = keepWhole(
      makeBox(scene, popup, "NotEnoughCoinsCard", kCentre, {0.0f, 0.0f}, {560.0f, 300.0f}, kCard).gameObject());
  makeText(scene, card, "NotEnoughCoinsText", "Not enough coins!", kTop, {0.0f, 50.0f}, {520.0f, 70.0f}, 40.0f, kRed);
  auto& ok = makeButton(scene, card, UiNames::NotEnoughCoinsOkButton, "OK", kBottom, {0.0f, -30.0f}, {220.0f, 72.0f}, kGreen);
  ok.onClick.setOwnerName(UiNames::NotEnoughCoinsOkButton);
  // The listener holds a Ref and tests it, so a press does nothing if the popup no longer exists.
  ok.onClick.addSceneListener([p = engine::Ref<engine::GameObject>(popup)] {
    if (p) p->setActive(false);
  });
  popup.setActive(false);
  return popup;
}
