#include "presentation/camera/camera_fsm.h"

#include "match_hud.h"

namespace vorrak {
namespace {

// The own lane's camera flies the intro and then tells the builder to open the build platform. The loading
// screen takes about 1.33 s to fade once the match starts, and the server begins the build phase 10 s after.
TEST_F(MatchHud, TheIntroHandsOverToTheBuildOnceBetweenTheLoadingFadeAndTheBuildPhase) {
  GameObject& lane = world.Build("extends: match/own_lane");
  CameraFSM& fsm = *lane.GetComponentInChildren<CameraFSM>();
  fsm.Init();
  std::vector<double> handovers;
  fsm.IntroAnimationFinished.Add(world, [&] { handovers.push_back(Time::Now()); });
  const double start = Time::Now();
  Logic().MatchStarted.Raise();
  world.StepSeconds(12);
  ASSERT_EQ(handovers.size(), 1u);
  EXPECT_GT(handovers[0] - start, 1.4);
  EXPECT_LT(handovers[0] - start, 10);
}

}  // namespace
}  // namespace vorrak
