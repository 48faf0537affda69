/*
 * Steps small worlds and checks the pose, the view or the state that the camera code has reached.
 * The fixture joins two lanes, a still target and a rig whose animator graph holds the nodes that
 * CameraFSM moves between; its tests set the match phase through the fake model, ask for lanes or
 * cards, step, and read the current node. The other tests build little more than the component
 * they check: the nodes, the shake, the field of view, the followers and the lerper.
 */
#include "engine/draw/camera.h"
#include "engine/draw/particle_system.h"
#include "match/lanes/lane.h"
#include "match/lanes/player_lane_identity.h"
#include "presentation/camera/camera_controller.h"
#include "presentation/camera/camera_followers.h"
#include "presentation/camera/camera_fsm.h"
#include "presentation/camera/camera_nodes.h"
#include "presentation/camera/field_of_view_animator.h"
#include "presentation/camera/shake.h"
#include "presentation/fake_match_model.h"
#include "support/common/test_world.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Gives the camera a target that does not move, so its resting pose can be worked out by hand from
// (5, 0, 5).
struct FixedTarget : Object, IWeightedTarget {
  float Weight() const override { return 1; }
  Vec3 CurrentPosition() const override { return {5, 0, 5}; }
};

class CameraTest : public testing::Test {
 protected:
  CameraTest() {
    for (const LaneId id : {0, 1}) {
      // Each ground is its own anchor, and both stand at (70, 30, 0), the position expected after
      // a lane switch.
      GameObject& ground = world.Build(R"(
        position: [70, 30, 0]
        PlayerLaneIdentity: {anchor: ., unitCollection: .}
        Anchor: {AnchorTransorm: ., LaneLostBone: .}
      )");
      // The id is set before the Lane is made from the identity, and is also its key in the
      // dictionary, so requests for 0 and 1 find a lane and a request for 4 finds none.
      ground.GetComponent<PlayerLaneIdentity>()->SetID(id);
      const auto lane = std::make_shared<Lane>(ground.GetComponent<PlayerLaneIdentity>());
      LaneUtility::AddLaneToDictionary(id, lane);
    }
    fsm.Init();
    fsm.SetTarget(hero);
  }

  TestWorld world;
  FakeMatchModel model;
  FixedTarget hero;
  // BuildToCombat moves on to HeroCombat by itself at its exit time, so a test that enters combat
  // has to step for a while before the camera follows the hero. The world must be declared above
  // and fsm below, since each is built from the one before.
  GameObject& rig = world.Build(R"(
    Camera: {}
    CameraController: {cam: .}
    CameraFSM: {animator: ., controller: .}
    Animator:
      graph:
        states:
          CombatToBuild: {behaviours: [{type: MoveToPosition, id: CombatToBuild}]}
          BuildToCombat:
            behaviours: [{type: MoveToPosition, id: BuildToCombat}]
            transitions: [{to: HeroCombat, exitTime: 1}]
          HeroCombat:
            behaviours:
              - type: Follow
                id: HeroCombat
                p: {offsetDirection: [0, -3, 4], offsetDistance: 10, smoothTime: 0.2, rotationDamp: 0.5}
          CardPlacement: {behaviours: [{type: Follow, id: CardPlacement}]}
          LanePreview: {behaviours: [{type: MoveToPosition, id: LanePreview}]}
          LaneLost: {behaviours: [{type: MoveToPosition, id: LaneLost}]}
  )");
  CameraFSM& fsm = *rig.GetComponent<CameraFSM>();
};

