/*
 * Checks the onboarding flow from its translated texts through starting a group, running its chain
 * of steps and recording progress, to the clearing of prefs and the typed-out text. Scenes are
 * described as text, built into a TestWorld and advanced by frames or seconds, after which the
 * tests read active flags, element states and the progress store. An initializer loads a group's
 * chain; the chain's steps then find buttons, blockers and labels by id through the
 * ElementCollection and hand over to one another. Because steps resolve ids when they run, the
 * holders and the registry have to exist before the first frame of a chain. Progress and the
 * services are reached through static calls, so tests put the values they depend on in place
 * before building the scene that reads them.
 */
#include <gtest/gtest.h>

#include "client/onboarding/assistant_text_animation.h"
#include "client/onboarding/element_collection.h"
#include "client/onboarding/onboarding_initializer.h"
#include "client/onboarding/onboarding_step.h"
#include "client/onboarding/step_actions.h"
#include "core/prefs.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/text.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_client.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/onboarding_progress.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "services/store/item_store.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// The tutorial's words name heroes and guardians as their own pages do, in each language.
TEST(OnboardingTexts, NameUnitsAsTheirPagesDo) {
  TestWorld world;
  const std::pair<const char*, const char*> mentions[] = {
      {"Onboarding/place_hero", "HeroInfo/guardian_delta_watch_name"},
      {"Onboarding/build_guardian", "GuardianInfo/guardian_bulwark_1_name"},
      {"Onboarding/select_guardian", "GuardianInfo/guardian_bulwark_1_name"},
      {"Onboarding/tour_buy_guardian", "GuardianInfo/guardian_bulwark_1_name"},
  };
  for (const std::string& language : Localization::Languages()) {
    Localization::SetLanguage(language);
    for (auto [text, unit] : mentions) {
      // The match is a plain substring search, so a translation that inflects the unit's name or
      // changes its case fails here even if a reader would recognise it.
      EXPECT_NE(Localization::Get(text).find(Localization::Get(unit)), std::string::npos)
          << language << ": " << Localization::Get(text);
    }
  }
  // The language is chosen by a static call and not through the world, so the loop must not leave
  // the last listed language selected.
  Localization::SetLanguage("English");
}

TEST(OnboardingInitializer, StartsAGroupOnlyWhenTheStoredProgressIsTheGroupBefore) {
  struct Case {
    std::optional<OnboardingGroup> stored;
    OnboardingGroup group;
    bool starts;
  };
  using enum OnboardingGroup;
  // A group starts only from its direct predecessor. With MatchTutorial stored, LobbyWelcome
  // starts, but MatchTutorial is a repeat and LobbyTour skips one, so both stay out. With nothing
  // stored, only MatchTutorial can start.
  for (const Case& c : {Case{std::nullopt, MatchTutorial, true}, Case{std::nullopt, LobbyWelcome, false},
                        Case{MatchTutorial, LobbyWelcome, true}, Case{MatchTutorial, MatchTutorial, false},
                        Case{MatchTutorial, LobbyTour, false}, Case{LobbyWelcome, LobbyTour, true},
                        Case{LobbyTour, LobbyTour, false}, Case{LobbyTour, MatchTutorial, false}}) {
    SCOPED_TRACE(fmt::format("stored {}, group {}", c.stored ? EnumName(*c.stored) : "nothing", c.group));
    TestWorld world;
    // Progress has to be stored before the scene is built, as the initializer decides from it
    // during the frames below.
    if (c.stored) Progress::Save(*c.stored);
    Assets::Provide(fmt::format("onboarding/{}", c.group), "name: Chain Stand-in");
    std::optional<OnboardingGroup> triggered;
    GameObject& scene = world.Build(fmt::format("{{OnboardingInitializer: {{loadGroup: {}}}}}", c.group));
    // The listener is added after the build and still hears the event, so an automatic start has
    // to happen in a later frame and not while the component is being built.
    scene.GetComponent<OnboardingInitializer>()->OnboardingTriggered.Add(
        scene, [&triggered](OnboardingGroup group) { triggered = group; });
    world.StepFrames(2);
    EXPECT_EQ(scene.GetComponent<OnboardingInitializer>()->IsTriggeredToStart(), c.starts);
    EXPECT_EQ(HasSceneRoot("Chain Stand-in"), c.starts);
    EXPECT_EQ(triggered.has_value(), c.starts);
  }
}

