/*
 * Builds the loading panel and hands its bar, text and content settings to a LoadingScript. The
 * panel is hidden last, after the script has everything it needs.
 */
#include "game/scenes/LoadingPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadingScript.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"

using namespace menu_style;

engine::GameObject& buildLoadingPanel(engine::Scene& scene, engine::GameObject& canvas, const GameContent& content,
                                      int gameplayBuildIndex) {
  engine::GameObject& panel = makePanel(scene, canvas, UiNames::LoadingPanel, kBackdrop, true);
  makeText(scene, panel, "LoadingTitle", "Filling the tank...", kCentre, {0.0f, -90.0f}, {800.0f, 70.0f}, 44.0f,
           kGold);
  makeBox(scene, panel, "LoadingBarBack", kCentre, {0.0f, 0.0f}, {700.0f, 40.0f}, kGrey);
  // The same place and size as the grey box, and made after it, so the unfilled part of the bar
  // shows grey.
  engine::Image& bar = makeBox(scene, panel, "LoadingBar", kCentre, {0.0f, 0.0f}, {700.0f, 40.0f}, kGreen);
  bar.fillMethod = engine::FillMethod::Horizontal;
  // Empty at first, in step with the text's "0 %".
  bar.setFillAmount(0.0f);
  engine::Text& text = makeText(scene, panel, UiNames::LoadingText, "0 %", kCentre, {0.0f, 60.0f}, {300.0f, 50.0f}, 32.0f);
  auto& loading = panel.addComponent<LoadingScript>();
  loading.loadingFill = bar;
  loading.loadingProgress = text;
  loading.addition = content.loadingPanel.addition;
  loading.wait = content.loadingPanel.wait;
  // A negative build index means the scene was not found, so the number from the content is used;
  // index 0 is valid and is kept.
  loading.sceneNum = gameplayBuildIndex >= 0 ? gameplayBuildIndex : content.loadingPanel.sceneNum;
  panel.setActive(false);
  return panel;
}