TEST_F(CameraTest, FollowsTheHeroInCombatAndReturnsFromTheCardView) {
  model.Enter(MatchPhase::Combat);
  world.StepSeconds(4);
  // The direction (0, -3, 4) has length 5, so ten units along it are (0, -6, 8). The target at (5,
  // 0, 5) less that gives (5, 6, -3), and the forward vector is (0, -0.6, 0.8).
  EXPECT_THAT(rig.Position(), IsNear(Vec3(5, 6, -3), 0.01f));
  EXPECT_THAT(rig.Forward(), IsNear(Vec3(0, -0.6f, 0.8f), 0.01f));

  fsm.ShowCardState();
  world.StepFrames();
  EXPECT_EQ(fsm.CurrentNodeId(), CameraState::CardPlacement);
  fsm.HideCardState();
  world.StepFrames();
  EXPECT_EQ(fsm.CurrentNodeId(), CameraState::HeroCombat);
}

TEST_F(CameraTest, RefusesALaneSwitchEarlyInCombatAndToALaneThatIsNotThere) {
  model.Enter(MatchPhase::Combat);
  // The first request comes 4.4 s into combat and is refused as too early. At 4.6 s it is late
  // enough, as the accepted request further down shows, so lane 4 is refused just for not being
  // there.
  world.StepSeconds(4.4);
  fsm.OnLaneSwitchRequested(1);
  world.StepSeconds(0.2);
  fsm.OnLaneSwitchRequested(4);
  EXPECT_EQ(model.watched, 0);

  fsm.OnLaneSwitchRequested(1);
  EXPECT_EQ(model.watched, 1);
  EXPECT_THAT(rig.Position(), IsNear(Vec3(70, 30, 0), 1e-3f));
  world.StepFrames();
  EXPECT_EQ(fsm.CurrentNodeId(), CameraState::LanePreview);
}

// The bastion of a lane that its wave overruns holds the view a moment, and on while creatures strike it; the
// lane's own button brings the lane back at once, and the bastion is not shown again for the same creatures.
TEST_F(CameraTest, TheOverrunBastionHoldsTheViewAMomentOnceAWaveAndTheLanesButtonBringsTheLaneBack) {
  Player player;
  player.AssignTeamAndLaneID(0, TEAM_ID::TeamA);
  player.CurrentHeroLane = 1;  // away, as a fallen hero is as far as this lane is concerned
  model.player = &player;
  std::vector<Handle<UnitInfo>> wave;
  // Puts one more attacker into lane 0, the player's own, and gives the camera two frames to
  // react. The handles are kept so that the wave can be taken out again.
  const auto overrun = [&] {
    UnitInfo& attacker = *world.Build("UnitInfo: {}").GetComponent<UnitInfo>();
    attacker.faction = UnitFaction::Attacker;
    LaneUtility::Get(0)->UnitCollection.Add(attacker);
    wave.emplace_back(attacker);
    world.StepFrames(2);
  };
  model.Enter(MatchPhase::Combat);
  world.StepSeconds(5);
  overrun();
  EXPECT_EQ(fsm.CurrentNodeId(), CameraState::LaneLost);
  fsm.OnLaneSwitchRequested(0);
  world.StepFrames();
  EXPECT_EQ(fsm.CurrentNodeId(), CameraState::LanePreview) << "the watched lane's button";
  overrun();
  EXPECT_EQ(fsm.CurrentNodeId(), CameraState::LanePreview) << "the bastion was shown in this wave";

  // The wave is over.
  for (const Handle<UnitInfo>& attacker : wave) LaneUtility::Get(0)->UnitCollection.Remove(*attacker);
  // Build and then Combat again make this a new wave, which may show the bastion once more.
  model.Enter(MatchPhase::Build);
  model.Enter(MatchPhase::Combat);
  world.StepSeconds(5);
  overrun();
  world.StepSeconds(2.5);
  EXPECT_EQ(fsm.CurrentNodeId(), CameraState::LaneLost) << "the next wave shows it again";
  world.StepSeconds(1);
  EXPECT_EQ(fsm.CurrentNodeId(), CameraState::LaneLost) << "while its creatures still strike it";
  // The list still holds the first wave's attacker, so Remove is called a second time for it and
  // must bear that.
  for (const Handle<UnitInfo>& attacker : wave) LaneUtility::Get(0)->UnitCollection.Remove(*attacker);
  world.StepFrames(2);
  EXPECT_EQ(fsm.CurrentNodeId(), CameraState::LanePreview) << "and then the lane by itself";
}

