#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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
  // What the button starts (the water streams). When set, the button looks lit exactly while one of them
  // is active in the hierarchy, whoever switched it: a toggled stream keeps it lit after the finger is up,
  // and a stream the game puts out unlights it while it is still held.
  std::vector<Ref<GameObject>> shows;

  // True while this button holds its key down.
  bool held() const { return held_; }

  // Whether the button is drawn lit: by its streams when it has any, else while its key is held.
  bool lit(const Input* input) const {
    if (!shows.empty()) {
      for (const Ref<GameObject>& s : shows) {
        if (const GameObject* o = s.get(); o && o->activeInHierarchy()) return true;
      }
      return false;
    }
    return held_ || (input && input->getKey(key));
  }

 private:
  friend class UiSystem;
  bool held_ = false;
};

}  // namespace engine
