/*
 * Checks that the menu's avatar image takes its sprite and its tint from the same avatar, for a
 * choice stored before the menu opens and for one made in the popup.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "tests/game/frontend/MenuRig.h"

namespace {

using MainMenuAvatarTintTest = frontend_test::MenuTest;

glm::vec4 avatarColour(engine::Engine& engine) { return engine::findImage(engine, "AvatarImage")->color; }

TEST_F(MainMenuAvatarTintTest, TheMenuAvatarTakesTheColourOfTheAvatarItShows) {
  // A stored choice shows at start-up in its own colour, not the first avatar's.
  prefs().setInt("i", 1);
  openNamedMenu("Rosa");
  EXPECT_EQ(engine::findImage(engine(), "AvatarImage")->sprite, "avatar:Bo");
  EXPECT_EQ(avatarColour(engine()), content_.avatars[1].colour);

  ASSERT_TRUE(press("PlayerInfoButton"));
  // Cy, index 2, is blue where Ann is red and Bo green, so a tint left from either fails below.
  ASSERT_TRUE(press("AvatarChoice2"));
  ASSERT_TRUE(press("AvatarOkButton"));
  step();
  EXPECT_EQ(engine::findImage(engine(), "AvatarImage")->sprite, "avatar:Cy");
  EXPECT_EQ(avatarColour(engine()), content_.avatars[2].colour);
}

}  // namespace