TEST(CameraNodes, HoldAPoseInTheirOwnSpaceAndStandBehindTheirTarget) {
  TestWorld world;
  FixedTarget hero;
  GameObject& mount = world.Build(R"(
    position: [0, 10, 0]
    children:
      - name: Camera
        Camera: {fieldOfView: 40}
        CameraController: {cam: .}
        Animator:
          graph:
            states:
              Still: {}
              Hold:
                behaviours:
                  - {type: MoveToPosition, id: Hold, isLocalPosition: true, snap: true, positionToMoveTo: [1, 2, 3],
                     rotationToRotateTo: [0, 90, 0], rotationDamp: 0.5}
              Trail:
                behaviours:
                  - type: Follow
                    id: Trail
                    p: {offsetDirection: [0, -1, 1], offsetDistance: 10, smoothTime: 0.2, rotationDamp: 1}
  )");
  GameObject& rig = *mount.FindChild("Camera");
  Animator& animator = *rig.GetComponent<Animator>();
  // There is no CameraFSM in this rig, so the nodes are given their controller by hand before a
  // state plays.
  for (const Handle<CamNode>& node : animator.Behaviours<CamNode>()) {
    node->Init(*rig.GetComponent<CameraController>());
  }
  animator.Play("Hold");
  world.StepFrames(3);
  EXPECT_EQ(rig.LocalPosition(), Vec3(1, 2, 3)) << "snapped, in the mount's space";
  // Snapping covers the position alone; with a damping of 0.5 the turn of 90 degrees is still
  // under way after three frames.
  EXPECT_THAT(Angle(rig.LocalRotation(), Quat()), testing::AllOf(testing::Gt(1), testing::Lt(89)))
      << "the turn still eases";
  EXPECT_EQ(rig.GetComponent<Camera>()->fieldOfView, 40) << "no damping, no change of view";
  // Takes effect without a step: (0, 0, -4) in the mount's space is (0, 10, -4) in the world.
  animator.Behaviours<MoveToPosition>().front()->SnapTo({0, 0, -4}, Quat());
  EXPECT_EQ(rig.Position(), Vec3(0, 10, -4));

  Follow& trail = *animator.Behaviours<Follow>().front();
  trail.SetTarget(hero);
  trail.Snap();
  // Ten units along (0, -1, 1) are (0, -7.071, 7.071), so from (5, 0, 5) the camera backs off to
  // (5, 7.071, -2.071). Snap puts it there at once, before the Trail state plays.
  EXPECT_THAT(rig.Position(), IsNear(Vec3(5, 7.071f, -2.071f), 1e-3f)) << "above and behind the target";
  EXPECT_THAT(rig.Forward(), IsNear(Normalized(Vec3(0, -1, 1)), 1e-3f));
  animator.Play("Trail");
  world.StepFrames(10);
  EXPECT_THAT(rig.Position(), IsNear(Vec3(5, 7.071f, -2.071f), 1e-3f));

  // Aimed ahead of the target, away from the camera on the level, on either team's way along the lanes.
  for (const auto& [direction, aim] :
       {std::pair{Vec3(0, -1, 1), Vec3(5, 0, 10)}, std::pair{Vec3(0, -1, -1), Vec3(5, 0, 0)}}) {
    auto ahead = std::make_shared<FollowParams>();
    ahead->offsetDirection = direction;
    ahead->offsetDistance = 10;
    ahead->lookAhead = 5;
    trail.SetParams(ahead);
    trail.Snap();
    // The look-ahead is measured on the level: 5 units move the aim from z = 5 to 10 or to 0. For
    // the first direction the camera then stands at (5, 7.071, 2.929).
    EXPECT_THAT(rig.Position(), IsNear(aim - Normalized(direction) * 10.0f, 1e-3f));
    EXPECT_THAT(rig.Forward(), IsNear(Normalized(direction), 1e-3f));
  }
}

