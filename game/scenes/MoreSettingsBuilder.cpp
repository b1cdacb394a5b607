#include "game/scenes/MoreSettingsBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/settings/PlayerSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/MoreSettingsCard.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"

using namespace menu_style;

namespace {

constexpr glm::vec2 kCardSize{1040.0f, 680.0f};
// Where a page's rows start, and the room they share, in card units from its top.
constexpr float kPageTop = 160.0f;
constexpr float kLabelX = -500.0f;

// A layer filling its parent: one page of the card.
engine::GameObject& makeLayer(engine::Scene& scene, engine::GameObject& parent, const std::string& name) {
  engine::GameObject& layer = scene.createObject(name, &parent);
  layer.addComponent<engine::UiRect>().stretch();
  return layer;
}

engine::Text& rowLabel(engine::Scene& scene, engine::GameObject& page, const std::string& name, const std::string& text,
                       float y, float height = 60.0f, float width = 420.0f) {
  engine::Text& label =
      makeText(scene, page, name, text, {0.0f, 0.0f}, {kCardSize.x * 0.5f + kLabelX, y}, {width, height}, 28.0f);
  label.horizontalAlign = engine::HorizontalAlign::Left;
  return label;
}

engine::Button& smallButton(engine::Scene& scene, engine::GameObject& page, const std::string& name,
                            const std::string& label, float x, float y, glm::vec2 size = {64.0f, 60.0f}) {
  return makeButton(scene, page, name, label, kTop, {x, y}, size);
}

// "-  value  +" for a setting in steps; the value text is returned.
engine::Text& stepper(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card, const std::string& name,
                      const std::string& label, float y, const std::string& operation) {
  rowLabel(scene, page, name + "Caption", label, y);
  bindOperation(smallButton(scene, page, name + "Down", "\u2212", 40.0f, y), card, operation, -1);
  engine::Text& value = makeText(scene, page, name + "Value", "", kTop, {200.0f, y}, {200.0f, 60.0f}, 30.0f);
  bindOperation(smallButton(scene, page, name + "Up", "+", 360.0f, y), card, operation, 1);
  return value;
}

// A wide button whose caption says the setting's state in words.
engine::Text& switchRow(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card, const std::string& name,
                        const std::string& label, float y, const std::string& operation, float width = 200.0f) {
  rowLabel(scene, page, name + "Caption", label, y);
  engine::Button& button = smallButton(scene, page, name + "Button", "", 200.0f, y, {width, 60.0f});
  bindOperation(button, card, operation);
  return *button.gameObject().child(0)->getComponent<engine::Text>();
}

void buildControlsPage(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card) {
  card.padLine = makeText(scene, page, "PadLine", "", kTop, {0.0f, kPageTop}, {1000.0f, 36.0f}, 22.0f, kGold);
  makeText(scene, page, "KeyboardHeader", "Keyboard", kTop, {-60.0f, kPageTop + 40.0f}, {360.0f, 36.0f}, 24.0f);
  makeText(scene, page, "GamepadHeader", "Gamepad", kTop, {320.0f, kPageTop + 40.0f}, {360.0f, 36.0f}, 24.0f);
  const engine::PlayerSettings* settings = engine::playerSettings(scene.engine());
  const std::vector<engine::ControlAction> actions =
      settings ? settings->controls.actions() : engine::ControlBindings::defaults();
  // The rows share the room between the headers and the message line, however many actions there are.
  const float top = kPageTop + 84.0f, room = 300.0f;
  const float pitch = std::min(50.0f, room / static_cast<float>(std::max<std::size_t>(actions.size(), 1)));
  const float columns[MoreSettingsCard::kColumns] = {-150.0f, 30.0f, 230.0f, 410.0f};
  for (std::size_t r = 0; r < actions.size(); ++r) {
    const float y = top + pitch * static_cast<float>(r);
    const std::string base = "Bind_" + actions[r].id;
    rowLabel(scene, page, base + "Caption", actions[r].label, y, pitch - 6.0f, 250.0f).fontSize =
        std::min(26.0f, pitch - 18.0f);
    MoreSettingsCard::BindingRow row;
    row.action = actions[r].id;
    for (int c = 0; c < MoreSettingsCard::kColumns; ++c) {
      engine::Button& slot =
          smallButton(scene, page, base + "_" + std::to_string(c), "", columns[c], y, {170.0f, pitch - 6.0f});
      if (auto* caption = slot.gameObject().child(0)->getComponent<engine::Text>()) {
        caption->fontSize = std::min(22.0f, pitch - 20.0f);
      }
      bindOperation(slot, card, "rebind", static_cast<int>(r) * MoreSettingsCard::kColumns + c);
      row.slots[static_cast<std::size_t>(c)] = slot;
    }
    card.rows.push_back(std::move(row));
  }
  card.message =
      makeText(scene, page, "ControlsMessage", "", kTop, {0.0f, top + room + 6.0f}, {1000.0f, 40.0f}, 24.0f, kGold);
  bindOperation(makeButton(scene, page, "ResetControlsButton", "Reset to defaults", kBottom, {-330.0f, -24.0f},
                           {300.0f, 64.0f}, kRed),
                card, "resetControls");
}

void buildPlayPage(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card) {
  card.sprayValue = switchRow(scene, page, card, "SprayMode", "Spray", kPageTop + 10.0f, "toggleSprayMode", 420.0f);
  card.sprayValue->fontSize = 24.0f;
  card.deadZoneValue = stepper(scene, page, card, "DeadZone", "Stick dead zone", kPageTop + 100.0f, "stepDeadZone");
  card.cameraSpeedValue =
      stepper(scene, page, card, "CameraSpeed", "Camera speed", kPageTop + 190.0f, "stepCameraSpeed");
  card.invertValue = switchRow(scene, page, card, "InvertY", "Invert camera Y", kPageTop + 280.0f, "toggleInvertY");
}

void buildSoundPage(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card) {
  const char* names[] = {"MasterVolume", "MusicVolume", "EffectsVolume", "LevelEndVolume"};
  const char* labels[] = {"Master volume", "Music", "Sound effects", "Level end jingles"};
  for (int i = 0; i < MoreSettingsCard::SliderCount; ++i) {
    const float y = kPageTop + 10.0f + 88.0f * static_cast<float>(i);
    rowLabel(scene, page, std::string(names[i]) + "Caption", labels[i], y, 60.0f, 370.0f);
    bindOperation(smallButton(scene, page, std::string(names[i]) + "Down", "\u2212", -60.0f, y), card, "stepVolume", i * 2);
    engine::Image& track =
        makeBox(scene, page, std::string(names[i]) + "Track", kTop, {120.0f, y + 20.0f}, {240.0f, 20.0f}, kGrey);
    engine::Image& bar = makeBox(scene, track.gameObject(), std::string(names[i]) + "Bar", {0.0f, 0.5f}, {0.0f, 0.0f},
                                 {240.0f, 20.0f}, kGreen);
    bar.fillMethod = engine::FillMethod::Horizontal;
    bindOperation(smallButton(scene, page, std::string(names[i]) + "Up", "+", 300.0f, y), card, "stepVolume",
                  i * 2 + 1);
    card.sliders[static_cast<std::size_t>(i)].bar = bar;
    card.sliders[static_cast<std::size_t>(i)].value =
        makeText(scene, page, std::string(names[i]) + "Value", "", kTop, {420.0f, y}, {130.0f, 60.0f}, 28.0f);
  }
  makeText(scene, page, "VolumeNote", "The Music and Sound buttons of Settings still switch their sounds off.", kTop,
           {0.0f, kPageTop + 370.0f}, {1000.0f, 40.0f}, 22.0f, kGold);
}

void buildDisplayPage(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card) {
  card.textSizeValue = stepper(scene, page, card, "TextSize", "Text size", kPageTop + 10.0f, "stepTextSize");
  card.contrastValue = switchRow(scene, page, card, "Contrast", "High contrast", kPageTop + 100.0f, "toggleContrast");
  card.motionValue = switchRow(scene, page, card, "Motion", "Reduce motion", kPageTop + 190.0f, "toggleMotion");
  makeText(scene, page, "TextSizeSample", "Sample: Wash every car until it shines.", kTop, {0.0f, kPageTop + 290.0f},
           {1000.0f, 100.0f}, 28.0f);
}

}  // namespace

