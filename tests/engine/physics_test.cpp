/*
 * Checks overlaps, rays, sweeps, triggers and the character controller against shapes whose
 * distances can be worked out by hand. Overlap results are joined into a string of one-letter
 * names, so one comparison covers both what was found and in which order. Some queries follow a
 * change at once and others come after a frame step, because colliders must be found where they
 * now are in both cases. Triggers report during the frame step, and their words are gathered with
 * Trace.
 */
#include "engine/physics/physics.h"

#include "engine/physics/character_controller.h"
#include "engine/probe.h"

namespace vorrak {
namespace {

std::string Names(const std::vector<Handle<Collider>>& colliders) {
  std::string names;
  for (const Handle<Collider>& collider : colliders) names += collider->Host().Name();
  return names;
}

TEST(Physics, OverlapsFollowMovesLayersAndOrderKeys) {
  TestWorld world;
  GameObject& a = world.Build("{name: a, layer: Unit, position: [3, 0, 0], SphereCollider: {radius: 1}}");
  GameObject& b = world.Build("{name: b, layer: Unit, position: [50, 3, 0], CapsuleCollider: {height: 6}}");
  world.Build("{name: c, position: [0, -2, 0], BoxCollider: {size: [9, 1, 9]}}");
  // Sphere a begins 2 from the origin and the top of box c lies 1.5 below it. The order is not by
  // distance, since a comes first though c is nearer.
  EXPECT_EQ(Names(Physics::OverlapSphere({}, 2.1f)), "ac");
  EXPECT_EQ(Names(Physics::OverlapSphere({}, 1.9f, Layers::Mask("Unit"))), "");

  b.SetPosition({0, 3, 0});
  a.GetComponent<Collider>()->orderKey = 9;
  // No frame has run since the move, yet b, now reaching from y 0 to 6, is found. The key of 9
  // puts a behind it, and behind c below.
  EXPECT_EQ(Names(Physics::OverlapSphere({}, 2.1f, Layers::Mask("Unit"))), "ba");
  b.SetActive(false);
  EXPECT_EQ(Names(Physics::OverlapSphere({}, 2.1f)), "ca");
  // An infinite centre must give an empty result.
  EXPECT_EQ(Names(Physics::OverlapSphere(Vec3(kInfinity), 1)), "");
}

// Between queries the frame step keeps the index: a collider that grew in place, or that its parent carried
// away, is found where it now stands.
TEST(Physics, OverlapsFollowGrowthAndCarryingAcrossFrames) {
  TestWorld world;
  GameObject& grower = world.Build("{name: g, position: [4, 0, 0], SphereCollider: {radius: 1}}");
  GameObject& carrier = world.Build("{name: carrier, position: [0, 0, 9]}");
  GameObject& rider = world.Build("{name: r, position: [0, 0, 9], SphereCollider: {radius: 1}}");
  rider.SetParent(carrier);
  world.StepFrames(1);
  EXPECT_EQ(Names(Physics::OverlapSphere({}, 1.5f)), "");

  grower.GetComponent<SphereCollider>()->SetRadius(3.5f);
  // The rider kept its place when it was parented, so it now stands at z = 1 and touches the
  // origin. The grower reaches to x = 0.5.
  carrier.SetPosition({0, 0, 1});
  world.StepFrames(2);
  EXPECT_EQ(Names(Physics::OverlapSphere({}, 1.5f)), "gr");

  grower.GetComponent<SphereCollider>()->SetRadius(1);
  carrier.SetPosition({0, 0, 30});
  world.StepFrames(2);
  EXPECT_EQ(Names(Physics::OverlapSphere({}, 1.5f)), "");
}

// Each field that sizes a volume, set on an enabled collider, or on a disabled one that comes back.
TEST(Physics, OverlapsFollowEveryChangeOfSize) {
  TestWorld world;
  GameObject& tall = world.Build("{name: t, position: [0, 8, 0], CapsuleCollider: {height: 2}}");
  GameObject& wide = world.Build("{name: w, position: [6, 0, 0], CapsuleCollider: {radius: 1}}");
  GameObject& box = world.Build("{name: b, position: [0, 0, -8], BoxCollider: {size: [1, 1, 1]}}");
  GameObject& shifted = world.Build("{name: s, position: [0, 0, 8], SphereCollider: {radius: 1}}");
  GameObject& away = world.Build("{name: a, position: [-8, 0, 0], SphereCollider: {radius: 1}}");
  world.StepFrames(1);
  EXPECT_EQ(Names(Physics::OverlapSphere({}, 1.5f)), "");

  // After the changes the nearest points of t, w, b, s and a lie 0, 1, 0.5, 0 and 1 from the
  // origin, all within 1.5. Before them the nearest was 5 away.
  tall.GetComponent<CapsuleCollider>()->SetHeight(16);
  wide.GetComponent<CapsuleCollider>()->SetRadius(5);
  box.GetComponent<BoxCollider>()->SetSize({1, 1, 15});
  shifted.GetComponent<Collider>()->SetCenter({0, 0, -7});
  away.SetActive(false);
  away.GetComponent<SphereCollider>()->SetRadius(7);
  away.SetActive(true);
  world.StepFrames(1);
  EXPECT_EQ(Names(Physics::OverlapSphere({}, 1.5f)), "twbsa");
}

TEST(Physics, RaysAndSweepsGiveTheNearestFirst) {
  TestWorld world;
  world.Build("{name: floor, position: [0, -0.5, 0], BoxCollider: {size: [22, 1, 114]}}");
  world.Build("{name: far, layer: Unit, position: [0, 5, 20], SphereCollider: {radius: 1}}");
  world.Build("{name: aside, layer: Unit, position: [2.5, 5, 10], CapsuleCollider: {radius: 1, height: 4}}");

  // The direction is not of unit length. The ray falls 30 to the floor's top at y = 0 and moves 30
  // forward, from z -52 to -22.
  const auto floor = Physics::Raycast({{3, 30, -52}, {0, -1, 1}});
  ASSERT_TRUE(floor);
  EXPECT_THAT(floor->point, IsNear(Vec3(3, 0, -22), 0.02f));
  EXPECT_THAT(floor->normal, IsNear(kUp, 1e-3f));

  const Ray ahead{{0, 5, 0}, kForward};
  EXPECT_NEAR(Physics::Raycast(ahead)->distance, 19, 0.02);
  EXPECT_FALSE(Physics::Raycast(ahead, 18));
  // The thin ray passes 1.5 clear of aside, but a sphere of radius 2 touches it. It meets far at
  // 20 - 1 - 2 = 17. Although far was built first, aside is nearer and so leads.
  const std::vector<RaycastHit> swept = Physics::SweepSphere(ahead, 2, 30, Layers::Mask("Unit"));
  ASSERT_EQ(swept.size(), 2u);
  EXPECT_EQ(swept[0].collider->Host().Name(), "aside");
  EXPECT_NEAR(swept[1].distance, 17, 0.02);
}

TEST(Physics, ATriggerReportsStayingAndLeaving) {
  TestWorld world;
  const auto trigger = world.Build("SphereCollider: {radius: 2, isTrigger: true}").GetComponent<Collider>();
  GameObject& walker = world.Build("{name: w, position: [2, 0, 0], SphereCollider: {}}");
  trigger->TriggerStay.Add(world, [](Collider& other) { Trace("in:" + other.Host().Name()); });
  trigger->TriggerExit.Add(world, [](Collider& other) { Trace("out:" + other.Host().Name()); });
  world.StepFrames(2);
  walker.SetPosition({3, 0, 0});
  world.StepFrames(2);
  // Staying is reported in each of the two frames, leaving once, although two frames follow the
  // move.
  EXPECT_EQ(TakeTrace(), "in:w in:w out:w");
}

TEST(Physics, AColliderMadeATriggerReportsUntilItIsNoLonger) {
  TestWorld world;
  const auto trigger = world.Build("SphereCollider: {radius: 2}").GetComponent<Collider>();
  world.Build("{name: w, position: [1, 0, 0], SphereCollider: {}}");
  trigger->TriggerStay.Add(world, [](Collider& other) { Trace("in:" + other.Host().Name()); });
  world.StepFrames(1);
  trigger->SetTrigger(true);
  world.StepFrames(2);
  trigger->SetTrigger(false);
  world.StepFrames(1);
  // Setting the flag on an inactive collider must still count once it is active again, which gives
  // the third word.
  trigger->Host().SetActive(false);
  trigger->SetTrigger(true);
  trigger->Host().SetActive(true);
  world.StepFrames(1);
  EXPECT_EQ(TakeTrace(), "in:w in:w in:w");
}

TEST(CharacterController, SlidesAlongAWallAndCanLeaveAnOverlap) {
  TestWorld world;
  world.Build("{position: [0, -0.5, 0], BoxCollider: {size: [99, 1, 99]}}");
  world.Build("{position: [5, 0, 0], BoxCollider: {size: [0.2, 8, 99]}}");
  world.Build("{position: [-0.5, 1, 0], SphereCollider: {radius: 1}}");
  GameObject& hero = world.Build("CharacterController: {radius: 1, height: 3, center: [0, 1.4, 0]}");
  // The hero starts inside the sphere and 0.1 deep in the floor, yet moves away without a hit
  // being reported.
  EXPECT_FALSE(hero.GetComponent<CharacterController>()->Move({2, 0, 0}));
  EXPECT_TRUE(hero.GetComponent<CharacterController>()->Move({10, 0, 10}));
  // The wall's face is at 4.9, so a radius of 1 stops the hero at x = 3.9, while the movement
  // along z is kept in full.
  EXPECT_THAT(hero.Position(), IsNear(Vec3(3.9f, 0, 10), 0.01f));
}

}  // namespace
}  // namespace vorrak
