#pragma once

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {

// The on-screen fire button, on an object with a UiRect. The game sees it as a key: a pointer going down
// on it presses `key`, the pointer going up (wherever it is then) releases it; hiding, disabling or
// destroying the button while held releases it too. Input applies key changes at the start of the next
// frame, so a press and release within one frame report both down and up in that frame.
class FireButton : public Component {
 public:
  // Usually Z.
  Key key = Key::Z;

  // True while this button holds its key down.
  bool held() const { return held_; }

 private:
  friend class UiSystem;
  bool held_ = false;
};

}  // namespace engine
