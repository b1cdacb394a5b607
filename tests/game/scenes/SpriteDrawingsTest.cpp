// The game names a drawing for every sprite its screens can show, so the front end never falls back to a
// plain box for a picture (a tick, a lock, a mode's card, a day's coins).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteShapes.h"
#include "game/content/ContentLoader.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "game/level/TimerScript.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::ShapeKind;

class SpriteDrawingsTest : public testing_support::SceneTest {
 protected:
  SpriteDrawingsTest() {
    TimerScript::canRunTimer = false;
    ContentResult loaded = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
    EXPECT_TRUE(loaded.ok());
    if (loaded.ok()) content = loaded.value();
    registerGameScenes(engine(), content);
  }

  // The sprites on every image of the loaded scenes, shown or hidden.
  std::set<std::string> spritesOnImages() {
    std::set<std::string> out;
    engine().forEachObject([&](engine::GameObject& o) {
      for (const engine::Image* image : o.getComponents<engine::Image>()) {
        if (!image->sprite.empty()) out.insert(image->sprite);
      }
    });
    return out;
  }
  const engine::SpriteShape* shape(const std::string& sprite) {
    const auto* shapes = engine().system<engine::SpriteShapes>();
    return shapes ? shapes->find(sprite) : nullptr;
  }

  GameContent content;
};

TEST_F(SpriteDrawingsTest, EverySpriteTheScreensCanShowHasADrawing) {
  engine().scenes().openNow(1);
  step(2);
  std::set<std::string> sprites = spritesOnImages();
  // The menu swaps these in as the player plays (audio toggles, a chosen mode, a claimed day, an avatar).
  const MainMenuScriptHandler* menu = MainMenuScriptHandler::mmsh.get();
  ASSERT_NE(menu, nullptr);
  for (const auto* list : {&menu->avatarSprites, &menu->dailyRewardSprites, &menu->LockedModeSprite,
                           &menu->UnLockedModeSprites}) {
    sprites.insert(list->begin(), list->end());
  }
  sprites.insert({menu->audioOn, menu->audioOff, menu->WatchAdsLevelUnlockSprite});
  ASSERT_TRUE(openGameplayScene(engine()));
  step(2);
  const std::set<std::string> level = spritesOnImages();
  sprites.insert(level.begin(), level.end());

  for (const std::string& sprite : sprites) {
    const engine::SpriteShape* s = shape(sprite);
    ASSERT_NE(s, nullptr) << "\"" << sprite << "\" has no drawing";
    EXPECT_NE(s->kind, ShapeKind::Plain) << sprite;
  }
}

TEST_F(SpriteDrawingsTest, PicturesFollowTheContent) {
  // The shipped modes' cards and the week's cards: what differs between pictures of one kind.
  const struct {
    std::string sprite;
    ShapeKind kind;
    bool night;
    bool bigWheels;
    int day;
    bool locked;
  } cases[] = {
      {"mode:Yard Wash", ShapeKind::ModeCard, false, false, 1, false},
      {"mode:Night Shift", ShapeKind::ModeCard, true, false, 1, false},
      {"mode:Monster Trucks", ShapeKind::ModeCard, false, true, 1, false},
      {"mode-locked:Night Shift", ShapeKind::ModeCard, true, false, 1, true},
      {"mode-locked:Monster Trucks", ShapeKind::ModeCard, false, true, 1, true},
      {"daily:3", ShapeKind::DayCard, false, false, 3, false},
      {"daily:7", ShapeKind::DayCard, false, false, 7, false},
      {"audio-off-cross", ShapeKind::Cross, false, false, 1, false},
      // A sound that is on shows a tick, never the cross of a sound that is off.
      {"audio-on-tick", ShapeKind::Tick, false, false, 1, false},
      {"tick", ShapeKind::Tick, false, false, 1, false},
      {"lock", ShapeKind::Lock, false, false, 1, false},
      {"video-offer-star", ShapeKind::Star, false, false, 1, false},
      {"wheel", ShapeKind::Wheel, false, false, 1, false},
      {"pointer", ShapeKind::Pointer, false, false, 1, false},
  };
  // Every avatar the player can pick has a face.
  ASSERT_FALSE(content.avatars.empty());
  for (const AvatarDef& avatar : content.avatars) {
    const engine::SpriteShape* s = shape("avatar:" + avatar.name);
    ASSERT_NE(s, nullptr) << avatar.name;
    EXPECT_EQ(s->kind, ShapeKind::Face) << avatar.name;
  }
  for (const auto& c : cases) {
    const engine::SpriteShape* s = shape(c.sprite);
    ASSERT_NE(s, nullptr) << c.sprite;
    EXPECT_EQ(s->kind, c.kind) << c.sprite;
    EXPECT_EQ(s->night, c.night) << c.sprite;
    EXPECT_EQ(s->bigWheels, c.bigWheels) << c.sprite;
    EXPECT_EQ(s->day, c.day) << c.sprite;
    EXPECT_EQ(s->locked, c.locked) << c.sprite;
  }
  // The wheel's sectors wear the content's colours.
  const engine::SpriteShape* wheel = shape("wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->colours, content.wheel.sectorColours);
  EXPECT_EQ(shape("daily:8"), nullptr);
}

}  // namespace
