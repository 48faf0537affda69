/*
 * Checks sampling, walking and avoidance on two separate surfaces that the fixture builds for each
 * test. Walkers get a destination, the world is stepped for a little longer than the way should
 * take, and positions are compared with a tolerance. Obstacles change where agents can go once a
 * frame has run, so tests step the world between changing one and sampling again.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/nav_agent.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// Left spans x from -10 to 10 at height 0, and Right spans x from 60 to 80 at height 2. Both reach
// from z -50 to 50, with a gap of 50 between them.
class NavigationTest : public testing::Test {
 protected:
  NavigationTest() {
    world.Build("NavSurface: {area: Left, size: [20, 100]}");
    world.Build("{position: [70, 2, 0], rotation: [0, 180, 0], NavSurface: {area: Right, size: [20, 100]}}");
  }

  // The obstacle starts disabled, so the agent can walk. The object is moved after it was built,
  // so the agent has to follow it to its starting place.
  NavAgent& Walker(Vec3 position) {
    GameObject& object =
        world.Build("{NavAgent: {speed: 6, radius: 1}, NavObstacle: {enabled: false, radius: 1}}");
    object.SetPosition(position);
    return *object.GetComponent<NavAgent>();
  }

  TestWorld world;
};

TEST_F(NavigationTest, SamplesByAreaAndAroundHoles) {
  EXPECT_EQ(Navigation::SamplePosition({72, 3, 0}, 3)->mask, Navigation::AreaMask("Right"));
  EXPECT_THAT(Navigation::SamplePosition({12, 0, 5}, 3)->position, IsNear(Vec3(10, 0, 5), 0.05f));
  // The point lies 2 beyond the edge of Left, but 48 short of Right, so a search of 3 for Right
  // finds nothing.
  EXPECT_FALSE(Navigation::SamplePosition({12, 0, 5}, 3, Navigation::AreaMask("Right")));
  EXPECT_THAT(Navigation::FindClosestEdge({-7, 0, 0})->position, IsNear(Vec3(-10, 0, 0), 0.05f));

  GameObject& obstacle = world.Build("NavObstacle: {radius: 2}");
  world.StepFrames();
  EXPECT_FALSE(Navigation::SamplePosition({}, 2));
  // The obstacle cuts a hole for SamplePosition, while SampleGround still finds the surface
  // beneath it.
  EXPECT_TRUE(Navigation::SampleGround({}, 0.1f));
  obstacle.SetActive(false);
  world.StepFrames();
  EXPECT_TRUE(Navigation::SamplePosition({}, 0.1f));
}

TEST_F(NavigationTest, AnAgentWalksAtItsSpeedWithoutBrakingAndFollowsATeleport) {
  NavAgent& agent = Walker({0, 0, 30});
  agent.SetDestination({0, 0, 0});
  world.StepSeconds(2);
  EXPECT_THAT(agent.Velocity(), IsNear(Vec3(0, 0, -6), 0.05f));
  EXPECT_THAT(agent.Host().Forward(), IsNear(-kForward, 0.01f));
  // Thirty units at speed 6 take 5 s. Stopping after 5.2 s in all leaves hardly any time for
  // slowing down.
  world.StepSeconds(3.2);
  EXPECT_THAT(agent.Position(), IsNear(Vec3(), 0.1f));

  agent.baseOffset = 1;
  agent.Host().SetPosition({70, 3, 0});
  agent.SetDestination({75, 2, 0});
  world.StepSeconds(1.5);
  EXPECT_THAT(agent.Position(), IsNear(Vec3(75, 3, 0), 0.1f));
}

TEST_F(NavigationTest, AnAgentWaitsAtABarrierAndGoesOnWhenItOpens) {
  std::vector<Handle<GameObject>> barrier;
  // Ten obstacles of radius 1, 2 apart, close the whole width from -10 to 10. The agent, of radius
  // 1 too, therefore halts near z = 2.
  for (float x = -9; x <= 9; x += 2) {
    barrier.emplace_back(world.Build("NavObstacle: {radius: 1}"));
    barrier.back()->SetPosition({x, 0, 0});
  }
  NavAgent& agent = Walker({5, 0, 20});
  agent.SetDestination({5, 0, -20});
  world.StepSeconds(6);
  EXPECT_NEAR(agent.Position().z, 2, 1);
  // Opens x from -10 to -4, away from the agent at x = 5, so it must find a way round.
  for (int i = 0; i < 3; ++i) barrier[i]->Destroy();
  world.StepSeconds(8);
  EXPECT_THAT(agent.Position(), IsNear(Vec3(5, 0, -20), 0.1f));
}

TEST_F(NavigationTest, TwelveAgentsSurroundAStandingTargetWithoutOverlapping) {
  constexpr float kReach = 6.5f;
  world.Build("NavObstacle: {radius: 2}");
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 12; ++i) agents.push_back(&Walker(Vec3(-4.5f + 3 * (i % 4), 0, 25 + 3 * (i / 4))));

  const auto allStand = [&] {
    for (NavAgent* agent : agents) {
      if (!agent->IsEnabled()) continue;
      // Renewed at each check until the agent is within reach. It then swaps its agent for its
      // obstacle, so those still walking must go round it.
      agent->SetDestination({});
      if (agent->RemainingDistance() > kReach) continue;
      agent->SetEnabled(false);
      agent->GetComponent<NavObstacle>()->SetEnabled(true);
    }
    return std::ranges::none_of(agents, &NavAgent::IsEnabled);
  };
  ASSERT_TRUE(world.StepUntil(allStand, 25));
  EXPECT_TRUE(std::ranges::any_of(agents, [](const NavAgent* agent) { return agent->Position().z < -1; }));
  for (const NavAgent* a : agents) {
    for (const NavAgent* b : agents) {
      // Stops at the agent itself, so each pair is compared once.
      if (a == b) break;
      EXPECT_GT(glm::distance(a->Position(), b->Position()), 1.9f);
    }
  }
}

// More walkers than a crowd first has room for, joining while the first ones are on their way: every one of
// them walks its whole way, and none is held back or thrown off by the room made for the others.
TEST_F(NavigationTest, AThrongOfTwoHundredWalkersAllWalkTheirWay) {
  std::vector<NavAgent*> agents;
  const auto join = [&](float fromZ, float toZ) {
    for (float z = fromZ; z < toZ; z += 1.5f) {
      for (float x = -9; x <= 9; x += 1.5f) {
        GameObject& object = world.Build("NavAgent: {speed: 3, radius: 0.3}");
        object.SetPosition({x, 0, z});
        agents.push_back(object.GetComponent<NavAgent>().Get());
        agents.back()->SetDestination({x, 0, z - 6});
      }
    }
  };
  // Each call adds 8 rows of 13, which is 104 walkers, or 208 in all. Six units at speed 3 take 2
  // s, so the second group has a second to spare.
  join(10, 22);
  world.StepSeconds(0.5);
  join(22, 34);
  world.StepSeconds(3);
  ASSERT_GT(agents.size(), 200);
  for (const NavAgent* agent : agents)
    EXPECT_LT(agent->RemainingDistance(), 0.5f) << "from " << agent->Destination().z + 6;
}

}  // namespace
}  // namespace vorrak