TEST(Shake, EndsByItselfOrWithThePhaseAndRestoresTheRotation) {
  TestWorld world;
  FakeMatchModel model;
  GameObject& object = world.Build("{rotation: [30, 0, 0], Shake: {}}");
  Shake& shake = *Shake::Instance();
  const auto strayed = [&] { return Angle(object.Rotation(), FromEuler({30, 0, 0})); };

  shake.StopShake();
  world.StepFrames();
  EXPECT_LT(strayed(), 1e-3) << "a stop before any shake keeps the rotation";
  shake.DefaultShake();
  world.StepFrames(120);
  EXPECT_TRUE(shake.GetShakeState());
  EXPECT_THAT(strayed(), testing::AllOf(testing::Gt(0), testing::Lt(5)));
  world.StepFrames(10);
  EXPECT_FALSE(shake.GetShakeState());

  shake.StartShake(Shake::ShakeType::explosion);
  world.StepFrames(50);
  // A copy of the shared generator gives the same next number as the original only as long as
  // nothing draws from the original in between.
  Random untouched = Random::Shared();
  shake.RandomShake();
  EXPECT_EQ(Random::Shared().Next(1000), untouched.Next(1000))
      << "a preset asked for mid-shake draws nothing";
  model.Enter(MatchPhase::Combat);
  world.StepFrames();
  EXPECT_LT(strayed(), 1e-3);

  // The camera is turned while it shakes, as a cut to another lane turns it: the shake goes on where it was
  // turned, and ends there, nowhere near where it began.
  shake.DefaultShake();
  world.StepFrames(10);
  object.SetRotation(FromEuler({30, 180, 0}));
  world.StepFrames(20);
  EXPECT_LT(Angle(object.Rotation(), FromEuler({30, 180, 0})), 5);
  // With the 10 and 20 frames before, this makes 150, past the 130 by which the default shake
  // above was over.
  world.StepFrames(120);
  EXPECT_FALSE(shake.GetShakeState());
  EXPECT_LT(Angle(object.Rotation(), FromEuler({30, 180, 0})), 1e-3);
}

TEST(ShakeOnMercSpawn, ShakesTheMainCameraOnlyForAnAttackerOnThePlayersLane) {
  TestWorld world;
  FakeMatchModel model;
  Player player;
  player.AssignTeamAndLaneID(3, TEAM_ID::TeamB);
  model.player = &player;
  GameObject& camera = world.Build("{tag: MainCamera, Camera: {}}");
  GameObject& lane = world.Build("{name: Lane}");
  const auto arrive = [&](UnitFaction faction, LaneId onLane) {
    GameObject& merc = world.Build("{UnitInfo: {}, ShakeOnMercSpawn: {shakeParameters: {intensity: 0.006}}}");
    merc.GetComponent<UnitInfo>()->faction = faction;
    merc.GetComponent<UnitInfo>()->SetCreatorLaneID(onLane);
    world.StepFrames(2);
    merc.SetParent(lane);
    world.StepFrames(2);
  };
  // Each of these two misses one of the conditions, the faction or the lane, so no Shake has been
  // made by the time the instance is read.
  arrive(UnitFaction::Defender, 3);
  arrive(UnitFaction::Attacker, 2);
  EXPECT_FALSE(Shake::Instance());
  arrive(UnitFaction::Attacker, 3);
  ASSERT_TRUE(camera.GetComponent<Shake>()) << "a camera without one gets one";
  EXPECT_TRUE(camera.GetComponent<Shake>()->GetShakeState());
}

