/*
 * Shows a short message after a click on a button that leads to a page. The click listener
 * compares the opener's attempt count with the one LateUpdate stored last, which tells whether
 * this click reached the opener. It has to be added after the listener that opens the page, or it
 * would look too early. Update hides the box again when the time is up.
 */
#include "game/scenes/LinkToast.h"

#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/MainMenuStyle.h"
#include "engine/ui/UiRect.h"
#include "game/scenes/UiWidgets.h"

namespace {
constexpr int kToastOrder = 200;
}  // namespace

std::string LinkToast::lineFor(const std::string& page, bool asked, bool handedOn) {
  if (!asked) return "No address is set for " + page;
  return handedOn ? "Opening " + page : "Could not open " + page;
}

void LinkToast::watch(engine::Button& button, const std::string& page) {
  engine::Ref<LinkToast> self(*this);
  button.onClick.addSceneListener([self, page] {
    // The button may outlive the toast, so the reference is resolved at each click.
    LinkToast* toast = self.get();
    if (!toast) return;
    const auto& opener = toast->services().urlOpener;
    // With 3 stored and 4 now, the opener was asked. Without an opener this is false, which also
    // keeps the next line from using a null one.
    const bool asked = opener && opener->attempts() > toast->seenAttempts_;
    toast->show(lineFor(page, asked, asked && opener->lastHandedOn()));
  });
}

void LinkToast::show(const std::string& line) {
  if (engine::Text* t = text.get()) t->text = line;
  if (engine::GameObject* b = box.get()) b->setActive(true);
  // A click while the toast is showing starts the full time again.
  shownFor_ = 0.0f;
}

void LinkToast::Update() {
  // Negative means hidden; zero and above is the time shown so far.
  if (shownFor_ < 0.0f) return;
  // Real time: the exit menu and the level's dialogs stop game time.
  shownFor_ += time().unscaledDeltaTime();
  if (shownFor_ < kSeconds) return;
  shownFor_ = -1.0f;
  if (engine::GameObject* b = box.get()) b->setActive(false);
}

void LinkToast::LateUpdate() {
  if (const auto& opener = services().urlOpener) seenAttempts_ = opener->attempts();
}

LinkToast& buildLinkToast(engine::Scene& scene, glm::vec2 anchor, glm::vec2 position) {
  engine::GameObject& canvas = makeCanvas(scene, "ToastCanvas", kToastOrder);
  auto& toast = canvas.addComponent<LinkToast>();
  engine::Image& box = makeBox(scene, canvas, "LinkToast", anchor, position, {640.0f, 56.0f},
                               glm::vec4(0.05f, 0.07f, 0.12f, 0.92f));
  toast.text = makeText(scene, box.gameObject(), "LinkToastText", "", menu_style::kCentre, {0.0f, 0.0f},
                        {620.0f, 50.0f}, 26.0f);
  auto* line = toast.text->gameObject().getComponent<engine::UiRect>();
  line->stretch();
  // On a stretched rect the size works as a margin: 640 - 20 = 620 wide, and 460 in the narrower
  // compact box.
  line->size = {-20.0f, -6.0f};
  // Upright, narrower, and under the menu's title where it hangs from the top.
  const float below = anchor.y < 0.5f ? 100.0f : 0.0f;
  placeOnCompact(box.gameObject(), engine::Placement::fixed(anchor, position + glm::vec2(0.0f, below), {480.0f, 56.0f}));
  box.gameObject().setActive(false);
  toast.box = box.gameObject();
  return toast;
}