void buildMoreSettings(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& settingsCard,
                       glm::vec2 position) {
  engine::GameObject& dialog = makePanel(scene, canvas, UiNames::MoreSettingsDialog, kDim, true);
  engine::GameObject& cardObject =
      keepWhole(makeBox(scene, dialog, "MoreSettingsCard", kCentre, {0.0f, 0.0f}, kCardSize, kCard).gameObject());
  auto& card = dialog.addComponent<MoreSettingsCard>();
  // The title, tabs and close button on a layer of their own over the whole card, as each page is.
  engine::GameObject& frame = makeLayer(scene, cardObject, "MoreSettingsFrame");
  makeText(scene, frame, "MoreSettingsTitle", "More settings", kTop, {0.0f, 16.0f}, {600.0f, 56.0f}, 40.0f, kGold).bold =
      true;
  const char* tabNames[] = {"Controls", "Play", "Sound", "Display"};
  for (int i = 0; i < MoreSettingsCard::PageCount; ++i) {
    auto& tab = makeButton(scene, frame, std::string(tabNames[i]) + "Tab", tabNames[i], kTop,
                           {-345.0f + 230.0f * static_cast<float>(i), 82.0f}, {210.0f, 56.0f});
    bindOperation(tab, card, "showPage", i);
    card.tabs[static_cast<std::size_t>(i)] = tab;
    card.pages[static_cast<std::size_t>(i)] = makeLayer(scene, cardObject, std::string(tabNames[i]) + "Page");
  }
  card.tabMarker =
      makeBox(scene, frame, "OpenTabMarker", kTop, {-345.0f, 142.0f}, {150.0f, 6.0f}, glm::vec4(1.0f)).gameObject();
  buildControlsPage(scene, *card.pages[MoreSettingsCard::Controls], card);
  buildPlayPage(scene, *card.pages[MoreSettingsCard::Play], card);
  buildSoundPage(scene, *card.pages[MoreSettingsCard::Sound], card);
  buildDisplayPage(scene, *card.pages[MoreSettingsCard::Display], card);
  bindOperation(
      makeButton(scene, frame, UiNames::MoreSettingsCloseButton, "Close", kBottom, {330.0f, -24.0f}, {220.0f, 64.0f}),
      card, "close");
  dialog.setActive(false);

  bindOperation(
      makeButton(scene, settingsCard, UiNames::MoreSettingsButton, "More settings", kTop, position, {230.0f, 72.0f}),
      card, "open");
}
