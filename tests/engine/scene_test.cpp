/*
 * Checks the life of objects and components: when hooks run, when handles empty, how the update
 * pass keeps its order while components leave, sleep or return, and how poses, clones, scene loads
 * and worlds behave. Most tests build objects from text, step frames and compare either the words
 * the probes traced or a string that their onUpdate callbacks append to. Building and activating
 * trace at once, while Start, Update, delayed destruction and queued scene loads wait for a frame,
 * so the place of each StepFrames matters. Handles are used wherever an object may be gone by the
 * time it is looked at again.
 */
#include <thread>

#include "engine/probe.h"
#include "engine/scene_graph.h"

namespace vorrak {
namespace {

TEST(Scene, WakesAtOnceAndStartsInTheNextFrame) {
  TestWorld world;
  GameObject& a = world.Build(R"(
    name: a
    Probe: {}
    children:
      - {name: b, Probe: {enabled: false}}
      - {name: c, active: false, Probe: {}}
  )");
  // A disabled component still wakes, but one on an inactive object does not, so b has awake alone
  // and c has nothing.
  EXPECT_EQ(TakeTrace(), "a.awake a.enable b.awake");
  world.StepFrames();
  EXPECT_EQ(TakeTrace(), "a.start");

  a.FindChild("c")->SetActive(true);
  // Comes before any frame has run, so c is woken and enabled but not yet started. Its start
  // follows when a is active again, while a, started before, does not start twice.
  a.SetActive(false);
  world.StepFrames();
  EXPECT_EQ(TakeTrace(), "c.awake c.enable a.disable c.disable");
  a.SetActive(true);
  world.StepFrames();
  EXPECT_EQ(TakeTrace(), "a.enable c.enable c.start");
}

TEST(Scene, DestroysAtTheEndOfTheFrameAndEmptiesHandles) {
  TestWorld world;
  const Handle<GameObject> a = world.Build("{name: a, children: [{name: b, tag: T, Probe: {}}]}");
  const Handle<Probe> probe = FindComponent<Probe>();
  world.StepFrames();
  TakeTrace();

  a->Destroy();
  // Destroy only marks the object. Its handles stay full until the frame is over, and the child b
  // then goes with it.
  EXPECT_TRUE(a && probe);
  world.StepFrames();
  EXPECT_EQ(TakeTrace(), "b.disable b.destroy");
  EXPECT_FALSE(a || probe || FindObject("b") || FindObjectWithTag("T") || FindComponent<Probe>());
  EXPECT_THROW(probe->Say("x"), std::logic_error);
}

// Enough objects for their handles' records to be handed out again many times over, on two threads.
TEST(Scene, HandlesToGoneObjectsStayEmptyWhileTheirPlacesAreReused) {
  constexpr int kObjects = 10'000;
  TestWorld world;
  const auto make = [](std::string_view prefix) {
    std::vector<Handle<GameObject>> made;
    for (int i = 0; i < kObjects; ++i) made.emplace_back(&GameObject::Create(fmt::format("{}{}", prefix, i)));
    return made;
  };
  std::vector<Handle<GameObject>> gone = make("a");
  for (std::size_t i = 0; i < gone.size(); i += 2) gone[i]->Destroy();
  world.StepFrames();
  std::vector<Handle<GameObject>> later;
  std::thread([&] {
    // Makes the world current on this thread, which the creating and finding of objects depend on.
    // The thread is joined before the world is used again here.
    const World::Scope scope(world);
    later = make("b");
    for (std::size_t i = 1; i < gone.size(); i += 2) gone[i]->Destroy();
    world.StepFrames();
  }).join();
  const std::vector<Handle<GameObject>> last = make("c");

  // A reused record must not bring an old handle back to life, whichever thread destroyed the
  // object or took its record.
  EXPECT_EQ(std::ranges::count_if(gone, [](const auto& handle) { return bool(handle); }), 0);
  for (int i = 0; i < kObjects; i += 997) {
    EXPECT_EQ(later[i]->Name(), fmt::format("b{}", i));
    EXPECT_EQ(last[i]->Name(), fmt::format("c{}", i));
    EXPECT_EQ(FindObject(fmt::format("c{}", i)), last[i]);
  }
}

TEST(Scene, AFailingOrSelfDestroyingHookHarmsNoOther) {
  TestWorld world;
  Probe& failing = world.Build("name: a").AddComponent<Probe>();
  Probe& leaving = world.Build("name: b").AddComponent<Probe>();
  Probe& last = world.Build("name: c").AddComponent<Probe>();
  int updates = 0;
  // The object field was never set, so this throws on each update. The error is logged with the
  // hook and the object's path, and the pass goes on.
  failing.onUpdate = [&] { failing.object->Destroy(); };
  leaving.onUpdate = [&] { leaving.Host().DestroyNow(); };
  last.onUpdate = [&] { ++updates; };
  world.StepFrames(2);
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(world.TakeError("Probe::Update on /a failed: an empty handle to vorrak::GameObject"));
}

// Updates nothing, and so leaves the update pass after its first frame.
class Still : public Component {};

TEST(Scene, AComponentRemovedDuringAPassIsSkippedAndTheRestKeepTheirOrder) {
  TestWorld world;
  std::vector<Probe*> probes;
  std::string order;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    GameObject& object = world.Build(fmt::format("name: {}", name));
    // The pass closes its ranks after the first frame, and the probes move up.
    if (probes.empty()) object.AddComponent<Still>();
    Probe& probe = object.AddComponent<Probe>();
    probe.onUpdate = [&order, &probe] { order += probe.Host().Name(); };
    probes.push_back(&probe);
  }
  world.StepFrames();
  EXPECT_EQ(order, "abcde");