TEST(OnboardingInitializer, WaitsForItsTriggerWhenToldTo) {
  TestWorld world;
  Assets::Provide("onboarding/MatchTutorial", "name: Chain Stand-in");
  GameObject& scene =
      world.Build("{OnboardingInitializer: {loadGroup: MatchTutorial, waitForTrigger: true}}");
  // Progress would allow this group to start, so it is waitForTrigger alone that holds it back
  // over these frames.
  world.StepFrames(3);
  EXPECT_FALSE(HasSceneRoot("Chain Stand-in"));
  EXPECT_TRUE(scene.GetComponent<OnboardingInitializer>()->TriggerIfCanStart());
  // No frame is stepped after the trigger: the chain has to be in the scene by the time
  // TriggerIfCanStart returns true.
  EXPECT_TRUE(HasSceneRoot("Chain Stand-in"));
}

TEST(OnboardingInitializer, RefusesATriggerOutOfOrderAndLoadsNothing) {
  TestWorld world;
  // Completed progress is not the state before MatchTutorial, so the explicit trigger must obey
  // the same order rule as an automatic start.
  Progress::SetComplete();
  Assets::Provide("onboarding/MatchTutorial", "name: Chain Stand-in");
  GameObject& scene =
      world.Build("{OnboardingInitializer: {loadGroup: MatchTutorial, waitForTrigger: true}}");
  world.StepFrames(1);
  EXPECT_FALSE(scene.GetComponent<OnboardingInitializer>()->TriggerIfCanStart());
  EXPECT_FALSE(HasSceneRoot("Chain Stand-in"));
}

// The first match is taken depth first: "Hidden Button" lies two levels down in an inactive panel,
// yet wins over "Second Play", which is a direct child of the holder but comes later.
TEST(ElementCollection, FindsEveryNamedElementBelowTheHoldersAndKeepsTheFirstOfADuplicate) {
  TestWorld world;
  world.Build(R"(
name: Holder
tag: ElementHolder
ElementId: {id: holder}
children:
  - name: Panel
    active: false
    children:
      - {name: Hidden Button, ElementId: {id: play}}
  - {name: Second Play, ElementId: {id: play}}
  - {name: Unnamed}
)");
  world.Build("{name: Outside, ElementId: {id: outside}}");
  // The registry is built last, so "outside" is missing from it because it has no ElementHolder
  // above it, not because it arrived too late.
  GameObject& registry = world.Build("{name: Registry, ElementCollection: {}}");

  ASSERT_TRUE(ElementCollection::Instance());
  EXPECT_EQ(ElementCollection::GetElement("play")->Name(), "Hidden Button");
  EXPECT_TRUE(world.HasLogged("Duplicate Element ID Found: play"));
  // Two elements share "play" and the holder's own id is not collected, which leaves a single
  // entry.
  EXPECT_EQ(ElementCollection::Instance()->RegisteredIDs().size(), 1u);
  for (const std::string_view id : {"holder", "outside", "missing"}) {
    EXPECT_FALSE(ElementCollection::GetElement(std::string(id))) << id;
    // A failed lookup yields an empty handle and also logs an error, which is taken here for each
    // id.
    EXPECT_TRUE(world.TakeError(fmt::format("Element Id \"{}\" was not found", id))) << id;
  }

  registry.Destroy();
  // Destruction is completed by stepping a frame; after it Instance must be empty rather than
  // refer to the old registry.
  world.StepFrames(1);
  EXPECT_FALSE(ElementCollection::Instance());
}

