/*
 * Sets up a training room in stages and runs one from the command line. Awake holds the units back
 * and puts them in lane 0, then Start launches SetUp, a routine that loads their values, enables
 * them and adds what a match would otherwise supply. SetUp raises isReady near its end, and
 * AwaitReadyRoom steps the world until it sees that flag. The Test methods and TriggerBuildPhase
 * only pass requests to the camera, and do nothing in a room without one.
 */
#include "tools/dev/training_room.h"

#include <fmt/format.h>

#include "client_match/visuals/unit_health_bars.h"
#include "content/content_manager.h"
#include "content/player/player.h"
#include "content/stores/unit_data_store.h"
#include "core/log.h"
#include "device/device.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/text.h"
#include "match/lanes/lane.h"
#include "match/lanes/player_lane_identity.h"
#include "match/protocol/player_data_synchronizer.h"
#include "net/http/http.h"
#include "net/network_view.h"
#include "presentation/camera/camera_fsm.h"
#include "presentation/input/joystick.h"
#include "skills/cards/card_skill.h"
#include "skills/casters/skill.h"
#include "skills/casters/skills_container.h"
#include "tools/dev/card_skill_tester.h"
#include "tools/dev/hero_test_panel.h"
#include "tools/dev/packaged_documents.h"
#include "tools/dev/tool_world.h"
#include "tools/tool_command.h"
#include "units/ai/unit_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/movement/unit_nav_mesh_intermediary.h"
#include "units/unit_data.h"
#include "units/unit_info.h"
#include "units/unit_network_callbacks.h"
#include "units/unit_stats_override.h"

namespace vorrak {
namespace {

constexpr int kBalanceAttempts = 3;
// Long enough for the units to have started with their new values.
constexpr double kSecondsBeforeTheHeroPanel = 3;

}  // namespace

VORRAK_TYPE(UnitTestTrainingRoomLogic);
VORRAK_TYPE(UnitTestAnimationEventTest);

void UnitTestTrainingRoomLogic::Describe(Type<UnitTestTrainingRoomLogic>& type) {
  type.Field("globalDisableAI", &UnitTestTrainingRoomLogic::globalDisableAI)
      .Field("forceLoadLocalCache", &UnitTestTrainingRoomLogic::forceLoadCache)
      .Field("cameraFSM", &UnitTestTrainingRoomLogic::cameraFSM)
      .Field("joystick", &UnitTestTrainingRoomLogic::joystick)
      .Field("playerLane0", &UnitTestTrainingRoomLogic::playerLane0)
      .Field("playerLane1", &UnitTestTrainingRoomLogic::playerLane1)
      .Field("playerLane2", &UnitTestTrainingRoomLogic::playerLane2)
      .Field("healthController", &UnitTestTrainingRoomLogic::healthController)
      .Field("deathEffect", &UnitTestTrainingRoomLogic::deathEffect)
      .Field("cardTester", &UnitTestTrainingRoomLogic::cardTester)
      .Method("TestLaneSwitch", &UnitTestTrainingRoomLogic::TestLaneSwitch)
      .Method("TestLaneLost", &UnitTestTrainingRoomLogic::TestLaneLost)
      .Method("TestCardView", &UnitTestTrainingRoomLogic::TestCardView)
      .Method("TriggerBuildPhase", &UnitTestTrainingRoomLogic::TriggerBuildPhase);
}

void UnitTestTrainingRoomLogic::Awake() {
  const std::array lanes{playerLane0, playerLane1, playerLane2};
  // A lane's id is its slot, and empty slots are skipped without moving the others up: a room with
  // only playerLane2 registers it as 2.
  for (std::size_t id = 0; id < lanes.size(); ++id) {
    if (lanes[id]) lanes[id]->RegisterAs(static_cast<std::int8_t>(id));
  }
  MatchContext::Current().isTrainingRoom = true;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>(Inactive::Include)) {
    // Units stay disabled until SetUp has reloaded their data, so that they don't start with the
    // values they were placed with.
    unit->SetEnabled(false);
    if (!unit->IsZuvodiv() && playerLane0 && playerLane0->unitCollection) {
      // The lane's list is what target finding searches.
      unit->Host().SetParent(*playerLane0->unitCollection);
      unit->SetCreatorLaneID(0);
      LaneUtility::Get(0)->UnitCollection.Add(*unit);
    }
  }
  auto player = std::make_shared<Player>();
  player->CurrentHeroLane = 0;
  Host().AddComponent<PlayerDataSynchronizer>().player = std::move(player);
}

void UnitTestTrainingRoomLogic::Start() {
  StartRoutine(SetUp());
}

