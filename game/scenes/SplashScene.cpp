/*
 * Sets up the boot scene in one pass: the run's singletons first, then a canvas whose yard picture
 * carries the title and tagline as children, and last an object with the SplashScreen script.
 */
#include "game/scenes/SplashScene.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/SplashScreen.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/SpriteNames.h"
#include "game/scenes/UiWidgets.h"

using namespace menu_style;

void buildSplashScene(engine::Scene& scene, const GameContent& content) {
  buildRunSingletons(scene, content);
  engine::GameObject& canvas = makeCanvas(scene, "SplashCanvas");
  // A flat picture of a sunny yard drawn by the UI painter: no meshes, so the first frame comes at once.
  engine::Image& back = makeBox(scene, canvas, "SplashBackground", kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f},
                                glm::vec4(1.0f));
  back.sprite = SpriteNames::SplashYard;
  // Both lines are placed from the picture's centre with y growing downward: the title spans -270
  // to -130 and the tagline -125 to -65, so a larger title box would run into the tagline.
  engine::Text& title = makeText(scene, back.gameObject(), "SplashTitle", "washday", kCentre, {0.0f, -200.0f},
                                 {900.0f, 140.0f}, 120.0f, kGold);
  title.bold = true;
  title.outline = 6.0f;
  title.outlineColor = glm::vec4(0.1f, 0.12f, 0.3f, 1.0f);
  engine::Text& tagline = makeText(scene, back.gameObject(), "SplashTagline", "every car deserves a shine", kCentre,
                                   {0.0f, -95.0f}, {900.0f, 60.0f}, 36.0f);
  tagline.bold = true;
  tagline.outline = 3.0f;
  tagline.outlineColor = glm::vec4(0.1f, 0.25f, 0.5f, 1.0f);
  scene.createObject("Splash").addComponent<SplashScreen>();
}
