/*
 * Steps a test world frame by frame and compares what animators leave behind: a trace of state
 * entries, exits and clip events, and the poses and fields their tracks write. The behaviours
 * defined here write to the same trace as the clip events, and TakeTrace hands over what has
 * gathered since the last take, so the order of stepping and taking decides what a check sees. The
 * expected numbers rest on frames of a thirtieth of a second.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animator_graph.h"
#include "engine/probe.h"
#include "engine/scene_graph.h"

namespace vorrak {
namespace {

// Marks entry with +, exit with - and the animator's disabling with !, so that one string shows
// which states were told and in which order.
struct Reporter : StateBehaviour {
  static void Describe(Type<Reporter>& type) { type.Field("id", &Reporter::id); }
  void OnStateEnter(Animator&, const AnimatorStateInfo&) override { Trace("+" + id); }
  void OnStateExit(Animator&, const AnimatorStateInfo&) override { Trace("-" + id); }
  void OnAnimatorDisabled(Animator&) override { Trace("!" + id); }

  std::string id;
};

VORRAK_TYPE(Reporter);

// Hands its animator another graph from inside the animators' pass.
struct GraphSwapper : StateBehaviour {
  static void Describe(Type<GraphSwapper>& type) { type.Field("next", &GraphSwapper::next); }
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo&) override {
    Trace("swap");
    animator.SetGraph(next);
  }

  std::shared_ptr<AnimatorGraph> next;
};

VORRAK_TYPE(GraphSwapper);

class AnimatorTest : public testing::Test {
 protected:
  // Entering Idle leaves "+idle" in the trace. One frame is stepped and the trace dropped, so that
  // each test begins with Idle already entered.
  AnimatorTest() {
    world.StepFrames();
    TakeTrace();
  }

  // Members are initialised in this order, before the constructor's body: the object needs the
  // world, and the animator needs the object.
  TestWorld world;
  GameObject& object = world.Build(R"(
    name: o
    Probe: {}
    children: [{name: rig, children: [{name: arm, position: [1, 0, 0]}]}]
    Animator:
      graph:
        parameters: {Speed: 0, Leave: trigger}
        restoresPose: true
        states:
          Idle:
            behaviours: [{type: Reporter, id: idle}]
            transitions: [{to: Walk, when: [Speed > 0.1], blend: 0.2}]
          Walk:
            behaviours: [{type: Reporter, id: walk}]
            clip: {length: 0.5, loop: true, events: [{time: 0, call: Say, with: step}]}
            transitions: [{to: Idle, when: [Leave]}]
          Strike:
            clip:
              tracks:
                $arm.offset: {0: [0, 0, 0], 1: [0, 4, 0], ease: Linear}
                Probe.amount: {0: 0, 1: 10, ease: Linear}
                $tail.turn: [0, 9, 0]
              events: [{time: 1, call: Say, with: done}]
            transitions: [{to: Idle, exitTime: 1}]
  )");
  Animator& animator = *object.GetComponent<Animator>();
};

TEST_F(AnimatorTest, APlayRequestLandsInTheNextUpdateAndATriggerSurvivesIntoIt) {
  // Idle has no way out on Leave, so the trigger waits unused while Play takes effect in the first
  // frame. In the second, Walk sends its event at time 0 and then leaves at once, as that way out
  // has no blend.
  animator.Play("Walk");
  animator.SetTrigger("Leave");
  EXPECT_EQ(animator.CurrentState().name, "Idle");
  world.StepFrames();
  EXPECT_EQ(TakeTrace(), "-idle +walk");
  world.StepFrames();
  EXPECT_EQ(TakeTrace(), "o:step -walk +idle");
  animator.Play("Idle");
  world.StepFrames();
  EXPECT_EQ(TakeTrace(), "");
}

TEST_F(AnimatorTest, ALoopSendsItsEventsEachPassAndDeactivationStartsAfresh) {
  animator.SetFloat("Speed", 1);
  world.StepFrames();
  EXPECT_EQ(animator.CurrentTransition().name, "Idle -> Walk");
  // Walk is 0.5 long with its event at 0, so passes begin at 0, 0.5 and 1.0 within 1.2 seconds:
  // three steps.
  world.StepSeconds(1.2);
  EXPECT_EQ(TakeTrace(), "-idle +walk o:step o:step o:step");
  EXPECT_FALSE(animator.IsInTransition());

  object.SetActive(false);
  object.SetActive(true);
  // Both states' behaviours hear of the disabling, though only Walk was current. Two frames are
  // stepped because a Speed still at 1 would leave Idle in the second and add "-idle".
  world.StepFrames(2);
  EXPECT_EQ(TakeTrace(), "o.disable !idle !walk o.enable +idle");
}

TEST_F(AnimatorTest, TracksDriveObjectsAndFieldsAndThePoseIsRestored) {
  const Handle<GameObject> arm = object.FindDescendant("arm");
  animator.speed = 2;
  animator.PlayFrom("Strike", -0.5f);
  // The first frame carries out the play request. The other 15 make half a second, which speed 2
  // doubles: -0.5 + 2 * 0.5 = 0.5. Halfway through the clip the offset of 2 is added to the arm's
  // own place at x = 1.
  world.StepFrames(1 + 15);
  EXPECT_THAT(arm->LocalPosition(), IsNear(Vec3(1, 2, 0), 1e-3f));
  EXPECT_NEAR(object.GetComponent<Probe>()->amount, 5, 1e-3);
  // Another 0.6 of clip time passes the end at 1, where the event is sent before the exit. Idle
  // has no tracks, so it is restoresPose that brings the arm back.
  world.StepSeconds(0.3);
  EXPECT_EQ(TakeTrace(), "-idle o:done +idle");
  EXPECT_THAT(arm->LocalPosition(), IsNear(Vec3(1, 0, 0), 1e-5f));
  EXPECT_THAT(animator.FindDanglingNames(), testing::IsEmpty());
}

TEST_F(AnimatorTest, AHeldRotationIsWrittenOnceAndNotReportedAsAMoveEveryFrame) {
  GameObject& figure = world.Build(R"(
    children: [{name: head}]
    Animator: {graph: {states: {Look: {clip: {loop: true, tracks: {$head.rotation: [0, 22, 0]}}}}}}
  )");
  GameObject& head = *figure.FindChild("head");
  head.ReportMoves();
  world.StepFrames(2);
  EXPECT_LT(glm::distance(ToEuler(head.LocalRotation()), Vec3(0, 22, 0)), 1e-3f);
  std::vector<Handle<GameObject>>& moved = World::Current().Get<SceneGraph>().moved;
  // The frames before did turn the head; their reports are dropped so that only repeated writes
  // can fill the list.
  moved.clear();
  for (int frame = 0; frame < 3; ++frame) {
    // As a renderer or a collider would read it.
    head.Position();
    world.StepFrames();
  }
  EXPECT_TRUE(moved.empty()) << "the same angles again turn nothing, so nothing below needs refitting";
  // Comparing only with the angles last written would skip this frame and leave the head unturned.
  head.SetLocalRotation(Quat());
  world.StepFrames();
  EXPECT_LT(glm::distance(ToEuler(head.LocalRotation()), Vec3(0, 22, 0)), 1e-3f)
      << "a rotation changed from outside is written again";
}

// Most tracks of a graph go undriven in most states; a blend back into one still runs its whole length.
TEST(Animator, ABlendIntoATrackLeftUndrivenFadesOverItsWholeLength) {
  TestWorld world;
  GameObject& figure = world.Build(R"(
    children: [{name: arm}]
    Animator:
      graph:
        parameters: {Rest: trigger, Raise: trigger}
        states:
          Raised:
            clip: {loop: true, tracks: {$arm.position: [0, 4, 0]}}
            transitions: [{to: Resting, when: [Rest]}]
          Resting:
            clip: {loop: true, tracks: {$arm.scale: [1, 2, 1]}}
            transitions: [{to: Raised, when: [Raise], blend: 0.4}]
  )");
  Animator& animator = *figure.GetComponent<Animator>();
  GameObject& arm = *figure.FindChild("arm");
  world.StepFrames(2);
  EXPECT_THAT(arm.LocalPosition(), IsNear(Vec3(0, 4, 0), 1e-5f));
  animator.SetTrigger("Rest");
  // Far longer than the 0.4 blend back, so a fade timed from when the position was last driven
  // would be over before it began.
  world.StepSeconds(2);
  EXPECT_THAT(arm.LocalPosition(), IsNear(Vec3(0, 4, 0), 1e-5f)) << "an undriven track is left alone";
  // The blend now has to start from where the arm is, 0, and not from the 4 last written: halfway
  // through its 0.4 seconds it stands at 2.
  arm.SetLocalPosition(Vec3(0));

  animator.SetTrigger("Raise");
  world.StepFrames();
  EXPECT_THAT(arm.LocalPosition(), IsNear(Vec3(0), 1e-5f));
  world.StepSeconds(0.2);
  EXPECT_THAT(arm.LocalPosition(), IsNear(Vec3(0, 2, 0), 1e-3f));
  world.StepSeconds(0.2);
  EXPECT_THAT(arm.LocalPosition(), IsNear(Vec3(0, 4, 0), 1e-5f));
}

// A model out of every camera's sight rests its tracks, and comes back into sight posed as one that never
// rested: at the same point of its clip, with a blend that began meanwhile already over.
TEST(Animator, OneRestingOutOfViewComesBackIntoSightPosedAsIfItHadNot) {
  TestWorld world;
  world.Build("{name: Eye, position: [0, 0, -10], Camera: {}}");
  const auto figure = [&]() -> GameObject& {
    GameObject& built = world.Build(R"(
      children: [{name: arm}]
      Animator:
        graph:
          parameters: {Raise: trigger}
          states:
            Swing:
              clip: {length: 2, loop: true, tracks: {$arm.position: {0: [0, 0, 0], 2: [0, 4, 0], ease: Linear}}}
              transitions: [{to: Raised, when: [Raise], blend: 0.5}]
            Raised:
              clip: {length: 3, loop: true, tracks: {$arm.position: {0: [4, 0, 0], 3: [4, 3, 0], ease: Linear}}}
    )");
    built.GetComponent<Animator>()->restsOutOfView = true;
    return built;
  };
  // Both run the same graph, and the one that stays in view is the measure for the other. Arms are
  // compared by local position, so moving a whole figure does not matter.
  GameObject& seen = figure();
  GameObject& away = figure();
  const auto armOf = [](GameObject& shown) { return shown.FindChild("arm")->LocalPosition(); };
  world.StepSeconds(0.5);
  EXPECT_THAT(armOf(away), IsNear(armOf(seen), 1e-5f));

  away.SetPosition({1000, 0, 0});
  world.StepFrames();
  const Vec3 left = armOf(away);
  world.StepSeconds(0.5);
  EXPECT_EQ(armOf(away), left) << "nothing is written out of view";
  for (GameObject* shown : {&seen, &away}) shown->GetComponent<Animator>()->SetTrigger("Raise");
  // The blend of 0.5 starts and ends within this second out of view. Raised climbs by 1 a second,
  // so a clip started anew on the return would show in y.
  world.StepSeconds(1);
  away.SetPosition({0, 0, 0});
  world.StepFrames();
  EXPECT_THAT(armOf(away), IsNear(armOf(seen), 1e-4f));
  EXPECT_GT(armOf(seen).x, 3.99f) << "the blend into the raised swing is over";
}

TEST(Animator, ABehaviourThatChangesItsGraphMidPassHandsOverToTheNewOne) {
  TestWorld world;
  // The swapper sits between two reporters, so the old state's list is not yet at its end when the
  // graph changes. The old behaviours get neither an exit nor a disabling call: the trace has no
  // "-old" and no "!old".
  GameObject& object = world.Build(R"(
    name: o
    Animator:
      graph:
        states:
          Old:
            behaviours:
              - {type: Reporter, id: old}
              - type: GraphSwapper
                next: {states: {New: {behaviours: [{type: Reporter, id: new}]}}}
              - {type: Reporter, id: after}
  )");
  Animator& animator = *object.GetComponent<Animator>();
  world.StepFrames(3);
  EXPECT_EQ(TakeTrace(), "+old +after swap +new");
  EXPECT_EQ(animator.CurrentState().name, "New");
}

// A way out that waits for an exit time and a condition leaves once both hold, whichever comes last, however
// long the state has stood unchanged before.
TEST(Animator, OneDestroyedAfterAnotherLeftThePassStopsOnlyItself) {
  TestWorld world;
  std::vector<Handle<GameObject>> objects;
  for (const char* name : {"a", "b", "c", "d"}) {
    objects.emplace_back(&world.Build(fmt::format(R"(
      name: {}
      Probe: {{}}
      Animator:
        graph:
          states:
            Rise:
              clip: {{length: 1, loop: true, tracks: {{Probe.amount: {{0: 0, 1: 10, ease: Linear}}}}}}
    )",
                                                  name)));
  }
  world.StepFrames(2);
  // The first leaves the pass, and the others move up in it.
  objects[0]->SetActive(false);
  world.StepFrames();
  // The third has to give up its present place in the pass, which changed when the first left;
  // going by its old place would stop the fourth instead. The five frames in all cover a sixth of
  // the one-second rise, so no loop sets an amount back.
  objects[2]->DestroyNow();
  const auto amountOf = [&](int index) { return objects[index]->GetComponent<Probe>()->amount; };
  const float second = amountOf(1);
  const float last = amountOf(3);
  world.StepFrames(2);
  EXPECT_FALSE(objects[2]);
  EXPECT_GT(amountOf(1), second);
  EXPECT_GT(amountOf(3), last);
}

TEST(Animator, AWayOutWithAnExitTimeAndAConditionLeavesWhenTheLastOfThemHolds) {
  for (const double readyAt : {0.5, 1.5}) {
    TestWorld world;
    Animator& animator = *world
                              .Build(R"(
      name: o
      Animator:
        graph:
          parameters: {Ready: false}
          states:
            Hold:
              clip: {length: 1}
              transitions: [{to: Go, exitTime: 1, when: [Ready]}]
            Go: {}
    )")
                              .GetComponent<Animator>();
    // Ready at 0.5, the exit time decides: still Hold at 0.9, Go by 1.1. Ready at 1.5, the exit
    // time is past and the condition decides; there is no time left to wait then, and the step
    // below would be negative, so it is left out.
    const double leavesAt = std::max(readyAt, 1.0);
    world.StepSeconds(readyAt);
    animator.SetBool("Ready", true);
    if (leavesAt - readyAt > 0.1) world.StepSeconds(leavesAt - readyAt - 0.1);
    EXPECT_EQ(animator.CurrentState().name, "Hold") << "ready at " << readyAt;
    world.StepSeconds(0.2);
    EXPECT_EQ(animator.CurrentState().name, "Go") << "ready at " << readyAt;
  }
}

}  // namespace
}  // namespace vorrak
