/*
 * Checks when waits, routines and timed components end, by moving a simulated world on in frames
 * or seconds. The expected moments lie a little before and after each limit, so a timer that
 * starts early, restarts wrongly or fires twice shows up in a count or a state.
 */
#include "core/activation.h"
#include "core/pausable_routine.h"
#include "core/timed_scheduler.h"
#include "core/waits.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

using namespace std::chrono_literals;

// Wraps a wait in a Task so that StartRoutine can run it. The wait is taken by value because it
// has to live in the coroutine's frame while the routine is suspended.
template <class Wait>
Task Awaiting(Wait wait) {
  co_await wait;
}

TEST(Waits, EndOnTheirFrameConditionOrTimeout) {
  TestWorld world;
  bool isOpen = false;
  EXPECT_FALSE(world.StartRoutine(Awaiting(WaitForFrames(0))).IsRunning());
  const Routine frames = world.StartRoutine(Awaiting(WaitForFrames(3)));
  const Routine opened = world.StartRoutine(Awaiting(WaitUntilWithTimeout([&] { return isOpen; }, 60)));
  // The condition never lets go, so only the one second timeout can end this wait. Three frames
  // (0.1 s) and 0.8 s leave it running at 0.9 s; another 0.2 s takes it to 1.1 s.
  const Routine never = world.StartRoutine(Awaiting(WaitWhileWithTimeout([] { return true; }, 1)));

  world.StepFrames(2);
  EXPECT_TRUE(frames.IsRunning() && opened.IsRunning());
  isOpen = true;
  world.StepFrames();
  EXPECT_FALSE(frames.IsRunning() || opened.IsRunning());
  world.StepSeconds(0.8);
  EXPECT_TRUE(never.IsRunning());
  world.StepSeconds(0.2);
  EXPECT_FALSE(never.IsRunning());
}

TEST(Waits, CanBeAskedByHandOnceAFrame) {
  TestWorld world;
  world.StepFrames();
  WaitForFrames frames(2);
  // No frame is stepped between these askings, so the wait counts calls, not frames: asking it
  // twice in a frame would use it up twice as fast.
  EXPECT_FALSE(frames.HasCompletedFrames());
  EXPECT_FALSE(frames.HasCompletedFrames());
  EXPECT_TRUE(frames.HasCompletedFrames()) << "the third asking is past two frames";

  bool isOpen = false;
  WaitUntilWithTimeout door([&] { return isOpen; }, 0.1f);
  // Starts at 1 for the check that first enters the loop. Three askings have only two steps
  // between them, so the first asking already counts a frame's time: 1/30, 2/30, 3/30.
  int askings = 1;
  while (!door.IsTimedOut()) {
    world.StepFrames();
    ++askings;
  }
  EXPECT_EQ(askings, 3) << "three frames of a thirtieth of a second reach a tenth";
  isOpen = true;
  EXPECT_FALSE(WaitUntilWithTimeout([&] { return isOpen; }, 0).KeepWaiting());
}

TEST(PausableRoutine, PausesStopsAndGoesOnFromWhereItWas) {
  TestWorld world;
  int steps = 0;
  int finishes = 0;
  // Returning a wait keeps the routine going and nullopt finishes it, so the fifth step is the
  // last.
  PausableRoutine routine(GameObject::Create("Host").AddComponent<Component>(),
                          [&] { return ++steps < 5 ? std::optional(NextFrame()) : std::nullopt; });
  // Subscribes again on each start. The final count of one finish shows that the subscription from
  // the stopped run does not fire as well.
  const auto start = [&] {
    routine.Finished.Add(world, [&] { ++finishes; });
    routine.Start();
  };

  start();
  routine.Pause();
  world.StepFrames(3);
  // Start takes the first step at once, and the paused frames add none. One frame after Resume
  // makes two steps; the second run goes on to five because the counter lives outside the routine.
  EXPECT_EQ(steps, 1);
  routine.Resume();
  world.StepFrames();
  routine.Stop(false);
  world.StepFrames(3);
  EXPECT_EQ(std::pair(steps, finishes), std::pair(2, 0));

  start();
  world.StepFrames(9);
  EXPECT_EQ(std::pair(steps, finishes), std::pair(5, 1));
  EXPECT_EQ(routine.CurrentState(), PausableRoutine::State::Stopped);
}