// A registry over holders of a few elements, and a chain of three steps whose fields the test sets.
class ChainScene {
 public:
  // The step arguments are the field lists of the three OnboardingStep components, and step1Extras
  // adds further components to Step 1. Services that a step needs must be installed before this
  // constructor, since it already runs the chain's first frame.
  ChainScene(TestWorld& world, std::string_view step1, std::string_view step2 = "{}",
             std::string_view step3 = "{}", std::string_view step1Extras = "{}")
      : world(world) {
    world.Build(R"(
name: Holder
tag: ElementHolder
children:
  - name: Next
    rect: {size: [100, 40]}
    ElementId: {id: next}
    Button: {}
  - name: Blocker A
    rect: {size: [100, 40]}
    ElementId: {id: blockerA}
    Image: {color: [1, 0, 0, 1]}
  - name: Blocker B
    rect: {size: [100, 40]}
    ElementId: {id: blockerB}
    Image: {color: [0, 1, 0, 1]}
  - name: Label
    rect: {size: [100, 40]}
    ElementId: {id: label}
    Text: {text: old}
  - name: List
    rect: {size: [100, 40]}
    ElementId: {id: list}
    ScrollArea: {horizontal: true, vertical: true}
)");
    // The registry gathers ids when it is built, so it has to follow the holder above and precede
    // the steps that look ids up.
    world.Build("{name: Registry, ElementCollection: {}}");
    // Single braces are slots for the arguments, doubled ones come out as literal braces. An
    // argument of "{}" is not formatted again, so a default lands in the text as an empty field
    // list.
    chain = &world.Build(fmt::format(R"(
name: Chain
children:
  - name: Step 1
    OnboardingStep: {}
  - name: Step 2
    OnboardingStep: {}
  - name: Step 3
    OnboardingStep: {}
  - name: Chain Button
    rect: {{size: [100, 40]}}
    Button: {{}}
Step 1/: {}
)",
                                     step1, step2, step3, step1Extras));
    // This frame lets the initial step switch on, so tests can check its effects straight after
    // construction.
    world.StepFrames(1);
  }

  // Finds inactive steps as well, which tests need for steps not yet reached. The results are
  // dereferenced unchecked, so number must be 1 to 3 and the chain must still exist.
  OnboardingStep& Step(int number) const {
    return *chain->FindChild(fmt::format("Step {}", number))->GetComponent<OnboardingStep>();
  }
  // Reads the step's own active flag, whatever the state of its parents.
  bool IsActive(int number) const { return Step(number).Host().IsActiveSelf(); }
  static Handle<GameObject> Element(const std::string& id) { return ElementCollection::GetElement(id); }
  Button& ChainButton() const { return *chain->FindChild("Chain Button")->GetComponent<Button>(); }

  TestWorld& world;
  // Not owned here: once DestroyChain has taken effect, neither this pointer nor the helpers that
  // use it may be used.
  GameObject* chain = nullptr;
};

TEST(OnboardingChain, ActivatesTheInitialStepAndHidesTheBlockersOfTheOthers) {
  TestWorld world;
  ChainScene scene(world,
                   "{initialStep: true, waitUntil: PLACEHOLDER, blockerIds: [blockerA], nextStep: $Step 2}",
                   "{waitUntil: PLACEHOLDER, blockerIds: [blockerB]}");
  EXPECT_TRUE(scene.IsActive(1));
  EXPECT_FALSE(scene.IsActive(2));
  EXPECT_FALSE(scene.IsActive(3));
  EXPECT_TRUE(Progress::IsOnboardingRunning());
  EXPECT_TRUE(scene.Element("blockerA")->IsActiveSelf());
  // The step sets no blocker colour, so the red given in the holder has to survive the activation.
  EXPECT_EQ(scene.Element("blockerA")->GetComponent<Image>()->color, (Color{1, 0, 0, 1})) << "as designed";
  // Blocker B starts out active and belongs to a step that has not run, so the chain must hide it
  // at the start instead of when that step ends.
  EXPECT_FALSE(scene.Element("blockerB")->IsActiveSelf());
  // The chain's own button is locked while onboarding runs; the next test sees it unlocked once
  // the chain has ended.
  EXPECT_FALSE(scene.ChainButton().IsInteractable());
}