  order.clear();
  // Handles, since the raw pointers in probes dangle once c and e are destroyed.
  Handle<Probe> c = probes[2];
  Handle<GameObject> e = &probes[4]->Host();
  // Both removals happen while the pass is under way and ahead of the ones removed. In the second
  // frame the handles are empty, so the checks are needed. Each frame gives abd.
  probes[0]->onUpdate = [&] {
    order += "a";
    if (c) c->DestroyNow();
    if (e) e->DestroyNow();
  };
  world.StepFrames(2);
  EXPECT_EQ(order, "abdabd");
  EXPECT_FALSE(c || e);
}

TEST(Scene, TheUpdatePassKeepsItsOrderThroughDisablingAndManyRemovals) {
  TestWorld world;
  std::vector<Handle<Probe>> probes;
  std::string order;
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
    Probe& probe = world.Build(fmt::format("name: {}", name)).AddComponent<Probe>();
    probe.onUpdate = [&order, &probe] { order += probe.Host().Name(); };
    probes.emplace_back(&probe);
  }
  world.StepFrames();
  EXPECT_EQ(order, "abcdefgh");

  // Enough leave at once for the pass to close up behind them.
  for (const int gone : {1, 3, 5}) probes[gone]->Host().DestroyNow();
  // With b, d and f gone and c disabled, a, e, g and h are left, in their old order.
  probes[2]->SetEnabled(false);
  order.clear();
  world.StepFrames(2);
  EXPECT_EQ(order, "aeghaegh");

  // Enabled again, c returns to its old place between a and e, not to the end.
  probes[2]->SetEnabled(true);
  probes[6]->DestroyNow();
  order.clear();
  world.StepFrames();
  EXPECT_EQ(order, "aceh");
}

TEST(Scene, AComponentThatSkipsItsUpdatesIsPassedByUntilItAsksAgain) {
  TestWorld world;
  std::vector<Handle<Probe>> probes;
  std::string order;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
    Probe& probe = world.Build(fmt::format("name: {}", name)).AddComponent<Probe>();
    probe.onUpdate = [&order, &probe] { order += probe.Host().Name(); };
    probes.emplace_back(&probe);
  }
  // Before its first frame, and from inside its own update.
  probes[1]->SkipUpdates(true);
  probes[3]->onUpdate = [&order, &probes] {
    order += "d";
    probes[3]->SkipUpdates(true);
  };
  world.StepFrames(2);
  // The first frame gives acdef, as b skips from the start. In it d runs once more and then asks
  // to skip, so the second gives acef.
  EXPECT_EQ(order, "acdefacef");

  // One woken by another ahead of it runs in that same pass. Skipping outlasts being disabled, and the
  // pass closing up behind the removed.
  probes[0]->onUpdate = [&] {
    order += "a";
    // The pass has not reached b yet, so b runs in the same frame as a. Were it ahead of a, its
    // turn would already be over.
    probes[1]->SkipUpdates(false);
  };
  probes[4]->SetEnabled(false);
  probes[4]->SkipUpdates(true);
  for (const int gone : {2, 5}) probes[gone]->Host().DestroyNow();
  order.clear();
  world.StepFrames(2);
  EXPECT_EQ(order, "abab");

  probes[4]->SetEnabled(true);
  order.clear();
  world.StepFrames();
  // Enabling e does not undo its skipping, so it stays silent until SkipUpdates(false) below.
  EXPECT_EQ(order, "ab");
  probes[3]->onUpdate = [&order] { order += "d"; };
  probes[3]->SkipUpdates(false);
  probes[4]->SkipUpdates(false);
  order.clear();
  world.StepFrames();
  EXPECT_EQ(order, "abde");
}