TEST(DisableTimed, CountsFromTheLatestActivation) {
  TestWorld world;
  GameObject& banner = world.Build("DisableTimed: {time: 1}");
  world.StepSeconds(0.7);
  banner.SetActive(false);
  banner.SetActive(true);
  // By now 1.4 s have passed since the banner was built but only 0.7 s since it was switched on
  // again; the next 0.4 s bring that to 1.1 s, past the limit.
  world.StepSeconds(0.7);
  EXPECT_TRUE(banner.IsActive());
  world.StepSeconds(0.4);
  EXPECT_FALSE(banner.IsActive());
}

TEST(DelayedEnable, WorksAgainAfterAnInterruptedDelay) {
  TestWorld world;
  GameObject& host = world.Build(R"(
DelayedEnable: {gObj: Glow, activationDelay: 1}
children: [{name: Glow, active: false}])");
  host.SetActive(false);
  host.SetActive(true);
  world.StepSeconds(0.9);
  EXPECT_FALSE(host.Child(0).IsActive());
  world.StepSeconds(0.2);
  EXPECT_TRUE(host.Child(0).IsActive());
}

TEST(DelayedEnable, DoesNothingWithoutItsObject) {
  TestWorld world;
  world.Build("DelayedEnable: {activationDelay: 0.2, checkEveryFrame: true}");
  GameObject& host = world.Build(R"(
DelayedEnable: {gObj: Glow, activationDelay: 0.2}
children: [{name: Glow, active: false}])");
  world.StepFrames();
  // The object goes while the delay is still running, so the component must look at it again when
  // the 0.2 s are over.
  host.Child(0).Destroy();
  world.StepSeconds(0.5);
  EXPECT_EQ(host.ChildCount(), 0) << "and no error was logged";
}

TEST(TimedScheduler, ReportsSecondsAndMinutesAndFinishesOnce) {
  TestWorld world;
  TimedScheduler countdown(world, 90s);
  int seconds = 0;
  int finishes = 0;
  std::vector<TimedScheduler::Duration> minutes;
  countdown.EverySecond.Add(world, [&] { ++seconds; });
  countdown.EveryMinute.Add(world, [&](TimedScheduler::Duration left) { minutes.push_back(left); });
  countdown.Finished.Add(world, [&] { ++finishes; });

  world.StepSeconds(89);
  EXPECT_EQ(finishes, 0);
  // Runs 39 s past the end to show that Finished does not repeat. The single minute report comes
  // with 30 s left, 60 s into the 90.
  world.StepSeconds(40);
  EXPECT_EQ(finishes, 1);
  EXPECT_NEAR(seconds, 89, 2);
  ASSERT_EQ(minutes.size(), 1u);
  EXPECT_EQ(std::chrono::round<std::chrono::seconds>(minutes[0]), 30s);
}

TEST(TimedScheduler, MayBeReplacedByItsOwnSubscriber) {
  TestWorld world;
  auto countdown = std::make_unique<TimedScheduler>(world, 1s);
  // Destroys the scheduler from inside its own notification, so it must not touch its members once
  // a subscriber has returned. Finished would be due at the same second and must stay silent.
  countdown->EverySecond.Add(world, [&] { countdown.reset(); });
  countdown->Finished.Add(world, [] { ADD_FAILURE(); });
  world.StepSeconds(3);
  EXPECT_FALSE(countdown);
}

TEST(TimedScheduler, FindsTheNextWeekday) {
  TestWorld world({.startDate = ParseDate("2026-01-07 15:00:00Z")});
  // The start date is itself a Wednesday, so today counts as the next one, and the time of day is
  // dropped. Monday lies five days on.
  EXPECT_EQ(TimedScheduler::GetDateOnDayFromNow(std::chrono::Wednesday), ParseDate("2026-01-07"));
  EXPECT_EQ(TimedScheduler::GetDateOnDayFromNow(std::chrono::Monday), ParseDate("2026-01-12"));
}

}  // namespace
}  // namespace vorrak