TEST(OnboardingChain, HandsOverFromStepToStepAndRecordsTheGroupAtTheEnd) {
  TestWorld world;
  ChainScene scene(world,
                   "{initialStep: true, waitUntil: ButtonPress, buttonToWaitOnId: next, nextStep: $Step 2}",
                   "{waitUntil: Delay, delayTime: 1, nextStep: $Step 3}",
                   "{waitUntil: NoWait, markGroupCompleted: true, groupCompleted: MatchTutorial}");
  // Two seconds pass without a click to show that a ButtonPress step has no time limit.
  world.StepSeconds(2);
  EXPECT_TRUE(scene.IsActive(1)) << "waits for its button";
  scene.Element("next")->GetComponent<Button>()->Click();
  world.StepFrames(1);
  EXPECT_FALSE(scene.IsActive(1));
  EXPECT_TRUE(scene.IsActive(2));
  EXPECT_TRUE(Progress::IsOnboardingRunning());
  EXPECT_EQ(Progress::GetLastCompletedGroup(), OnboardingGroup::None);

  // The one-second delay of Step 2 ends within this time, and Step 3, with NoWait, finishes in
  // what remains. Both are therefore off, and the group marked by Step 3 is recorded.
  world.StepSeconds(1.5);
  EXPECT_FALSE(scene.IsActive(2));
  EXPECT_FALSE(scene.IsActive(3));
  EXPECT_FALSE(Progress::IsOnboardingRunning());
  EXPECT_EQ(Progress::GetLastCompletedGroup(), OnboardingGroup::MatchTutorial);
  EXPECT_TRUE(scene.ChainButton().IsInteractable());
}

TEST(OnboardingChain, LeavesStepsWithoutAListenerWaitingUntilFinishedFromOutside) {
  // The ButtonPress case names no button, so nothing can end the wait, just as with the other two
  // kinds.
  for (const std::string_view waitUntil : {"PLACEHOLDER", "OnAudioTrackProgressReached", "ButtonPress"}) {
    SCOPED_TRACE(waitUntil);
    TestWorld world;
    ChainScene scene(world, fmt::format("{{initialStep: true, waitUntil: {}, nextStep: $Step 2}}", waitUntil),
                     "{waitUntil: PLACEHOLDER}");
    world.StepSeconds(5);
    EXPECT_TRUE(scene.IsActive(1));
    scene.Step(1).FinishUp();
    // The second call arrives before the frame that completes the handover and must not disturb
    // it.
    scene.Step(1).FinishUp();
    world.StepFrames(1);
    EXPECT_FALSE(scene.IsActive(1));
    EXPECT_TRUE(scene.IsActive(2));
  }
}

TEST(OnboardingChain, NeverFinishesAStepTwice) {
  TestWorld world;
  ChainScene scene(world, "{initialStep: true, waitUntil: PLACEHOLDER, nextStep: $Step 2}",
                   "{waitUntil: PLACEHOLDER}");
  scene.Step(1).FinishUp();
  world.StepFrames(1);
  // Switching the step on again does not reset its finished state, so the FinishUp that follows is
  // ignored and the step stays on. A chain that led back to a finished step would get stuck there.
  scene.Step(1).Activate();
  scene.Step(1).FinishUp();
  world.StepFrames(2);
  EXPECT_TRUE(scene.IsActive(1));
}

TEST(OnboardingChain, GoesToTheLoginSceneInsteadOfTheNextStepAndStillRecordsTheGroup) {
  TestWorld world;
  Assets::Provide("scenes/UI_Login", "children: [{name: Login Stand-in}]");
  GameObject& services = world.Build("{LoadingScreen: {}}");
  // The loading screen has to outlive the change to the login scene that it carries out.
  services.MakePersistent();
  Service::SwapService(services.GetComponent<LoadingScreen>());
  // Starting from the group before means that the LobbyWelcome read below must have been written
  // by this step.
  Progress::Save(OnboardingGroup::MatchTutorial);
  ChainScene scene(world,
                   "{initialStep: true, waitUntil: NoWait, goToLoginScene: true, markGroupCompleted: true, "
                   "groupCompleted: LobbyWelcome, nextStep: $Step 2}",
                   "{waitUntil: PLACEHOLDER}");
  world.StepFrames(1);
  // Step 1 names a next step too, but goToLoginScene takes precedence over it.
  EXPECT_FALSE(scene.IsActive(2));
  EXPECT_EQ(Progress::GetLastCompletedGroup(), OnboardingGroup::LobbyWelcome);
  EXPECT_FALSE(Progress::DoWeSkipLogin());
  // The scene change may take several frames, so the test waits for the login root instead of
  // counting them.
  EXPECT_TRUE(world.StepUntil([] { return HasSceneRoot("Login Stand-in"); }));
}