// The order of the steps carries the set-up: documents before stats, stats before the units are
// enabled, and enabled units before the overrides, AI and health bars that work on them.
Task UnitTestTrainingRoomLogic::SetUp() {
  if (cameraFSM) {
    if (const Handle<HeroicUnitController> hero = FindComponent<HeroicUnitController>()) {
      cameraFSM->Init();
      cameraFSM->SetTarget(*hero);
      // The stick is connected only inside this branch, so a room without a camera or a hero
      // leaves it without effect.
      if (joystick)
        joystick->Dragged.Add(*hero, [hero = hero.Get()](Vec2 direction) { hero->Move(direction); });
    }
  }
  ContentManager::SetForceLoadCache(true);
  co_await ContentManager::LoadJSONHeroCache();
  co_await ContentManager::LoadJSONCache({}, kBalanceAttempts);
  // Stats are taken between loading the documents and releasing them. The store then forgets what
  // it had cached, so that ReloadData below doesn't pick up older values.
  LoadUnitStats();
  ContentManager::ReleaseJSONCache();
  if (const Handle<UnitDataStore> store = UnitDataStore::Instance()) store->ForgetCachedUnitData();

  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>(Inactive::Include)) {
    unit->ReloadData();
    unit->SetEnabled(true);
  }
  // The units enabled above get a frame to start in before the overrides are laid over their
  // values.
  co_await NextFrame();
  for (const Handle<UnitStatsOverride>& statsOverride : FindComponents<UnitStatsOverride>())
    statsOverride->Override();
  ReplaceAnimationEvents();
  MatchContext::Current().phase = MatchPhase::Combat;
  if (!globalDisableAI) AddUnitAI();
  AssignViewIds();
  CreateSoundGroups();

  const std::vector<Handle<UnitInfo>> units = FindComponents<UnitInfo>();
  for (const Handle<UnitInfo>& unit : units) unit->Skills().RemoveDummyFlagFromAllSkillActions();
  for (const Handle<UnitInfo>& unit : units) unit->Mods().ForceAllModActions = true;
  if (healthController) {
    for (const Handle<UnitInfo>& unit : units) healthController->TrainingRoomHealthBarBind(*unit);
  }
  // Ready is announced before the wait for the hero panel, so AwaitReadyRoom doesn't sit through
  // it. A run of 2 seconds ends before the panel gets its hero, while the default of 10 reaches
  // it.
  isReady = true;

  co_await Seconds(kSecondsBeforeTheHeroPanel);
  // Both are looked up afresh after the wait, since either may have gone by then; the panel is
  // left alone unless both are found.
  const Handle<HeroicUnitController> hero = FindComponent<HeroicUnitController>();
  const Handle<HeroTestController> panel = FindComponent<HeroTestController>();
  if (hero && panel) panel->SetHero(*hero);
}

// Works per unit and not per asset, so two units with the same assetID load and log their stats
// twice. Units without an id are skipped and get no updated stats.
void UnitTestTrainingRoomLogic::LoadUnitStats() {
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>(Inactive::Include)) {
    if (unit->assetID.empty()) continue;
    ContentManager::AddUpdatedUnitData(ContentManager::LoadJSONStatsForUnit(unit->assetID, false));
    Log::Message("<color=green>Loaded stats for unit " + unit->assetID + "</color>");
  }
}

void UnitTestTrainingRoomLogic::CreateSoundGroups() {
  // Taking the shared EffectsContainer type lets one lambda serve both unit skills and cards.
  // Empty entries are skipped before the call, as it dereferences them.
  const auto create = [](const EffectsContainer& skill) {
    for (const Sound& sound : skill.GetAllSounds()) Audio::CreateGroup(sound.name);
  };
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    for (const std::shared_ptr<Skill>& skill : unit->GetSkillData())
      if (skill) create(*skill);
  }
  if (!cardTester) return;
  for (const std::shared_ptr<CardSkill>& card : cardTester->GetCardSkills())
    if (card) create(*card);
}

// The list is taken before anything is added, because the replacement is itself an
// AnimationEvents: a search made after the first loop would find the new components too, and the
// second loop would destroy them along with the old.
void UnitTestTrainingRoomLogic::ReplaceAnimationEvents() {
  const std::vector<Handle<AnimationEvents>> before = FindComponents<AnimationEvents>(Inactive::Include);
  for (const Handle<AnimationEvents>& events : before)
    events->Host().AddComponent<UnitTestAnimationEventTest>();
  for (const Handle<AnimationEvents>& events : before) events->Destroy();
}

void UnitTestTrainingRoomLogic::AddUnitAI() {
  for (const Handle<UnitNetworkInstantiateFactory>& factory :
       FindComponents<UnitNetworkInstantiateFactory>()) {
    GameObject& unit = factory->Host();
    // The hero is steered by the stick and gets neither navigation nor AI, but it does get the
    // lane query below like the rest.
    if (!unit.GetComponent<HeroicUnitController>()) {
      unit.AddComponent<UnitNavMeshIntermediary>().Initialize();
      unit.AddComponent<UnitAI>();
    }
    unit.AddComponent<PlayerLaneQuery>();
  }
}

