/*
 * Spins the fortune wheel and checks where the disc lands, which prize is announced, what is paid
 * and when the next spin is allowed. A spin draws a sector, turns the disc over game time, then
 * announces the prize, pays it and restarts the cooldown, which runs on the wall clock. Tests
 * therefore step frames to finish a spin and set the clock to get past a wait. The sector is
 * either left to the engine's random service or fixed by replacing that service before the spin
 * starts.
 */
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/Random.h"
#include "engine/ui/UiRect.h"
#include "game/rewards/FortuneWheelManager.h"
#include "tests/game/rewards/RewardsRig.h"

namespace {

using std::chrono::minutes;

// Always picks sector k.
class FixedPick : public engine::Random {
 public:
  explicit FixedPick(int k) : k_(k) {}
  // The bounds are ignored, so k itself has to be a valid sector, 0 to 7.
  int range(int, int) override { return k_; }
  float value01() override { return 0.0f; }
  int k_;
};

// Landing angle of the disc -> prize index the wheel announces.
const std::map<int, int> kPrizeOfLanding = {{-1845, 7}, {-1890, 6}, {-1935, 5}, {-1980, 4},
                                            {-2025, 3}, {-2070, 2}, {-2115, 1}, {-2160, 0}};
// A spin ends on the first frame past 4 s of game time.
constexpr int kSpinFrames = 242;

class FortuneWheelTest : public RewardsRig {
 protected:
  // The lookup finds nothing while the panel is hidden, so the wheel must be open before this is
  // called.
  FortuneWheelManager& wheel() { return *engine().find("FortuneWheelPanel")->getComponent<FortuneWheelManager>(); }
  // Opens the wheel with its free spin due, listening to the prizes it announces.
  void openWithFreeSpin() {
    openMenu();
    openWheel();
    // The rig's cooldown is 30 minutes and begins when the panel first opens, so at 31 minutes the
    // spin is due; the step lets the timer notice.
    setClock(kStart + minutes(31));
    step();
    ASSERT_TRUE(spinUsable());
    wheel().onRewardGiven.addListener([this](int index) { announced.push_back(index); });
  }
  // Sector k lands at -(1845 + 45k) and gives prize 7 - k: k = 2 lands at -1935 and gives prize 5.
  void pick(int k) { engine().services().random = std::make_unique<FixedPick>(k); }

