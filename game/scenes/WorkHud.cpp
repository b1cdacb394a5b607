#include "game/scenes/WorkHud.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/level/FailedProgressList.h"
#include "game/level/ShowDirt.h"
#include "game/player/AimPartLabel.h"
#include "game/scenes/GameplayHud.h"
#include "game/scenes/GameplayWorld.h"
#include "game/scenes/UiWidgets.h"

namespace {

const glm::vec4 kLabelBack{0.05f, 0.08f, 0.14f, 0.8f};
const glm::vec4 kBarBack{0.1f, 0.12f, 0.16f, 1.0f};
const glm::vec4 kBarFill{0.25f, 0.8f, 1.0f, 1.0f};
// Rows on the failed card: as many as a level has vehicles at most.
constexpr int kFailedRows = 3;

void buildAimLabel(engine::Scene& scene, const GameplayHud& hud, const GameplayWorld& world) {
  engine::GameObject& holder = scene.createObject("AimPartLabelHolder", hud.canvas.get());
  holder.addComponent<engine::UiRect>().stretch();
  auto& label = holder.addComponent<AimPartLabel>();
  engine::Image& box = makeBox(scene, holder, "AimPartLabel", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 40.0f}, kLabelBack);
  label.label = box.gameObject();
  label.text = makeText(scene, box.gameObject(), "AimPartLabelText", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {290.0f, 36.0f},
                        22.0f);
  label.view = world.sprayView;
  box.gameObject().setActive(false);
}

void buildFailedRows(engine::Scene& scene, const GameplayHud& hud) {
  engine::GameObject* card = hud.failedPanel ? hud.failedPanel->findChild("FailedCard") : nullptr;
  if (!card) return;
  auto& list = card->addComponent<FailedProgressList>();
  for (int i = 0; i < kFailedRows; ++i) {
    const float y = 190.0f + 36.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    engine::Text& text = makeText(scene, *card, "FailedVehicle" + n, "", {0.0f, 0.0f}, {40.0f, y}, {300.0f, 30.0f}, 22.0f);
    text.horizontalAlign = engine::HorizontalAlign::Left;
    engine::Image& back = makeBox(scene, *card, "FailedVehicleBack" + n, {0.0f, 0.0f}, {350.0f, y + 4.0f},
                                  {250.0f, 22.0f}, kBarBack);
    engine::Image& fill = makeBox(scene, back.gameObject(), "FailedVehicleBar" + n, {0.0f, 0.0f}, {0.0f, 0.0f},
                                  {250.0f, 22.0f}, kBarFill);
    fill.fillMethod = engine::FillMethod::Horizontal;
    // Upright, the failed card is a narrower column.
    placeOnCompact(text.gameObject(), engine::Placement::fixed({0.0f, 0.0f}, {24.0f, y}, {200.0f, 30.0f}));
    placeOnCompact(back.gameObject(), engine::Placement::fixed({0.0f, 0.0f}, {236.0f, y + 4.0f}, {206.0f, 22.0f}));
    placeOnCompact(fill.gameObject(), engine::Placement::fixed({0.0f, 0.0f}, {0.0f, 0.0f}, {206.0f, 22.0f}));
    list.rows.push_back({text, fill});
  }
}

void buildShowDirtButton(engine::Scene& scene, GameplayHud& hud) {
  engine::GameObject* canvas = hud.canvas.get();
  if (!canvas) return;
  engine::GameObject& holder = scene.createObject("ShowDirt", canvas);
  holder.addComponent<engine::UiRect>().stretch();
  auto& show = holder.addComponent<ShowDirt>();
  // Under the help and pause buttons, clear of the timer and of the progress bars' rows.
  auto& button = makeButton(scene, holder, "ShowDirtButton", "Show dirt", {1.0f, 0.0f}, {-30.0f, 126.0f},
                            {180.0f, 70.0f}, {0.55f, 0.42f, 0.2f, 1.0f});
  // Upright, the bars take the top of the screen: the button goes above the fire button's corner.
  placeOnCompact(button.gameObject(), engine::Placement::fixed({1.0f, 1.0f}, {-24.0f, -316.0f}, {180.0f, 70.0f}));
  bindOperation(button, show, "showDirt");
  // The button comes and goes with the HUD buttons; the key works whenever the holder runs.
  hud.gpButtons.emplace_back(button.gameObject());
}

}  // namespace

void buildWorkHud(engine::Scene& scene, GameplayHud& hud, const GameplayWorld& world) {
  buildAimLabel(scene, hud, world);
  buildFailedRows(scene, hud);
  buildShowDirtButton(scene, hud);
}
