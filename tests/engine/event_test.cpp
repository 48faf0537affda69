/*
 * Checks the order in which events call their subscribers and routines resume, and what cuts
 * either of them short. Each test makes its own TestWorld, lets callbacks and coroutines write
 * words with Trace, steps the world by hand and compares what TakeTrace returns. TakeTrace also
 * empties the journal, so a call whose result is dropped clears away the words of the setup. Words
 * such as zero@1 end in the frame number.
 */
#include "engine/probe.h"

namespace vorrak {
namespace {

TEST(Event, ARaiseCallsThoseSubscribedWhenItBeganAndStillAlive) {
  TestWorld world;
  Event<int> event;
  auto shortLived = std::make_unique<Object>();
  // Declared ahead of the lambda, which captures it by reference and reads it when the event is
  // raised.
  Subscription first;
  first = event.Add(world, [&](int number) {
    Trace(fmt::format("first{}", number));
    event.Remove(first);
    event.Add(world, [] { Trace("late"); });
    shortLived = nullptr;
  });
  event.Add(*shortLived, [] { Trace("dead"); });
  event.Add(world, [] { throw std::runtime_error("broken"); });
  event.Add(world, [] { Trace("last"); });
  // This raise passes over dead, whose owner has just gone, and late, which was added while it
  // ran. The next one finds first removed and late in place.
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(TakeTrace(), "first1 last last late");
  EXPECT_TRUE(world.TakeError("broken"));
}

TEST(Event, RemovesOneSubscriptionOfAMethodAtATime) {
  TestWorld world;
  Probe& probe = world.Build("name: p").AddComponent<Probe>();
  TakeTrace();
  Event<std::string> event;
  event.Add(probe, &Probe::Say);
  event.Add(probe, &Probe::Say);
  event.Remove(probe, &Probe::Say);
  event.Raise("once");
  EXPECT_EQ(TakeTrace(), "p:once");

  const Callback<std::string> callback{probe, &Probe::Say};
  probe.DestroyNow();
  TakeTrace();
  callback("too late");
  EXPECT_FALSE(event.HasSubscribers());
  EXPECT_EQ(TakeTrace(), "");
}

// The name is taken by value, since the coroutine needs it after the caller's string is gone. A
// wait follows the last word too.
Task Count(std::string name, double seconds) {
  for (int i = 0; i < 2; ++i) {
    Trace(fmt::format("{}@{}", name, Time::Frame()));
    co_await Seconds(seconds);
  }
}

TEST(Routine, RunsAtOnceAndResumesWhenItsWaitIsOver) {
  TestWorld world;
  world.StartRoutine([]() -> Task {
    co_await Count("zero", 0);
    co_await EndOfFrame();
    co_await Count("second", 1);
    co_await Until([] { return true; });
    Trace(fmt::format("met@{}", Time::Frame()));
    co_await Until([] { return Time::Frame() == 70; });
    Time::SetScale(0);
    co_await RealSeconds(1);
    Trace(fmt::format("real@{}", Time::Frame()));
  });
  // Thirty frames make a second, so second@2 is followed by second@32 and the routine goes on at
  // 62. Until costs no frame when its condition already holds. With the scale at 0 from frame 70,
  // RealSeconds(1) still ends, at 100.
  world.StepSeconds(4);
  EXPECT_EQ(TakeTrace(), "zero@0 zero@1 second@2 second@32 met@62 real@100");
}

TEST(Routine, AtTheEndOfAFrameResumeInTheOrderTheyStartedWhicheverBeganToWaitFirst) {
  TestWorld world;
  world.StartRoutine([]() -> Task {
    co_await NextFrame();
    co_await EndOfFrame();
    Trace(fmt::format("older@{}", Time::Frame()));
  });
  Probe& probe = world.Build("name: p").AddComponent<Probe>();
  std::int64_t startedAt = -1;
  // The update comes before the routines' pass, so the younger waits first.
  probe.onUpdate = [&] {
    probe.onUpdate = nullptr;
    startedAt = Time::Frame();
    probe.StartRoutine([]() -> Task {
      co_await EndOfFrame();
      Trace(fmt::format("younger@{}", Time::Frame()));
    });
  };
  TakeTrace();
  world.StepFrames(3);
  EXPECT_EQ(TakeTrace(), fmt::format("p.start older@{0} younger@{0}", startedAt));
}

Task TraceAfter(std::string name, Wait wait) {
  co_await std::move(wait);
  Trace(name);
}

TEST(Routine, ThoseDueInOneFrameResumeInTheOrderTheyStartedWhateverTheyWaitedFor) {
  TestWorld world;
  bool isOpen = false;
  world.StartRoutine(TraceAfter("a", Seconds(0.3)));
  world.StartRoutine(TraceAfter("b", Until([&] { return isOpen; })));
  world.StartRoutine(TraceAfter("c", Seconds(0.2)));
  Routine stopped = world.StartRoutine(TraceAfter("d", Seconds(0.1)));
  world.StartRoutine(TraceAfter("e", Seconds(0.1)));
  world.StartRoutine(TraceAfter("f", Seconds(2)));
  stopped.Stop();
  world.StepFrames();
  EXPECT_EQ(TakeTrace(), "");

  isOpen = true;
  // One long step makes a, b, c and e due together, so their starting order shows, not their
  // length of wait. About 0.33 s have then passed, and f needs 2.
  world.Step(0.3);
  EXPECT_EQ(TakeTrace(), "a b c e");
  world.StepSeconds(1.5);
  EXPECT_EQ(TakeTrace(), "");
  world.StepSeconds(0.5);
  EXPECT_EQ(TakeTrace(), "f");
}

TEST(Routine, SurvivesDisablingButNotDeactivation) {
  TestWorld world;
  Probe& probe = world.Build("name: p").AddComponent<Probe>();
  const Routine named = probe.StartRoutine("named", Count("named", 9));
  const Routine routine = probe.StartRoutine(Count("plain", 9));
  probe.After(1, [] { Trace("delayed"); });
  probe.SetEnabled(false);
  probe.StopRoutines("named");
  EXPECT_FALSE(named.IsRunning());
  EXPECT_TRUE(routine.IsRunning());

  probe.Host().SetActive(false);
  TakeTrace();
  // Deactivation has ended the plain routine, and a routine started on an inactive host does not
  // even run to its first word. The delayed call outlives both changes.
  EXPECT_FALSE(routine.IsRunning() || probe.StartRoutine(Count("inactive", 0)).IsRunning());
  world.StepSeconds(10);
  EXPECT_EQ(TakeTrace(), "delayed");
}

TEST(Routine, ThatEndsItsOwnerRunsOnToItsNextWait) {
  TestWorld world;
  auto owner = std::make_unique<Object>();
  owner->StartRoutine([&]() -> Task {
    co_await NextFrame();
    // Destroys the owner of the routine that is running. Count still writes after@1, but its wait
    // is never resumed, so no after@2 follows.
    owner = nullptr;
    co_await Count("after", 0);
  });
  world.StartRoutine([]() -> Task {
    co_await []() -> Task {
      co_await NextFrame();
      throw std::runtime_error("nested");
    }();
    Trace("unreached");
  });
  world.StepFrames(3);
  EXPECT_EQ(TakeTrace(), "after@1");
  EXPECT_TRUE(world.TakeError("nested"));
}

}  // namespace
}  // namespace vorrak
