// What the menu tells the player after a press: a toast for each button that leads out of the game, and
// a fortune wheel that shows its countdown once and no amount before a spin has won one.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "tests/game/frontend/MenuRig.h"

namespace {

class MenuFeedbackTest : public frontend_test::MenuTest {};

TEST_F(MenuFeedbackTest, ALinkButtonSaysWhatItDid) {
  struct Case {
    const char* privacyLink;
    const char* toast;
  } cases[] = {
      {"https://washday.example/privacy", "Opening the privacy policy"},
      {"file:///etc/passwd", "Could not open the privacy policy"},
      {"", "No address is set for the privacy policy"},
  };
  for (const Case& c : cases) {
    restart();
    content_.links.privacyPolicy = c.privacyLink;
    openNamedMenu();
    EXPECT_FALSE(shown("LinkToast")) << c.privacyLink;
    press("SettingsButton");
    press("PrivacyButton");
    ASSERT_TRUE(shown("LinkToast")) << c.privacyLink;
    EXPECT_EQ(text("LinkToastText"), c.toast);
    stepSeconds(3.0);
    EXPECT_FALSE(shown("LinkToast")) << "the toast goes by itself";
  }
  press("SettingsCloseButton");
  press("RateUsButton");
  EXPECT_EQ(text("LinkToastText"), "Opening the rating page");
}

TEST_F(MenuFeedbackTest, TheWheelShowsItsCountdownOnceAndNoStrayAmount) {
  openNamedMenu();
  press("FortuneWheelButton");
  step();
  int zeros = 0, countdowns = 0;
  for (const auto& e : engine::collectUiElements(engine())) {
    const auto* t = e.rect->gameObject().getComponent<engine::Text>();
    if (!t || !t->enabled() || t->text.empty()) continue;
    if (t->text == "0") ++zeros;
    // The cooldown's figure, h:mm:ss, wherever it is drawn.
    if (std::regex_search(t->text, std::regex(R"(\d:\d\d:\d\d)"))) ++countdowns;
  }
  EXPECT_EQ(zeros, 0);
  EXPECT_EQ(countdowns, 1);
}

}  // namespace