TEST(OnboardingChain, ColoursShownBlockersAsToldAndClearsThemOnLeaving) {
  TestWorld world;
  // The unknown id comes after a valid one: it must be reported without keeping blockerA from
  // being shown and coloured.
  ChainScene scene(world,
                   "{initialStep: true, waitUntil: PLACEHOLDER, debugBlocker: false, "
                   "blockerColorWhenActive: [0, 0, 1, 0.5], blockerIds: [blockerA, nowhere]}");
  EXPECT_TRUE(world.HasLogged("Blocker with element id nowhere was not found."));
  EXPECT_TRUE(world.TakeError("Element Id \"nowhere\" was not found"));
  const Handle<Image> image = scene.Element("blockerA")->GetComponent<Image>();
  EXPECT_EQ(image->color, (Color{0, 0, 1, 0.5f}));
  scene.Step(1).FinishUp();
  world.StepFrames(1);
  EXPECT_FALSE(scene.Element("blockerA")->IsActiveSelf());
  EXPECT_EQ(image->color, (Color{0, 0, 0, 0}));
  // The same error turns up a second time because leaving the step looks its blocker ids up again.
  EXPECT_TRUE(world.TakeError("Element Id \"nowhere\" was not found"));
}

TEST(OnboardingChain, FreezesTheListAndRewritesTheLabelOfALobbyStepWhileItIsOn) {
  TestWorld world;
  ChainScene scene(
      world,
      "{initialStep: true, environment: Lobby, waitUntil: PLACEHOLDER, scrollRectToFreezeId: list, "
      "textLabelElementId: label, newTextValue: Pick a guardian}");
  const Handle<ScrollArea> list = scene.Element("list")->GetComponent<ScrollArea>();
  EXPECT_FALSE(list->horizontal);
  EXPECT_FALSE(list->vertical);
  EXPECT_EQ(scene.Element("label")->GetComponent<Text>()->GetText(), "Pick a guardian");
  scene.Step(1).FinishUp();
  world.StepFrames(1);
  // The holder's list scrolls both ways, so true on both axes is the state it had before the step
  // froze it.
  EXPECT_TRUE(list->horizontal);
  EXPECT_TRUE(list->vertical);
}

TEST(OnboardingChain, ClearsTheRunningFlagWhenTheChainGoesMidStep) {
  TestWorld world;
  ChainScene scene(world, "{initialStep: true, waitUntil: PLACEHOLDER}");
  ASSERT_TRUE(Progress::IsOnboardingRunning());
  // The step is not finished first, so the running flag has to be cleared by the chain's removal
  // and not by the usual handover.
  scene.Step(1).DestroyChain();
  world.StepFrames(1);
  EXPECT_FALSE(HasSceneRoot("Chain"));
  EXPECT_FALSE(Progress::IsOnboardingRunning());
}

TEST(OnboardingChain, ReportsEachStepLeftAndTheNextOneAndNoStepOnlyAtTheEndOfTheChain) {
  TestWorld world;
  AnalyticsClient& client = AnalyticsClient::Shared();
  client.Start("", "", "");
  // The analytics service is in place before the chain is built, so that the steps can report to
  // it.
  Service::Analytics() = GameObject::Create("Analytics").AddComponent<Analytics>();
  ChainScene scene(
      world, "{initialStep: true, waitUntil: PLACEHOLDER, textLabelElementId: first, nextStep: $Step 2}",
      "{waitUntil: PLACEHOLDER, nextStep: $Step 3}",
      "{waitUntil: PLACEHOLDER, textLabelElementId: last, markGroupCompleted: true, "
      "groupCompleted: LobbyTour}");
  // left and next are the label ids of the step being left and of the one after it. Step 2 has no
  // label and is reported as "N/A" when left; as a next step, "N/A" marks the end of the chain.
  // The last event already carries LobbyTour, so progress is updated by the time it is reported.
  struct Case {
    int step;
    std::string_view left, next, progress;
  };
  // The stage and step keys are swapped on the wire, as the analytics service reads them.
  for (const Case& c :
       {Case{1, "first", "", "None"}, Case{2, "N/A", "last", "None"}, Case{3, "last", "N/A", "LobbyTour"}}) {
    SCOPED_TRACE(c.step);
    // The cases share one scene and must stay in chain order, since finishing one step is what
    // activates the next.
    scene.Step(c.step).FinishUp();
    world.StepFrames(1);
    ASSERT_FALSE(client.Recorded().empty());
    const AnalyticsEvent& event = client.Recorded().back();
    EXPECT_EQ(event["nufStep"], Value(std::string(c.left)));
    EXPECT_EQ(event["nufStage"], Value(std::string(c.next)));
    EXPECT_EQ(event["nufProgression"], Value(std::string(c.progress)));
  }
}

