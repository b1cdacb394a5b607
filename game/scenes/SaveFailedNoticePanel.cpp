/*
 * Builds a hidden red strip on its own canvas and hands its panel and text to the component that
 * manages them.
 */
#include "game/scenes/SaveFailedNoticePanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/PanelAnnouncer.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/UiWidgets.h"
#include "game/state/SaveFailedNotice.h"

namespace {
// Above the menus and the HUD, under a full-screen ad.
constexpr int kNoticeSortOrder = 40;
}  // namespace

void buildSaveFailedNotice(engine::Scene& scene) {
  engine::GameObject& canvas = makeCanvas(scene, "SaveNoticeCanvas", kNoticeSortOrder);
  // Sits on the canvas rather than the strip, so hiding the strip leaves this component's own
  // object active.
  auto& notice = canvas.addComponent<SaveFailedNotice>();
  engine::Image& strip = makeBox(scene, canvas, "SaveFailedNotice", {0.5f, 0.0f}, {0.0f, 8.0f}, {900.0f, 56.0f}, menu_style::kRed);
  engine::GameObject& panel = strip.gameObject();
  panel.addComponent<PanelAnnouncer>();
  notice.message = makeText(scene, panel, "SaveFailedNoticeText", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 50.0f}, 26.0f);
  notice.panel = panel;
  // Starts hidden, after the references are set.
  panel.setActive(false);
}
