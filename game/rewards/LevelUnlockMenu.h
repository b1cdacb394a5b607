#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Script.h"

// What the level-unlock grant needs of the main menu. The menu sits above rewards/ and registers itself
// here, so the grant reaches it without rewards/ including the menu.
class LevelUnlockMenu {
 public:
  virtual ~LevelUnlockMenu() = default;
  // The stored "TotalLevelsUnlocked" clamped to the level buttons.
  virtual int storedLevelsUnlocked() const = 0;
  // How many level buttons the menu has.
  virtual int levelCount() const = 0;
  // Redraws the level buttons from the store.
  virtual void initLevelSelection() = 0;

  // The loaded menu; null when none is loaded.
  static LevelUnlockMenu* live() { return dynamic_cast<LevelUnlockMenu*>(live_.get()); }
  // The menu registers itself (it must be a LevelUnlockMenu).
  static void setLive(engine::Script& menu) { live_ = engine::Ref<engine::Script>(menu); }

 private:
  static inline engine::Ref<engine::Script> live_;
};
