/*
 * Builds the run singletons first, then a canvas whose background image carries the title and
 * tagline as its children, and last an object with the SplashScreen script.
 */
#include "game/scenes/SplashScene.h"

#include "engine/ui/Image.h"
#include "game/frontend/SplashScreen.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/UiWidgets.h"

using namespace menu_style;

void buildSplashScene(engine::Scene& scene, const GameContent& content) {
  buildRunSingletons(scene, content);
  engine::GameObject& canvas = makeCanvas(scene, "SplashCanvas");
  // The texts are children of this image, so moving or hiding it takes them along.
  engine::Image& back = makeBox(scene, canvas, "SplashBackground", kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f}, kBackdrop);
  makeText(scene, back.gameObject(), "SplashTitle", "washday", kCentre, {0.0f, -30.0f}, {900.0f, 140.0f}, 110.0f,
           kGold);
  makeText(scene, back.gameObject(), "SplashTagline", "every car deserves a shine", kCentre, {0.0f, 80.0f},
           {900.0f, 60.0f}, 34.0f);
  scene.createObject("Splash").addComponent<SplashScreen>();
}
