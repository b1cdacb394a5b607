#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "tests/game/frontend/MenuRig.h"

namespace {

using ProfileTest = frontend_test::MenuTest;
using MainMenuTest = frontend_test::MenuTest;

TEST_F(ProfileTest, FirstLaunchAsksForANameThatIsStoredAtTheEndOfTheEdit) {
  openMenu();
  ASSERT_TRUE(shown("AvatarPopup"));
  EXPECT_EQ(text("NameFieldHint"), "Type your name");
  // The field has the keyboard without a click.
  EXPECT_TRUE(engine::findInputField(engine(), "NameField")->isFocused());
  EXPECT_TRUE(shown("AvatarTick0"));
  // An edit that ends with nothing typed hides OK until a name comes; a hint holds its place meanwhile
  // and gives way to it.
  typeName("");
  EXPECT_FALSE(shown("AvatarOkButton"));
  const engine::Text* okHint = engine::findText(engine(), "AvatarOkHint");
  ASSERT_NE(okHint, nullptr);
  EXPECT_TRUE(okHint->enabled());
  EXPECT_EQ(okHint->text, "Type a name, then press OK");
  typeName("Rosa");
  EXPECT_EQ(prefs().getString("text"), "Rosa");
  EXPECT_TRUE(shown("AvatarOkButton"));
  EXPECT_FALSE(okHint->enabled());
  press("AvatarChoice2");
  EXPECT_EQ(prefs().getInt("i", 0), 2);
  EXPECT_FALSE(shown("AvatarTick0"));
  EXPECT_TRUE(shown("AvatarTick2"));
  ASSERT_TRUE(press("AvatarOkButton"));
  EXPECT_FALSE(shown("AvatarPopup"));
  EXPECT_EQ(text("UserInfoText"), "Rosa");
  EXPECT_EQ(engine::findImage(engine(), "AvatarImage")->sprite, "avatar:Cy");
}

TEST_F(ProfileTest, AnEmptiedFieldNeverWipesAStoredName) {
  openNamedMenu("Rosa");
  EXPECT_FALSE(shown("AvatarPopup"));
  ASSERT_TRUE(press("PlayerInfoButton"));
  ASSERT_TRUE(shown("AvatarPopup"));
  // The stored name is the hint; the field itself is empty.
  EXPECT_EQ(text("NameFieldHint"), "Rosa");
  EXPECT_EQ(engine::findInputField(engine(), "NameField")->text(), "");
  typeName("");
  EXPECT_EQ(prefs().getString("text"), "Rosa");
  EXPECT_FALSE(shown("AvatarOkButton"));
  press("AvatarCloseButton");
  EXPECT_FALSE(shown("AvatarPopup"));
  // In a new visit, OK before any edit closes the popup too once a name is stored.
  restart();
  openNamedMenu("Rosa");
  press("PlayerInfoButton");
  ASSERT_TRUE(press("AvatarOkButton"));
  EXPECT_FALSE(shown("AvatarPopup"));
}

// A stored name longer than anyone can type (written from outside the game) is drawn cut to the typing
// limit with an ellipsis, on the menu and as the field's hint; the stored text stays as it is.
TEST_F(ProfileTest, AStoredNameLongerThanTheTypingLimitIsDrawnCut) {
  auto repeated = [](const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  };
  const std::string more = "\u2026";
  struct Case {
    std::string stored;
    std::string drawn;
  };
  const Case cases[] = {
      {"Rosa", "Rosa"},
      {repeated("W", 16), repeated("W", 16)},
      {repeated("W", 17), repeated("W", 16) + more},
      {repeated("W", 1 << 20), repeated("W", 16) + more},
      // Characters, not bytes, count.
      {repeated("\u00e9", 16), repeated("\u00e9", 16)},
      {repeated("\u00e9", 40), repeated("\u00e9", 16) + more},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.substr(0, 40));
    restart();
    openNamedMenu(c.stored);
    EXPECT_EQ(text("UserInfoText"), c.drawn);
    ASSERT_TRUE(press("PlayerInfoButton"));
    EXPECT_EQ(text("NameFieldHint"), c.drawn);
    EXPECT_EQ(prefs().getString("text"), c.stored);
  }
}

TEST_F(ProfileTest, AStoredAvatarOutsideTheListShowsTheFirst) {
  prefs().setInt("i", 9);
  openNamedMenu("Rosa");
  EXPECT_EQ(engine::findImage(engine(), "AvatarImage")->sprite, "avatar:Ann");
  press("PlayerInfoButton");
  EXPECT_TRUE(shown("AvatarTick0"));
}

TEST_F(MainMenuTest, FirstLaunchGrantsOneHundredCoinsOnceOnEveryCounter) {
  openMenu();
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(text("MainCoinsText"), "100");
  prefs().setInt("TotalCoinsEarned", 0);
  restartAndOpenMenu();
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(text("MainCoinsText"), "0");
}

TEST_F(MainMenuTest, AReturnFromPlayOwesOneInterstitialAndThePauseIsUndone) {
  // The ad manager's pacing counter starts once an interstitial is asked for.
  openMenu();
  EXPECT_EQ(AdsManager::Instance->count, 0.0f);
  restart();
  prefs().setInt("ComingFromGP", 1);
  openMenu();
  EXPECT_EQ(prefs().getInt("ComingFromGP", -1), 0);
  EXPECT_GT(AdsManager::Instance->count, 0.0f);
  engine().time().setTimeScale(0.0f);
  step();
  EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

TEST_F(MainMenuTest, TheAudioTogglesShowThePlayersChoiceForTheWholeRun) {
  prefs().setString("text", "Rosa");
  openMenu();
  SoundManager& sound = *SoundManager::_SoundManager;
  ASSERT_EQ(sound.musicSource->volume(), 1.0f);
  // A level end silences the spray on the music channel; that is no mute, and home plays the music again.
  sound.playWaterParticalSounds(0.0f);
  engine().scenes().openNow(1);
  step(2);
  EXPECT_EQ(sound.musicSource->volume(), 1.0f);
  EXPECT_TRUE(MainMenuScriptHandler::mmsh->musicOn());
  MainMenuScriptHandler& menu = *MainMenuScriptHandler::mmsh;
  // The first press of each toggle silences its channel and shows it off.
  menu.MusicToggle();
  EXPECT_EQ(sound.musicSource->volume(), 0.0f);
  EXPECT_EQ(MainMenuScriptHandler::mmsh->musicButton->sprite, "audio-off-cross");
  menu.SoundToggle();
  EXPECT_EQ(sound.sfxSource->volume(), 0.0f);
  EXPECT_EQ(MainMenuScriptHandler::mmsh->soundButton->sprite, "audio-off-cross");
  menu.MusicToggle();
  EXPECT_EQ(sound.musicSource->volume(), 1.0f);
  EXPECT_EQ(MainMenuScriptHandler::mmsh->musicButton->sprite, "audio-on-tick");
  menu.MusicToggle();
  // A second visit of the menu in the same run keeps the mute and shows it.
  engine().scenes().openNow(1);
  step(2);
  EXPECT_EQ(sound.musicSource->volume(), 0.0f);
  EXPECT_FALSE(MainMenuScriptHandler::mmsh->musicOn());
  EXPECT_EQ(MainMenuScriptHandler::mmsh->musicButton->sprite, "audio-off-cross");
}

}  // namespace
