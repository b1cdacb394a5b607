/*
 * Draws the player's settings on tabbed pages and changes them through operations registered by
 * name. An operation edits the shared settings and then calls show(), which reads the values back,
 * so the card holds no copy that could go stale. Update() calls show() on every frame too, so a
 * change made elsewhere also appears. The card's own state is the open page, the compact layout
 * and the device on show. Rebinding takes two halves: rebind() starts a capture in the controls,
 * and show() marks the waiting slot for as long as that capture lasts.
 */
#include "game/frontend/MoreSettingsCard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/CameraLookSettings.h"
#include "engine/log/Log.h"
#include "engine/settings/PlayerSettings.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::BindDevice;
using engine::SettingLimits;

// Face and ink of a bound keyboard slot. The dark ink is used again on the waiting colour, which
// is just as light.
const glm::vec4 kKeyCap{0.92f, 0.93f, 0.95f, 1.0f};
const glm::vec4 kKeyText{0.1f, 0.12f, 0.16f, 1.0f};
const glm::vec4 kEmptySlot{0.25f, 0.28f, 0.34f, 1.0f};
const glm::vec4 kEmptyText{0.62f, 0.65f, 0.7f, 1.0f};
// What an empty slot says: a dash, not a minus sign that reads like a key.
const char* const kEmptyLabel = "\u2014";
const glm::vec4 kTabOn{0.95f, 0.72f, 0.15f, 1.0f};
const glm::vec4 kTabOff{0.16f, 0.5f, 0.86f, 1.0f};
const glm::vec4 kWaiting{0.95f, 0.72f, 0.15f, 1.0f};

// Rounds instead of truncating, so a float a hair below a whole percent still reads as that
// percent.
std::string percent(float value) { return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + " %"; }
const char* onOff(bool on) { return on ? "On" : "Off"; }

// Any direction above 0 raises, and everything else, 0 included, lowers. With step 0.05, raising
// 0.12 gives round(2.4 + 1) = 3 steps, so 0.15; lowering it gives round(1.4) = 1 step, so 0.05.
float stepped(float value, int direction, float step, float low, float high) {
  // Snaps to the step, so values read from a file land back on the card's grid.
  const float next = std::round(value / step + static_cast<float>(direction > 0 ? 1 : -1)) * step;
  // Clamped after the snap, so a limit that is off the grid can still be reached.
  return std::clamp(next, low, high);
}

// A reference left unset in the scene is skipped, and equal text is not assigned again, since
// show() comes through here on every frame.
void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

// The caption has to be the button's first child; null when there is no child or it carries no
// Text.
engine::Text* captionOf(engine::Button& button) {
  engine::GameObject* caption = button.gameObject().child(0);
  return caption ? caption->getComponent<engine::Text>() : nullptr;
}

}  // namespace

// The scene's buttons reach the card by these names, so renaming one here cuts off the buttons
// that still use the old name.
MoreSettingsCard::MoreSettingsCard() {
  defineOperation("open", &MoreSettingsCard::open);
  defineOperation("close", &MoreSettingsCard::close);
  defineOperation("showPage", &MoreSettingsCard::showPage);
  defineOperation("toggleDevice", &MoreSettingsCard::toggleDevice);
  defineOperation("rebind", &MoreSettingsCard::rebind);
  defineOperation("resetControls", &MoreSettingsCard::resetControls);
  defineOperation("toggleSprayMode", &MoreSettingsCard::toggleSprayMode);
  defineOperation("stepDeadZone", &MoreSettingsCard::stepDeadZone);
  defineOperation("stepCameraSpeed", &MoreSettingsCard::stepCameraSpeed);
  defineOperation("toggleInvertY", &MoreSettingsCard::toggleInvertY);
  defineOperation("stepVolume", &MoreSettingsCard::stepVolume);
  defineOperation("stepTextSize", &MoreSettingsCard::stepTextSize);
  defineOperation("toggleContrast", &MoreSettingsCard::toggleContrast);
  defineOperation("toggleMotion", &MoreSettingsCard::toggleMotion);
}

// Can be null, so callers check it before use.
engine::PlayerSettings* MoreSettingsCard::settings() const { return engine::playerSettings(engine()); }

// Goes through showPage() so that the page objects match page_ again; the card reopens on the page
// it was left on.
void MoreSettingsCard::OnEnable() { showPage(page_); }

void MoreSettingsCard::Update() { show(); }

void MoreSettingsCard::open() { gameObject().setActive(true); }

void MoreSettingsCard::close() {
  if (auto* s = settings()) s->controls.cancelCapture();
  gameObject().setActive(false);
}

