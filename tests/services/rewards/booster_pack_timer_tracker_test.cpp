/*
 * Checks the countdown to the next free booster pack by moving the simulated clock.
 * StartAfterLastBooster sets when the last pack was taken, attaches listeners and starts the
 * tracker; the tests then step the world and watch the minute reports, the finish event and
 * HasReward. The test settings ask for a wait of four hours.
 */
#include "services/rewards/booster_pack_timer_tracker.h"

#include <gtest/gtest.h>

#include "content/settings/rewards_settings.h"
#include "services/rewards/rewards_handler.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "services/service_rig.h"

namespace vorrak {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

struct BoosterCountdownTest : ::testing::Test {
  // The order matters: Init works from the stored time, and when the wait is already over it
  // raises Finished at once, which a listener added later would miss.
  void StartAfterLastBooster(TimedScheduler::Duration ago) {
    Service::UserRewards()->LastFreeBooster = Time::UtcNow() - ago;
    tracker.EveryMinute.Add(tracker, [this](TimedScheduler::Duration left) { minutesLeft.push_back(left); });
    tracker.Finished.Add(tracker, [this] { ++finished; });
    tracker.Init(Assets::Load<RewardsSettings>("test/rewards"), handler);
  }

  ServiceRig rig;
  GameObject& lobbyScene = rig.world.Build(R"(
name: Rewards
RewardsHandler: {rewardSettings: test/rewards}
BoosterPackTimerTracker: {}
)");
  RewardsHandler& handler = *lobbyScene.GetComponent<RewardsHandler>();
  BoosterPackTimerTracker& tracker = *lobbyScene.GetComponent<BoosterPackTimerTracker>();
  std::vector<TimedScheduler::Duration> minutesLeft;
  int finished = 0;
};

TEST_F(BoosterCountdownTest, IsDueAtOnceWhenTheWaitHasPassed) {
  StartAfterLastBooster(hours(4));
  EXPECT_TRUE(tracker.HasReward());
  EXPECT_EQ(finished, 1);
}

TEST_F(BoosterCountdownTest, CountsDownByTheMinuteToTheEndOfTheWait) {
  StartAfterLastBooster(hours(3) + minutes(30));
  EXPECT_FALSE(tracker.HasReward());

  rig.world.StepSeconds(59);
  EXPECT_TRUE(minutesLeft.empty()) << "the first report comes a minute after the start";
  // 59 + 2 = 61 seconds in, the first report has come, with about 29 of the 30 minutes left; the
  // two seconds of tolerance absorb the frame steps.
  rig.world.StepSeconds(2);
  ASSERT_EQ(minutesLeft.size(), 1u);
  EXPECT_NEAR(std::chrono::duration<double>(minutesLeft[0]).count(), 29 * 60, 2);

  // Brings the total to 61 + 1680 = 1741 seconds, just short of the 1800 that remained; the next
  // 60 pass the end at 1801.
  rig.world.StepSeconds(28 * 60);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(tracker.HasReward());
  rig.world.StepSeconds(60);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(tracker.HasReward());
}

TEST_F(BoosterCountdownTest, AnUnlockTakesTheBoosterAndARestartCountsAgain) {
  StartAfterLastBooster(hours(5));
  // The lobby's answer takes the reward away before a new time is stored, so HasReward turns false
  // without a restart.
  rig.lobby.Deliver("ShowUnlockedBooster");
  EXPECT_FALSE(tracker.HasReward());

  Service::UserRewards()->UpdateFreeBoosterTime();
  // Storing the time doesn't restart the countdown by itself, so the timer is started again from
  // the new value.
  tracker.InitTimer();
  EXPECT_FALSE(tracker.HasReward());
  // Steps four hours less the two minutes, plus two seconds to get past the end. The first finish
  // came at the start, since five hours had already gone by.
  rig.world.StepSeconds(4 * 3600 - 2 * 60 + 2);
  EXPECT_EQ(finished, 2) << "the unlock is stored two minutes early";
  EXPECT_TRUE(tracker.HasReward());
}

}  // namespace
}  // namespace vorrak