TEST(Scene, FindsOnlyActiveObjectsOldestFirstAndFollowsRenames) {
  TestWorld world;
  world.Build("{name: x, active: false, Probe: {}}");
  GameObject& second = world.Build("{name: x, Probe: {}, children: [{name: y}]}");
  world.Build("{name: x, Probe: {}}");
  // The oldest x is inactive, so the second is found.
  EXPECT_EQ(FindObject("x"), &second);
  EXPECT_EQ(FindObject("x/y"), second.FindChild("y"));
  // Asking for the base class matches a component of any derived type.
  EXPECT_EQ(&FindComponent<Component>()->Host(), &second);
  EXPECT_EQ(FindComponents<Probe>(Inactive::Include).size(), 3u);
  second.SetName("z");
  EXPECT_EQ(FindObject("z"), &second);
  // The name x now leads to the third object, so the rename must be followed both for the new name
  // and for the old.
  EXPECT_NE(FindObject("x"), &second);
}

TEST(Scene, ReparentingKeepsTheChosenPose) {
  TestWorld world;
  GameObject& parent = world.Build("{position: [10, 0, 0], rotation: [0, 90, 0], scale: 2}");
  GameObject& kept = world.Build("position: [10, 0, 4]");
  GameObject& carried = world.Build("position: [0, 0, 1]");
  kept.SetParent(parent);
  carried.SetParent(parent, Keep::LocalPose);
  // In the world kept lies 4 along z from the parent. Undoing the turn of 90 degrees points that
  // along -x, and undoing the scale halves it to -2.
  EXPECT_THAT(kept.LocalPosition(), IsNear(Vec3(-2, 0, 0), 1e-4f));
  EXPECT_THAT(kept.Forward(), IsNear(kForward, 1e-4f));
  // The local offset of 1 along z is doubled and turned to x, which gives 10 + 2 = 12.
  EXPECT_THAT(carried.Position(), IsNear(Vec3(12, 0, 0), 1e-4f));
  parent.SetPosition({0, 5, 0});
  EXPECT_THAT(carried.Position(), IsNear(Vec3(2, 5, 0), 1e-4f));
}

// A moving object skips children that nobody has read since its last move, so each read must count.
TEST(Scene, ChildrenFollowEveryMoveOfTheirParentWhicheverOfThemIsRead) {
  TestWorld world;
  GameObject& body = world.Build("children: [{name: arm, position: [1, 0, 0], children: [{name: hand}]}]");
  GameObject& arm = *body.FindChild("arm");
  GameObject& hand = *arm.FindChild("hand");
  hand.SetLocalPosition({0, 1, 0});
  arm.ReportMoves();
  std::vector<Handle<GameObject>>& moved = World::Current().Get<SceneGraph>().moved;
  // Reading the hand brings it and the arm above it up to date, so the first move below finds the
  // arm fresh. Whatever was reported during the setup is cleared.
  hand.Position();
  moved.clear();

  struct Step {
    float x;
    GameObject* read;
    Vec3 expected;
    std::size_t reported;
  };
  // The arm is reported once for each move after which it is seen stale for the first time.
  for (const auto& [x, read, expected, reported] :
       {Step{10, nullptr, {}, 1}, Step{20, &arm, {21, 0, 0}, 1}, Step{30, &hand, {31, 1, 0}, 2},
        Step{40, &hand, {41, 1, 0}, 3}, Step{50, &arm, {51, 0, 0}, 4}, Step{60, &hand, {61, 1, 0}, 5}}) {
    body.SetPosition({x, 0, 0});
    if (read)
      EXPECT_THAT(read->Position(), IsNear(expected, 1e-5f)) << read->Name() << " after the move to " << x;
    // The move to 20 adds nothing, since nobody read the arm after the move to 10. Each later move
    // follows a read of the arm or the hand and adds one. No frame is stepped here, so the list
    // keeps growing.
    EXPECT_EQ(moved.size(), reported) << "after the move to " << x;
  }
}