// A page out of range is logged and changes nothing. That keeps page_ a valid index, which show()
// relies on when it looks up the open tab without a check.
void MoreSettingsCard::showPage(int page) {
  if (page < 0 || page >= PageCount) {
    log().error("MoreSettingsCard: there is no page " + std::to_string(page));
    return;
  }
  page_ = page;
  // Leaving the controls page gives up a capture still waiting.
  if (page != Controls) {
    if (auto* s = settings()) s->controls.cancelCapture();
  }
  for (int i = 0; i < PageCount; ++i) {
    if (pages[i]) pages[i]->setActive(i == page);
  }
  // Runs after page_ is set, because the tab colours and the marker are taken from it.
  show();
}

// padShown_ is left alone, so a screen that turns compact again shows the device chosen last.
void MoreSettingsCard::setCompact(bool compact) {
  compact_ = compact;
  showColumns();
}

void MoreSettingsCard::toggleDevice() {
  // A slot waiting for a press would be out of sight.
  if (auto* s = settings()) s->controls.cancelCapture();
  padShown_ = !padShown_;
  showColumns();
  show();
}

void MoreSettingsCard::showColumns() {
  for (const BindingRow& row : rows) {
    for (int c = 0; c < kColumns; ++c) {
      if (auto* slot = row.slots[static_cast<std::size_t>(c)].get()) {
        // Columns 0 and 1 are keyboard, 2 and 3 pad. In compact layout with padShown_ false, c = 1
        // gives false == false and is shown, while c = 2 gives true == false and is hidden.
        // Outside compact layout all four show.
        slot->gameObject().setActive(!compact_ || (c >= 2) == padShown_);
      }
    }
  }
  if (deviceSwitch) deviceSwitch->gameObject().setActive(compact_);
  if (keyboardHeader) keyboardHeader->setActive(!compact_);
  if (padHeader) padHeader->setActive(!compact_);
}

// With four columns, code 11 is row 2, column 3: the pad's second slot. Code 4 is row 1, column 0:
// the keyboard's first slot.
void MoreSettingsCard::rebind(int code) {
  auto* s = settings();
  const int row = code / kColumns, column = code % kColumns;
  // The sign of the code is tested as well as the row, because -1 / 4 is 0 in C++ and would pass
  // as the first row.
  if (!s || code < 0 || row >= static_cast<int>(rows.size())) return;
  const BindDevice device = column < 2 ? BindDevice::Keyboard : BindDevice::Pad;
  s->controls.startCapture(rows[static_cast<std::size_t>(row)].action, device, static_cast<std::size_t>(column % 2));
  show();
}

void MoreSettingsCard::resetControls() {
  if (auto* s = settings()) s->controls.resetToDefaults();
  show();
}

void MoreSettingsCard::toggleSprayMode() {
  auto* s = settings();
  if (!s) return;
  s->spray = s->spray == engine::SprayMode::Hold ? engine::SprayMode::Toggle : engine::SprayMode::Hold;
  // Called once the new value is in place. The show() after it redraws at once instead of on the
  // next Update().
  s->changed();
  show();
}

void MoreSettingsCard::stepDeadZone(int direction) {
  auto* s = settings();
  if (!s) return;
  s->stickDeadZone =
      stepped(s->stickDeadZone, direction, 0.05f, SettingLimits::kMinDeadZone, SettingLimits::kMaxDeadZone);
  s->changed();
  show();
}

// Camera speed and invert Y live in the engine's camera look settings, not in PlayerSettings. They
// therefore change even when settings() is null, and only the changed() call is left out.
void MoreSettingsCard::stepCameraSpeed(int direction) {
  auto& look = engine::cameraLookSettings();
  look.orbitSpeed =
      stepped(look.orbitSpeed, direction, 0.25f, SettingLimits::kMinCameraSpeed, SettingLimits::kMaxCameraSpeed);
  if (auto* s = settings()) s->changed();
  show();
}

void MoreSettingsCard::toggleInvertY() {
  auto& look = engine::cameraLookSettings();
  look.invertY = !look.invertY;
  if (auto* s = settings()) s->changed();
  show();
}

// Code 5 is slider 2, effects, and being odd it raises: a volume of 0.7 becomes 0.8. Code 4 lowers
// the same slider.
void MoreSettingsCard::stepVolume(int code) {
  auto* s = settings();
  const int slider = code / 2;
  if (!s || code < 0 || slider >= SliderCount) return;
  // Must keep the order of the Slider enum, as must the matching list in show(); otherwise a
  // button would move one volume while another's bar is drawn.
  float* values[] = {&s->volumes.master, &s->volumes.music, &s->volumes.effects, &s->volumes.levelEnd};
  float& v = *values[slider];
  v = stepped(v, code % 2 == 1 ? 1 : -1, 0.1f, 0.0f, 1.0f);
  s->changed();
  show();
}

void MoreSettingsCard::stepTextSize(int direction) {
  auto* s = settings();
  if (!s) return;
  s->textScale = stepped(s->textScale, direction, 0.25f, SettingLimits::kMinTextScale, SettingLimits::kMaxTextScale);
  s->changed();
  show();
}

