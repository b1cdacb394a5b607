#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}

// Types a text into a text widget one character every 0.2 s of game time, after what it already holds.
class StringLoop : public engine::Script {
 public:
  StringLoop();

  // Scene-set.
  std::string _String;
  engine::Ref<engine::Text> _text;
  // Code-set: the characters of _String.
  std::vector<char> ch;

  void Start() override;

  // Starts typing _String.
  void ShowTextondialoge();
  // Types ch into _text; the argument is not used.
  engine::Routine ShowText(std::string Discuss);
};
