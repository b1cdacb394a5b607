/*
 * Small factories that the scene builders combine into screens: each creates a named object, gives
 * it a UiRect and the components it needs, and returns a reference for further setup. Larger
 * widgets are made from the smaller ones, so a title is a box with a text in it and a coin balance
 * is a box with a coin and a text. Placement for small screens is added afterwards by separate
 * helpers, and bindOperation ties a button to a script's operation by name.
 */
#include "game/scenes/UiWidgets.h"

#include "engine/core/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/PanelAnnouncer.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/SpriteNames.h"
#include "game/scenes/UiNames.h"

engine::GameObject& makeCanvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  engine::GameObject& root = scene.createObject(name);
  root.addComponent<engine::Canvas>().sortOrder = sortOrder;
  root.addComponent<engine::UiRect>().stretch();
  return root;
}

// Covers its parent and blocks the pointer whatever its colour, even fully clear; a panel that
// should let presses through has to turn blocksRaycasts off afterwards.
engine::GameObject& makePanel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                              glm::vec4 colour, bool active) {
  engine::GameObject& panel = scene.createObject(name, &parent);
  auto& rect = panel.addComponent<engine::UiRect>();
  rect.stretch();
  rect.blocksRaycasts = true;
  panel.addComponent<engine::Image>().color = colour;
  panel.addComponent<PanelAnnouncer>();
  panel.setActive(active);
  return panel;
}

// Gives the panel a canvas of its own, so its sort order is set apart from that of the canvas it
// sits in.
void raiseAbove(engine::GameObject& panel, int sortOrder) { panel.addComponent<engine::Canvas>().sortOrder = sortOrder; }

engine::Image& makeBox(engine::Scene& scene, engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
  engine::GameObject& box = scene.createObject(name, &parent);
  box.addComponent<engine::UiRect>().place(anchor, position, size);
  auto& image = box.addComponent<engine::Image>();
  image.color = colour;
  return image;
}

engine::Text& makeText(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                       const std::string& text, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                       glm::vec4 colour) {
  engine::GameObject& object = scene.createObject(name, &parent);
  object.addComponent<engine::UiRect>().place(anchor, position, size);
  auto& label = object.addComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = colour;
  return label;
}

engine::Text& makeTitle(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                        const std::string& text, float top, float width) {
  engine::Image& ribbon = makeBox(scene, parent, name, menu_style::kTop, {0.0f, top}, {width, 68.0f},
                                  menu_style::kTitleRibbon);
  engine::Text& title = makeText(scene, ribbon.gameObject(), name + "Text", text, menu_style::kCentre, {0.0f, 0.0f},
                                 {width - 24.0f, 64.0f}, menu_style::kTitleSize, menu_style::kGold);
  // The letters follow the ribbon where a small screen gives it another width.
  auto* letters = title.gameObject().getComponent<engine::UiRect>();
  letters->stretch();
  // With stretched anchors the size is added to the parent's: the 68 high ribbon gives letters 64
  // high, and 24 less than its width, the same as the fixed size above.
  letters->size = {-24.0f, -4.0f};
  title.bold = true;
  return title;
}

engine::Button& makeButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                           const std::string& label, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           glm::vec4 colour) {
  engine::GameObject& object = scene.createObject(name, &parent);
  object.addComponent<engine::UiRect>().place(anchor, position, size);
  object.addComponent<engine::Image>().color = colour;
  auto& button = object.addComponent<engine::Button>();
  // The caption must remain the first child, because the store finds a button's text through child
  // 0.
  engine::GameObject& caption = scene.createObject(name + "Label", &object);
  caption.addComponent<engine::UiRect>().stretch();
  auto& text = caption.addComponent<engine::Text>();
  text.text = label;
  text.fontSize = 26.0f;
  text.color = glm::vec4(1.0f);
  text.bold = true;
  return button;
}

// The operation is looked up by its string when the button is pressed, so a misspelt name
// compiles. Target, name and argument are captured by value, and a press does nothing once the Ref
// is empty.
void bindOperation(engine::Button& button, engine::Script& target, const std::string& operation,
                   const engine::OpArg& arg) {
  engine::Ref<engine::Script> ref(target);
  button.onClick.setOwnerName(button.gameObject().name());
  button.onClick.addSceneListener([ref, operation, arg] {
    if (engine::Script* s = ref.get()) s->callOperation(operation, arg);
  });
}

engine::Text& makeCoinBalance(engine::Scene& scene, engine::GameObject& parent, const std::string& name) {
  engine::Image& pill =
      makeBox(scene, parent, name, menu_style::kTopRight, {-30.0f, 30.0f}, {240.0f, 70.0f}, menu_style::kDim);
  makeBox(scene, pill.gameObject(), name + "Coin", menu_style::kTopLeft, {12.0f, 11.0f}, {48.0f, 48.0f},
          menu_style::kGold)
      .sprite = SpriteNames::Coin;
  // Returns the number, not the pill, so callers can update it directly and reach the pill as its
  // parent. The coin ends at 60 and the text runs from 66 to 230 in the 240 wide pill.
  return makeText(scene, pill.gameObject(), UiNames::balanceText(name), "0", menu_style::kTopLeft, {66.0f, 5.0f},
                  {164.0f, 60.0f}, 36.0f, menu_style::kGold);
}

// An object keeps one CompactPlacement however often this is called, but each call overwrites both
// layouts: passing an empty low drops a low placement set earlier.
void placeOnCompact(engine::GameObject& object, std::optional<engine::Placement> narrow,
                    std::optional<engine::Placement> low) {
  auto* placement = object.getComponent<engine::CompactPlacement>();
  if (!placement) placement = &object.addComponent<engine::CompactPlacement>();
  placement->narrow = narrow;
  placement->low = low;
}

// Without a UiRect the card is returned unchanged; it is the same object either way, so the call
// can wrap a builder.
engine::GameObject& keepWhole(engine::GameObject& card) {
  if (auto* rect = card.getComponent<engine::UiRect>()) rect->shrinkToFit = true;
  return card;
}

// Expects a title from makeTitle, whose parent is the ribbon; with no parent nothing is moved, the
// balance included.
void placeScreenTitleOnCompact(engine::Text& title, engine::GameObject* coinBalance) {
  engine::GameObject* ribbon = title.gameObject().parent();
  if (!ribbon) return;
  const engine::UiRect* rect = ribbon->getComponent<engine::UiRect>();
  const float top = rect ? rect->anchoredPosition.y : 24.0f;
  // Upright: across the top, the balance under it at the right. Low: at the left, clear of the balance.
  engine::Placement across{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, top}, {-32.0f, 68.0f}};
  // Across the top the ribbon is 32 narrower than its parent, 16 at each side. With top at 24 it
  // ends at 92, and the balance below starts at 104.
  placeOnCompact(*ribbon, across, engine::Placement::fixed(menu_style::kTopLeft, {24.0f, top}, {440.0f, 68.0f}));
  if (coinBalance) {
    placeOnCompact(*coinBalance, engine::Placement::fixed(menu_style::kTopRight, {-16.0f, top + 80.0f}, {240.0f, 70.0f}));
  }
}
