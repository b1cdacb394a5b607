#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class PlayerSettings;
}

// The "More settings" card beside the settings panel: pages for the controls (rebinding on keyboard and
// pad), play (spray hold or toggle, stick dead zone, camera speed and invert Y), sound (volume sliders)
// and display (text size, high contrast, reduce motion). It shows the player's settings as they are on
// every frame and changes them through its operations, which the card's buttons call.
class MoreSettingsCard : public engine::Script {
 public:
  // Pages in the order of the tabs.
  enum Page { Controls, Play, Sound, Display, PageCount };
  // Columns of a controls row: the two keyboard slots, then the two pad slots.
  static constexpr int kColumns = 4;
  // The sliders, in the order of the sound page.
  enum Slider { Master, Music, Effects, LevelEnd, SliderCount };

  struct BindingRow {
    std::string action;
    std::array<engine::Ref<engine::Button>, kColumns> slots;
  };
  struct Stepper {
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Image> bar;  // sliders only
  };

  MoreSettingsCard();

  // Scene-set.
  std::array<engine::Ref<engine::GameObject>, PageCount> pages;
  std::array<engine::Ref<engine::Button>, PageCount> tabs;
  // A bar under the open page's tab, so the open tab does not show by colour alone.
  engine::Ref<engine::GameObject> tabMarker;
  std::vector<BindingRow> rows;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Text> padLine;
  // On a small screen the controls table shows one device's two columns at a time: this button switches
  // between them, and the two column headers step aside for it.
  engine::Ref<engine::Button> deviceSwitch;
  engine::Ref<engine::GameObject> keyboardHeader, padHeader;
  engine::Ref<engine::Text> sprayValue, deadZoneValue, cameraSpeedValue, invertValue;
  std::array<Stepper, SliderCount> sliders;
  engine::Ref<engine::Text> textSizeValue, contrastValue, motionValue;

  void OnEnable() override;
  void Update() override;

  // Shows the card (on its object) and hides it again; closing gives up a capture still waiting.
  void open();
  void close();
  void showPage(int page);
  // Waits for a new input for a slot: `code` is row * kColumns + column.
  void rebind(int code);
  void resetControls();
  void toggleSprayMode();
  void stepDeadZone(int direction);
  void stepCameraSpeed(int direction);
  void toggleInvertY();
  // `code` is slider * 2 + (1 to raise, 0 to lower).
  void stepVolume(int code);
  void stepTextSize(int direction);
  void toggleContrast();
  void toggleMotion();
  // Small screens (a phone upright or on its side) show the table one device at a time.
  void setCompact(bool compact);
  void toggleDevice();
  bool showsPadColumns() const { return padShown_; }

 private:
  engine::PlayerSettings* settings() const;
  void show();

  void showColumns();

  int page_ = Controls;
  bool compact_ = false;
  bool padShown_ = false;
};