// Stands for the backend's store and counts what it is asked.
class CountingStore : public Component, public IItemStore {
 public:
  // Neither callback is called, so a purchase that reports success in these tests cannot have been
  // answered by this store.
  void PurchaseItem(Order, Callback<Order>, ErrorCallback) override { ++purchases; }
  int purchases = 0;
};
VORRAK_TYPE(CountingStore);

// Installs the services a purchase needs, then a chain whose first step carries FakePurchase,
// which puts itself in front of the real store while it waits for the onboarding guardian to be
// bought.
class FakePurchaseStep : public ::testing::Test {
 protected:
  void Start(int gift) {
    GameObject& services = world.Build(
        "{CloudDataStore: {}, Wallet: {}, CountingStore: {}, ItemFactory: {onboardingGuardian: guardian_x}}");
    services.MakePersistent();
    Service::SwapService(services.GetComponent<CloudDataStore>());
    Service::SwapService(services.GetComponent<Wallet>());
    realStore = services.GetComponent<CountingStore>();
    // The counting store must be the current one before the chain starts, as it is the store that
    // FakePurchase replaces and later puts back.
    Service::SwapService<IItemStore>(realStore);
    world.StepFrames(1);
    // The chain is created here and not with the fixture, because its constructor already
    // activates the step, which needs the services above and the gift amount.
    scene.emplace(
        world, "{initialStep: true, environment: Lobby, waitUntil: PLACEHOLDER}", "{}", "{}",
        fmt::format("{{FakePurchase: {{targetCurrency: Standard, currencyGiftAmount: {}}}}}", gift));
  }

  // Declared before scene, which keeps a reference to it, so that the world is destroyed after the
  // scene.
  TestWorld world;
  std::optional<ChainScene> scene;
  Handle<CountingStore> realStore;
};

TEST_F(FakePurchaseStep, GivesThePriceAndAnswersOnePurchaseItselfBeforeTheRealStoreIsBack) {
  Start(300);
  EXPECT_EQ(Service::Wallet()->GetAmountForCurrency(Currency::Standard), 300);
  // Another guardian bought meanwhile is the real store's to sell.
  Service::ItemStore()->PurchaseItem({.itemId = "guardian_y", .type = ItemType::Guardian}, {}, {});
  // guardian_y is not the onboardingGuardian set in ItemFactory, so the order is passed on and the
  // count goes from 0 to 1.
  EXPECT_EQ(realStore->purchases, 1);
  bool succeeded = false;
  Service::ItemStore()->PurchaseItem({.itemId = "guardian_x", .type = ItemType::Guardian},
                                     {*scene->chain, [&](Order) { succeeded = true; }}, {});
  // The faked answer may come with a delay, so time has to pass before the callback is checked.
  world.StepSeconds(1.5);
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(realStore->purchases, 1);
  Service::ItemStore()->PurchaseItem({.itemId = "guardian_x", .type = ItemType::Guardian}, {}, {});
  // The same guardian now reaches the real store and the count goes from 1 to 2: the fake answers
  // a single purchase and then withdraws.
  EXPECT_EQ(realStore->purchases, 2);
}

TEST_F(FakePurchaseStep, PutsTheRealStoreBackWhenTheChainGoesBeforeThePurchase) {
  Start(0);
  // Makes sure the replacement really took place; otherwise the last check would pass without
  // anything having been put back.
  ASSERT_NE(Service::ItemStore().Get(), realStore.Get());
  scene->Step(1).DestroyChain();
  world.StepFrames(1);
  EXPECT_EQ(Service::ItemStore().Get(), realStore.Get());
}

