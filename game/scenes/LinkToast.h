#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A short line at the bottom of the screen after a button that opens a page outside the game: "Opening
// the rating page", or why nothing opened. It reads the URL opener's count of attempts, so it tells what
// the click really did.
class LinkToast : public engine::Script {
 public:
  static constexpr float kSeconds = 2.5f;

  engine::Ref<engine::GameObject> box;
  engine::Ref<engine::Text> text;

  // After the button's own listeners: a toast about `page` ("the rating page").
  void watch(engine::Button& button, const std::string& page);
  // The line for a click that asked the opener (handedOn: it took the address) or did not ask it.
  static std::string lineFor(const std::string& page, bool asked, bool handedOn);

  void Update() override;
  void LateUpdate() override;

 private:
  void show(const std::string& line);
  int seenAttempts_ = 0;
  float shownFor_ = -1.0f;
};

// The toast on a canvas of its own above the scene's UI (not a child of "Canvas", whose child indices
// the exit menu relies on), placed where it covers no button of the scene.
LinkToast& buildLinkToast(engine::Scene& scene, glm::vec2 anchor, glm::vec2 position);