void MoreSettingsCard::toggleContrast() {
  if (auto* s = settings()) {
    s->highContrast = !s->highContrast;
    s->changed();
  }
  show();
}

void MoreSettingsCard::toggleMotion() {
  if (auto* s = settings()) {
    s->reduceMotion = !s->reduceMotion;
    s->changed();
  }
  show();
}

// Copies the settings into the widgets. It runs on every frame and changes no setting, and without
// settings it returns before touching anything.
void MoreSettingsCard::show() {
  const engine::PlayerSettings* s = settings();
  if (!s) return;
  for (int i = 0; i < PageCount; ++i) {
    if (auto* image = tabs[i] ? tabs[i]->targetImage() : nullptr) image->color = i == page_ ? kTabOn : kTabOff;
  }
  auto* marker = tabMarker ? tabMarker->getComponent<engine::UiRect>() : nullptr;
  auto* openTab = tabs[static_cast<std::size_t>(page_)]
                      ? tabs[static_cast<std::size_t>(page_)]->gameObject().getComponent<engine::UiRect>()
                      : nullptr;
  // Under the open tab, wherever the screen's shape has put the tabs.
  if (marker && openTab) {
    // A tab at y 10 with height 40 puts the marker at y 54, which leaves a gap of 4.
    marker->anchoredPosition = {openTab->anchoredPosition.x, openTab->anchoredPosition.y + openTab->size.y + 4.0f};
  }
  const auto& capture = s->controls.capture();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const engine::ControlAction* action = s->controls.find(rows[r].action);
    for (int c = 0; c < kColumns; ++c) {
      engine::Button* button = rows[r].slots[static_cast<std::size_t>(c)].get();
      // A row whose action the controls don't know keeps the look its buttons already had.
      if (!button || !action) continue;
      const bool keyboard = c < 2;
      const std::size_t slot = static_cast<std::size_t>(c % 2);
      const std::string& name = keyboard ? action->keys[slot] : action->pad[slot];
      // All three have to match: the same slot number exists for both devices, so without the
      // device test a keyboard capture would also mark the pad slot beside it.
      const bool waiting = capture && capture->id == action->id && capture->slot == slot &&
                           (capture->device == BindDevice::Keyboard) == keyboard;
      std::string label;
      // The defaults serve the later branches: an empty slot keeps this face, and a pad prompt
      // keeps the white ink on its own colour.
      glm::vec4 face = kEmptySlot, ink(1.0f);
      // Tested first, so a slot that already has a binding shows the prompt while it waits, not
      // its old name.
      if (waiting) {
        label = "Press...";
        face = kWaiting;
        ink = kKeyText;
      } else if (name.empty()) {
        label = kEmptyLabel;
        ink = kEmptyText;
      } else if (keyboard) {
        label = name;
        face = kKeyCap;
        ink = kKeyText;
      } else {
        // Without a pad in hand the prompts are drawn as the most common family's.
        const auto style = s->pad.style == engine::PadStyle::None ? engine::PadStyle::Xbox : s->pad.style;
        const engine::PadPrompt prompt = engine::padPrompt(style, name);
        label = prompt.glyph;
        face = prompt.colour;
      }
      if (auto* image = button->targetImage()) image->color = face;
      if (engine::Text* text = captionOf(*button)) {
        if (text->text != label) text->text = label;
        text->color = ink;
      }
    }
  }
  // Until the first change the line says how a change is made.
  if (deviceSwitch) {
    if (engine::Text* text = captionOf(*deviceSwitch)) {
      setText(engine::Ref<engine::Text>(*text), padShown_ ? "Showing: Gamepad" : "Showing: Keyboard");
    }
  }
  setText(message, s->controls.message().empty() ? "Choose a slot, then press the new key or pad button"
                                                 : s->controls.message());
  setText(padLine, s->pad.style == engine::PadStyle::None
                       ? "No gamepad connected: pad buttons are shown as on an Xbox pad"
                       : "Gamepad: " + s->pad.name);
  setText(sprayValue, s->spray == engine::SprayMode::Hold ? "Hold to spray" : "Press to start, again to stop");
  setText(deadZoneValue, percent(s->stickDeadZone));
  const auto& look = engine::cameraLookSettings();
  setText(cameraSpeedValue, percent(look.orbitSpeed));
  setText(invertValue, onOff(look.invertY));
  // Fractions from 0 to 1 that feed both widgets: 0.7 reads as "70 %" and fills the bar to 0.7.
  const float values[] = {s->volumes.master, s->volumes.music, s->volumes.effects, s->volumes.levelEnd};
  for (int i = 0; i < SliderCount; ++i) {
    setText(sliders[i].value, percent(values[i]));
    if (sliders[i].bar) sliders[i].bar->setFillAmount(values[i]);
  }
  setText(textSizeValue, percent(s->textScale));
  setText(contrastValue, onOff(s->highContrast));
  setText(motionValue, onOff(s->reduceMotion));
}