TEST(OnboardingChains, EachGroupsChainVisitsEveryStepOnceAndRecordsItsGroup) {
  struct Case {
    OnboardingGroup group;
    // Elements of the match or the lobby that the chain points at, absent here.
    std::vector<std::string_view> sceneIds;
  };
  for (const Case& c :
       {Case{OnboardingGroup::MatchTutorial,
             {"tutorial_guardian_highlight", "tutorial_confirm_highlight", "tutorial_attack_highlight",
              "tutorial_skill_highlight", "tutorial_second_skill_highlight", "tutorial_card_highlight",
              "tutorial_upgrade_highlight", "tutorial_plasma_highlight", "tutorial_lane_highlight",
              "tutorial_teleport_highlight", "tutorial_stick_highlight"}},
        Case{OnboardingGroup::LobbyWelcome, {}},
        Case{OnboardingGroup::LobbyTour,
             {"lobby_heroes_button", "lobby_choose_hero_button", "lobby_home_button",
              "lobby_guardians_button", "lobby_buy_guardian_button", "lobby_confirm_purchase_button",
              "lobby_add_guardian_button", "lobby_play_button", "tour_heroes_back_blocker",
              "tour_guardians_back_blocker", "tour_top_bar_blocker", "lobby_main_menu", "lobby_heroes_page",
              "lobby_guardians_page", "lobby_purchase_window", "tour_heroes_highlight",
              "tour_guardians_highlight", "tour_play_highlight"}}}) {
    SCOPED_TRACE(EnumName(c.group));
    TestWorld world;
    // Stores the group just before this one, which relies on the enumerators having consecutive
    // values in the order the groups are played.
    Progress::Save(static_cast<OnboardingGroup>(static_cast<int>(c.group) - 1));
    GameObject& chain = Instantiate(Template(fmt::format("onboarding/{}", c.group)));
    // The chain brings elements of its own, so the registry is built after it in order to find
    // them.
    world.Build("{name: Registry, ElementCollection: {}}");
    world.StepFrames(1);

    // Inactive steps are included because all but the first are switched off by now.
    const auto steps = chain.GetComponentsInChildren<OnboardingStep>(Inactive::Include);
    ASSERT_GE(steps.size(), 2u);
    const auto active = [&steps] {
      std::vector<Handle<OnboardingStep>> on;
      for (const Handle<OnboardingStep>& step : steps) {
        if (step->Host().IsActiveSelf()) on.push_back(step);
      }
      return on;
    };
    ASSERT_EQ(active().size(), 1u) << "exactly one step starts";
    const auto blockers = chain.GetComponentsInChildren<ElementId>(Inactive::Include);
    EXPECT_TRUE(std::ranges::any_of(blockers, [](const Handle<ElementId>& e) {
      return e->Host().IsActiveSelf();
    })) << "the first step's blocker is shown";

    // The bound allows one turn more than there are steps, so a chain that loops cannot hang the
    // test: with 5 steps it stops after 6 turns, and the assertion below names the step that was
    // reached again.
    for (std::size_t turn = 0; turn <= steps.size() && !active().empty(); ++turn) {
      const Handle<OnboardingStep> step = active().front();
      ASSERT_FALSE(step->HasWaitEventTriggered()) << step->Host().Name() << " is reached twice";
      // Finishing from outside replaces the clicks, delays and match events that the steps would
      // otherwise wait for.
      step->FinishUp();
      world.StepFrames(2);
    }
    EXPECT_TRUE(active().empty());
    // The flag of each step is checked instead of the number of turns, since a NoWait step can
    // finish by itself during the stepped frames.
    for (const Handle<OnboardingStep>& step : steps) {
      EXPECT_TRUE(step->HasWaitEventTriggered()) << step->Host().Name() << " is never reached";
    }
    EXPECT_EQ(Progress::GetLastCompletedGroup(), c.group);
    EXPECT_FALSE(Progress::IsOnboardingRunning());
    for (const std::string_view id : c.sceneIds) {
      // An absent id can be looked up more than once, on entering and on leaving a step, so its
      // errors are taken until none is left. An id that is not listed keeps its error.
      while (world.TakeError(fmt::format("Element Id \"{}\" was not found", id))) {
      }
    }
  }
}