TEST(Scene, ACloneRefersToItsOwnPartsAndSharesTheRest) {
  TestWorld world;
  GameObject& list = world.Build(R"(
    name: list
    Probe: {}
    children:
      - name: row
        active: false
        Probe:
          amount: 3
          peers: [label, ..]
          onSpoken:
            - {target: label, call: Probe.Say}
            - {target: $list, call: Probe.Say, with: constant}
            - {hide: .}
        children: [{name: label, Probe: {}}]
  )");
  GameObject& copy = Instantiate(list.Child(0), {.parent = list});
  // Renamed so that the trace can tell the clone's label from the original's.
  copy.Child(0).SetName("own");
  copy.SetActive(true);
  const Handle<Probe> probe = copy.GetComponent<Probe>();
  EXPECT_EQ(probe->amount, 3);
  // The label inside the cloned row is replaced by the clone's own, while the list outside it is
  // shared.
  EXPECT_THAT(probe->peers,
              testing::ElementsAre(copy.Child(0).GetComponent<Probe>(), list.GetComponent<Probe>()));
  TakeTrace();
  probe->onSpoken.Raise("passed");
  // The fixed word replaces the raised one for list. The last action then hides the copy, which is
  // still named row, and its label goes inactive with it.
  EXPECT_EQ(TakeTrace(), "own:passed list:constant row.disable own.disable");
}

TEST(Scene, LoadsReplaceAllButThePersistentAndAdditiveLoadsAdd) {
  TestWorld world;
  Assets::Provide("scenes/one",
                  "children: [{name: stays, Probe: {}}, {name: goes, Probe: {object: /stays}}]");
  Assets::Provide("scenes/two", "children: [{name: p, Probe: {}}, {name: q, Probe: {}}]");
  Assets::Provide("scenes/extra", "children: [{name: r, Probe: {object: /stays}}]");
  Scenes::LoadNow("one");
  FindObject("stays")->MakePersistent();
  world.StepFrames();
  TakeTrace();

  Scenes::Load("two");
  Scenes::LoadAdditive("extra", {world, [] { Trace("loaded"); }});
  // Loads are queued, so the old scene is still active until the frame below. The callback there
  // comes after the new objects wake and before they start.
  EXPECT_EQ(Scenes::ActiveName(), "one");
  world.StepFrames();
  EXPECT_EQ(TakeTrace(),
            "goes.disable goes.destroy p.awake p.enable q.awake q.enable r.awake r.enable loaded p.start "
            "q.start r.start");
  EXPECT_EQ(Scenes::ActiveName(), "two");
  // A path in an added scene can lead to an object that outlived an earlier one.
  EXPECT_EQ(FindObject("r")->GetComponent<Probe>()->object, FindObject("stays"));
}

TEST(World, TwoRunSideBySideWithoutSharingAnything) {
  LoggedWorld first;
  LoggedWorld second;
  first.Build("{name: a, Probe: {}}");
  first.StepSeconds(1);
  second.StepSeconds(2);

  const World::Scope inFirst(first);
  // The same first draw is expected from second below, so drawing here must not advance the other
  // world's generator.
  const int draw = Random::Shared().Next(1'000'000);
  EXPECT_NEAR(Time::Now(), 1, 1e-6);
  EXPECT_TRUE(FindObject("a"));
  const World::Scope inSecond(second);
  EXPECT_EQ(DateText(Time::UtcNow()), "2030-03-12 12:00:02Z");
  EXPECT_FALSE(FindObject("a"));
  // The probe of a traced its hooks into the journal of first, so that of second is empty.
  EXPECT_EQ(TakeTrace(), "");
  EXPECT_EQ(Random::Shared().Next(1'000'000), draw);
}

}  // namespace
}  // namespace vorrak