TEST(FieldOfViewAnimator, EasesToAValueAndBackToTheSceneDefault) {
  TestWorld world;
  GameObject& object = world.Build(
      "{tag: MainCamera, Camera: {fieldOfView: 40}, FieldOfViewAnimator: {camera: ., defaultValue: 60}}");
  FieldOfViewAnimator& animator = *object.GetComponent<FieldOfViewAnimator>();
  const Camera& camera = *object.GetComponent<Camera>();
  animator.AnimateFieldOfViewTo(30, 0.5f);
  // Twice the animation's time, so the value is read at rest and must have landed on the target,
  // not just near it.
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 30);
  animator.ResetFieldOfView(0.5f);
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 60) << "the scene's default, not the camera's first view";
}

TEST(CameraFollowers, KeepUpWithTheMainCameraAndTurnOnlyWhileInView) {
  TestWorld world;
  GameObject& camera = world.Build("{tag: MainCamera, rotation: [0, 30, 0], Camera: {fieldOfView: 60}}");
  GameObject& seen = world.Build("{position: [0, 0, 10], FaceMainCamera: {}}");
  GameObject& unseen = world.Build("{position: [100, 0, 0], FaceMainCamera: {}}");
  GameObject& tail = world.Build("FollowMainCamera: {}");
  GameObject& ping = world.Build("FollowObject: {}");
  camera.SetPosition({3, 4, 5});
  world.StepFrames();
  EXPECT_EQ(tail.Position(), Vec3(3, 4, 5));
  EXPECT_LT(Angle(seen.Rotation(), camera.Rotation()), 1e-3);
  EXPECT_LT(Angle(unseen.Rotation(), Quat()), 1e-3);

  ping.GetComponent<Utililities::Follow>()->SetTarget(seen);
  EXPECT_EQ(ping.Position(), Vec3(0, 0, 10)) << "at once, before the next late update";
}

TEST(CameraFollowers, TheDustOfTheVoidHangsRoundTheViewerWhereverTheCameraGoesAndEachMoteStaysPut) {
  TestWorld world;
  GameObject& camera = world.Build("{tag: MainCamera, Camera: {fieldOfView: 42}}");
  GameObject& dusk = world.Build("{children: [{extends: maps/look/dusk}]}");
  const Handle<ParticleSystem> motes =
      dusk.GetComponentInChildren<FollowMainCamera>()->Host().GetComponent<ParticleSystem>();
  ASSERT_TRUE(motes);
  // The mean position of the motes. It divides by their number, so there must be at least one,
  // which the count check below ensures before the first use.
  const auto middle = [&] {
    Vec3 sum(0);
    for (const ParticleSystem::Particle& mote : motes->Particles()) sum += mote.position;
    return sum / static_cast<float>(motes->Particles().size());
  };
  world.StepSeconds(2);
  ASSERT_GT(motes->Particles().size(), 20u);
  EXPECT_LT(glm::length(middle()), 10) << "round the camera";

  // As the match camera sweeps to another lane: only the motes born since stand round its new place.
  camera.SetPosition({60, 30, -40});
  world.StepFrames();
  EXPECT_EQ(motes->Host().Position(), Vec3(60, 30, -40));
  // The camera went about 78 units, so a mean still within 10 of the origin shows that the older
  // motes stayed behind.
  EXPECT_LT(glm::length(middle()), 10) << "the motes went with the camera";
}

TEST(ObserveredLerper, IdlesTwoFramesAndStepsPastOne) {
  TestWorld world;
  std::vector<float> steps;
  ObserveredLerper lerper(world,
                          {.step = [&](float progress) { steps.push_back(progress); }, .duration = 0.25f});
  lerper.Start();
  world.StepFrames();
  EXPECT_FALSE(lerper.IsRunning());
  world.StepSeconds(1);
  EXPECT_TRUE(lerper.Finished());
  // At 30 frames a second 0.25 s is 7.5 frames, so the seventh step falls short of 1 and the
  // eighth reaches about 1.07 without being cut back.
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_GT(steps.back(), 1);
}

}  // namespace
}  // namespace vorrak