// Views that already have an id keep it and use up no number: of three views with only the second
// assigned, the first gets 2 and the third gets 3.
void UnitTestTrainingRoomLogic::AssignViewIds() {
  int next = kFirstViewId;
  for (const Handle<NetworkView>& view : FindComponents<NetworkView>()) {
    if (!view->Id().IsAssigned()) view->SetId(ViewId{.id = next++});
  }
}

void UnitTestTrainingRoomLogic::TestLaneSwitch(int lane) {
  if (cameraFSM) cameraFSM->OnLaneSwitchRequested(static_cast<LaneId>(static_cast<std::int8_t>(lane)));
}

void UnitTestTrainingRoomLogic::TestLaneLost() {
  if (!cameraFSM) return;
  // The flag flips before it is tested, so the first call shows the lost lane and the second the
  // hero's combat. Without a camera the method returns earlier and the turn is not used up.
  if ((toggle = !toggle)) {
    cameraFSM->ShowLaneLost(0, false);
  } else {
    cameraFSM->ShowHeroCombat();
  }
}

void UnitTestTrainingRoomLogic::TestCardView() {
  if (!cameraFSM) return;
  if ((toggle2 = !toggle2)) {
    cameraFSM->ShowCardState();
  } else {
    cameraFSM->HideCardState();
  }
}

void UnitTestTrainingRoomLogic::TriggerBuildPhase() {
  if (cameraFSM) cameraFSM->ShowBuildPhase();
}

void UnitTestAnimationEventTest::Describe(Type<UnitTestAnimationEventTest>& type) {
  type.Base<AnimationEvents>();
}

// Depends on the flag that the room's Awake sets, so clip events pass in any phase once a room has
// woken.
bool UnitTestAnimationEventTest::CheckIfEnviromentIsValid() const {
  return MatchContext::Current().isTrainingRoom;
}

// Ample for the content documents and the room's set-up.
constexpr double kRoomSetUpSeconds = 30;

UnitTestTrainingRoomLogic& AwaitReadyRoom(ToolWorld& world, GameObject& room) {
  const Handle<UnitTestTrainingRoomLogic> logic = room.GetComponentInChildren<UnitTestTrainingRoomLogic>();
  if (!logic) throw std::invalid_argument("that object has no UnitTestTrainingRoomLogic");
  // The limit is counted in simulated time, about 900 frames of 1/30 second, and not by the wall
  // clock.
  if (!world.StepUntil([&] { return logic->IsReady(); }, kRoomSetUpSeconds)) {
    throw std::runtime_error("the room did not get ready");
  }
  return *logic;
}

namespace {

constexpr double kRoomSeconds = 10;

int RunTrainingRoom(const std::vector<std::string>& given) {
  std::vector<std::string> arguments = given;
  // The picture option is taken out first, so the limit of two below counts only the template and
  // the seconds.
  const std::optional<std::string> picture = TakePicturePath(arguments);
  if (arguments.size() > 2) throw std::invalid_argument("give at most a template and the seconds to run");
  const std::string source = arguments.empty() ? "tools/training_room" : arguments[0];
  const std::optional<double> seconds = arguments.size() > 1 ? ParseDouble(arguments[1]) : kRoomSeconds;
  if (!seconds || *seconds < 0) throw std::invalid_argument("the seconds to run are a number of 0 or more");
  ToolWorld world({.seed = 1});
  const std::unique_ptr<Device> device = OffscreenDevice(world, picture);
  // The transport is in place before the room is made, because the room's set-up asks for the
  // content documents as soon as it runs.
  Http::UseTransport(std::make_unique<PackagedDocuments>());
  AwaitReadyRoom(world, InstantiateFrom(source));
  fmt::print("ready\n");
  // The condition never holds, so the world runs for the full time; 0 seconds goes straight to the
  // listing.
  world.StepUntil([] { return false; }, *seconds);
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>(Inactive::Include)) {
    fmt::print("{}: {} hp{}\n", unit->Host().Name(), unit->Stats().CurrentHp(),
               unit->isDead ? ", fallen" : "");
  }
  // A device exists only when a picture was asked for, so the path is present here.
  if (device) device->SaveScreenshot(*picture);
  return 0;
}

VORRAK_TOOL(
    {"training-room", "[TEMPLATE|FILE.yaml] [SECONDS]",
     "Brings the units of a training room to life without a server, runs it for a while and lists them",
     &RunTrainingRoom});

}  // namespace
}  // namespace vorrak