TEST(ClearPrefs, ForgetsOnlyTheListedKeys) {
  TestWorld world;
  for (const char* key : {"hintShown", "tipShown", "Region"}) Prefs::SetInt(key, 1);
  // neverSet is listed without ever being stored, so clearing a key that does not exist has to be
  // harmless.
  GameObject& step = world.Build("{ClearPrefs: {keysToClear: [hintShown, tipShown, neverSet]}}");
  step.GetComponent<ClearPrefs>()->Execute();
  EXPECT_FALSE(Prefs::Has("hintShown"));
  EXPECT_FALSE(Prefs::Has("tipShown"));
  EXPECT_TRUE(Prefs::Has("Region"));
}

TEST(ExecutiveAssistantTextAnimation, TypesAsManyCharactersAFrameAsTheRateAllowsAndAtLeastOne) {
  struct Case {
    int charactersPerSecond;
    std::size_t perStep;
    int framesPerStep;
  };
  // Frames of 1/30 s: 130 a second is 4.33 a frame; 10 a second is one every third frame.
  for (const Case& c : {Case{130, 4, 1}, Case{60, 2, 1}, Case{10, 1, 3}}) {
    SCOPED_TRACE(c.charactersPerSecond);
    TestWorld world;
    GameObject& label =
        world.Build(fmt::format("{{rect: {{size: [400, 40]}}, Text: {{text: Welcome to the lanes}}, "
                                "ExecutiveAssistantTextAnimation: {{charactersPerSecond: {}}}}}",
                                c.charactersPerSecond));
    const Handle<Text> text = label.GetComponent<Text>();
    // The first frame only blanks the label; typing begins with the next one.
    world.StepFrames(1);
    EXPECT_EQ(text->ReadableText(), "");
    // A word shows once it is typed whole, with the space after it.
    for (std::size_t typed = c.perStep; typed < 20; typed += c.perStep) {
      // The first characters come a single frame after the blanking, even at a slow rate. At 10 a
      // second, character 1 takes one frame and each later one takes three.
      world.StepFrames(typed == c.perStep ? 1 : c.framesPerStep);
      // The limits are the word ends: "Welcome" ends at character 7, "to" at 10 and "the" at 14.
      // At 130 a second the loop passes 4, 8, 12 and 16, which gives nothing, "Welcome", "Welcome
      // to" and "Welcome to the".
      const std::string expected = typed < 7    ? ""
                                   : typed < 10 ? "Welcome"
                                   : typed < 14 ? "Welcome to"
                                                : "Welcome to the";
      EXPECT_EQ(text->ReadableText(), expected) << typed << " characters typed";
    }
    // The loop stops short of all 20 characters, so the last word is awaited without fixing its
    // exact frame.
    EXPECT_TRUE(world.StepUntil([&] { return text->ReadableText() == "Welcome to the lanes"; }, 5));
  }
}

TEST(ExecutiveAssistantTextAnimation, WordsHiddenWhileTypedWaitAndAreTypedToTheEndOnceShownAgain) {
  // A step hides its panel whenever the match leaves the step's phase, which may come mid-sentence.
  TestWorld world;
  // The label is a child so that the test can hide it through its parent, leaving the label's own
  // active flag alone.
  GameObject& panel = world.Build(
      "{children: [{rect: {size: [400, 40]}, Text: {text: Welcome to the lanes}, "
      "ExecutiveAssistantTextAnimation: {charactersPerSecond: 30}}]}");
  const Handle<Text> text = panel.Child(0).GetComponent<Text>();
  // A character a frame: 13 typed, the next word whole at the 14th.
  world.StepFrames(14);
  const std::string typed = text->ReadableText();
  ASSERT_EQ(typed, "Welcome to");
  panel.SetActive(false);
  // Ten frames are enough to expose typing that goes on while hidden: 13 plus 10 exceeds the 20
  // characters, so the full sentence would show.
  world.StepFrames(10);
  EXPECT_EQ(text->ReadableText(), typed) << "typed on out of sight";
  panel.SetActive(true);
  world.StepFrames(1);
  // One frame types character 14 and completes "the". Had the animation started over, the label
  // would be blank instead.
  EXPECT_EQ(text->ReadableText(), "Welcome to the") << "goes on from the same character";
  EXPECT_TRUE(world.StepUntil([&] { return text->ReadableText() == "Welcome to the lanes"; }, 5));
}

}  // namespace
}  // namespace vorrak