  std::vector<int> announced;
};

TEST_F(FortuneWheelTest, EverySectorIsReachedAndPaysItsOwnPrize) {
  openWithFreeSpin();
  std::set<int> landed;
  for (int spin = 0; spin < 160; ++spin) {
    const int before = balance();
    announced.clear();
    // Called directly because the button stays locked after any prize but 0, and the clock is not
    // moved past the cooldown between spins.
    wheel().TurnWheel();
    step(kSpinFrames);
    ASSERT_FALSE(wheel().spinning());
    // The cast drops the fraction, so a disc stopping short at -1844.9 becomes -1844 and is not
    // found in the table.
    const int angle = static_cast<int>(wheel().discAngle());
    ASSERT_TRUE(kPrizeOfLanding.count(angle)) << "landed at " << angle;
    const int prize = kPrizeOfLanding.at(angle);
    ASSERT_EQ(announced, std::vector<int>{prize}) << "landed at " << angle;
    EXPECT_EQ(balance() - before, content.wheel.coinRewards[static_cast<std::size_t>(prize)]) << prize;
    // The label of the prize won stands under the pointer at the top of the disc.
    const glm::vec2 label =
        engine().find("WheelSector" + std::to_string(prize))->getComponent<engine::UiRect>()->anchoredPosition;
    EXPECT_NEAR(label.x, 0.0f, 0.5f) << prize;
    EXPECT_LT(label.y, -100.0f) << prize;
    // Only the "another spin" prize leaves the spin button usable.
    EXPECT_EQ(spinUsable(), prize == 0) << prize;
    landed.insert(prize);
  }
  EXPECT_EQ(landed.size(), 8u);
  // Prize 0 adds no coins but still records a grant, hence one entry for each of the 160 spins.
  EXPECT_EQ(engine().transcript().entries("grant").size(), 160u);
}

TEST_F(FortuneWheelTest, SpinTurnsFourSecondsOfGameTimeThenPaysOnceAndLocks) {
  openWithFreeSpin();
  pick(2);
  ASSERT_TRUE(press("SpinButton"));
  EXPECT_FALSE(spinUsable());
  EXPECT_FALSE(shown("CloseWheelButton"));
  step(120);
  // Halfway in time is halfway in angle: from 0 towards -1935.
  EXPECT_NEAR(wheel().discAngle(), -967.5f, 1.0f);
  // With game time stopped, 600 frames must neither turn the disc nor end the spin. They do not
  // count towards its four seconds, so the remaining frames are still kSpinFrames - 120.
  engine().time().setTimeScale(0.0f);
  step(600);
  EXPECT_TRUE(wheel().spinning());
  EXPECT_NEAR(wheel().discAngle(), -967.5f, 1.0f);
  engine().time().setTimeScale(1.0f);
  step(kSpinFrames - 120);

  EXPECT_FLOAT_EQ(wheel().discAngle(), -1935.0f);
  EXPECT_EQ(announced, std::vector<int>{5});
  EXPECT_EQ(balance(), 300);
  EXPECT_TRUE(shown("CloseWheelButton"));
  EXPECT_TRUE(shown("WheelClaimLater"));
  EXPECT_FALSE(spinUsable());
  // The full half hour shows that the cooldown starts when the spin ends, not when the button is
  // pressed.
  EXPECT_EQ(text("SpinTimerText"), "Next Free Spin: 0:30:00");
  EXPECT_FALSE(shown("WheelCongratsPanel"));
  stepSeconds(1.5);
  EXPECT_TRUE(shown("WheelCongratsPanel"));
  EXPECT_EQ(text("WheelWonText"), "You got 300 cash!");

  ASSERT_TRUE(press("WheelCongratsOkButton"));
  // The next spin turns from where this one landed (-135) and lands on its own sector.
  setClock(kStart + minutes(62));
  step();
  ASSERT_TRUE(spinUsable());
  pick(0);
  ASSERT_TRUE(press("SpinButton"));
  step(120);
  // Five full turns taken off -1935 leave -135. Halfway from there to -1845 is -990, whereas a
  // start from 0 would give -922.5.
  EXPECT_NEAR(wheel().discAngle(), -135.0f + (-1845.0f + 135.0f) / 2.0f, 1.0f);
  step(kSpinFrames - 120);
  EXPECT_FLOAT_EQ(wheel().discAngle(), -1845.0f);
  EXPECT_EQ(announced, (std::vector<int>{5, 7}));
  EXPECT_EQ(balance(), 300 + 1000);
}

TEST_F(FortuneWheelTest, AnotherSpinPrizeFreesTheButtonAtOnce) {
  openWithFreeSpin();
  pick(7);
  ASSERT_TRUE(press("SpinButton"));
  step(kSpinFrames);
  EXPECT_EQ(announced, std::vector<int>{0});
  EXPECT_EQ(balance(), 0);
  EXPECT_TRUE(spinUsable());
  EXPECT_TRUE(shown("FreeSpinText"));
  stepSeconds(1.5);
  EXPECT_EQ(text("WheelWonText"), "You got another Spin!");
  // Still free after a restart.
  restartAt(kStart + minutes(32));
  openWheel();
  // A cooldown started by this spin would have most of its 30 minutes left here, so the free spin
  // must have been stored.
  EXPECT_TRUE(spinUsable());
}

TEST_F(FortuneWheelTest, SpinLocksTheWheelUntilARunStartedPastTheCooldown) {
  openWithFreeSpin();
  pick(3);
  ASSERT_TRUE(press("SpinButton"));
  step(kSpinFrames);
  ASSERT_EQ(announced, std::vector<int>{4});
  // Taken once the spin is over, because the waits below are measured from its end.
  const engine::WallTime spunAt = clock().now();

  restartAt(spunAt + minutes(10));
  openWheel();
  EXPECT_FALSE(spinUsable());
  EXPECT_EQ(text("SpinTimerText"), "Next Free Spin: 0:20:00");

  restartAt(spunAt + minutes(31));
  openWheel();
  EXPECT_TRUE(spinUsable());
  EXPECT_EQ(balance(), 200);
}

TEST_F(FortuneWheelTest, PrizeOutsideTheTablePaysNothingButStillCongratulates) {
  // Shortened before the menu opens, since the wheel is built from this content. Valid prizes are
  // now 0 to 2, which makes 3 the first one outside.
  content.wheel.coinRewards = {0, 50, 100};
  openWithFreeSpin();
  pick(4);  // lands on prize 3
  ASSERT_TRUE(press("SpinButton"));
  step(kSpinFrames);
  EXPECT_EQ(announced, std::vector<int>{3});
  EXPECT_EQ(balance(), 0);
  EXPECT_TRUE(engine().transcript().entries("grant").empty());
  stepSeconds(1.5);
  EXPECT_TRUE(shown("WheelCongratsPanel"));
  EXPECT_EQ(text("WheelWonText"), "");
  EXPECT_FALSE(spinUsable());
}

}  // namespace
