/*
 * Lets a developer drive a hero's skills and a unit's movement by hand, and runs both from the
 * command line. A skill button either fires at once or puts the gesture tracker into its drag
 * state, and the end of the drag then fires at the ground point noted when it began. The movement
 * tester turns a tap into a target object, hands it to the movement behaviour and drops it on
 * arrival, so an empty target means that no walk is under way. The two commands build a world with
 * packaged documents, wait for their scene to be ready and then call the same handlers that the
 * buttons and gestures call.
 */
#include "tools/dev/hero_test_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "content/content_manager.h"
#include "content/stores/unit_data_store.h"
#include "engine/draw/camera.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/lanes/lane.h"
#include "match/lanes/player_lane_identity.h"
#include "net/http/http.h"
#include "presentation/input/gestures.h"
#include "presentation/input/match_gesture_tracker.h"
#include "skills/actions/targeting.h"
#include "skills/casters/skill.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "tools/dev/packaged_documents.h"
#include "tools/dev/tool_world.h"
#include "tools/dev/training_room.h"
#include "tools/tool_command.h"
#include "units/ai/unit_ai.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/hero/skill_tree.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/movement/unit_movement_behavior.h"
#include "units/unit_info.h"
#include "units/unit_network_callbacks.h"

namespace vorrak {
namespace {

constexpr float kRayLength = 1000;
// The one layer in the ray's mask, so colliders on other layers neither stop the ray nor count as
// ground.
constexpr std::string_view kGroundLayer = "RelicValidationZone";
constexpr std::string_view kContainerName = "MovementTester";
constexpr std::string_view kTargetPrefix = "Move Target ";
constexpr double kSecondsBeforeLookingForAI = 1;

// Empty without a main camera or when the ray meets no ground; the callers then leave their state
// as it was.
std::optional<Vec3> GroundUnder(Vec2 screenPoint) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return std::nullopt;
  const auto hit =
      Physics::Raycast(camera->ScreenPointToRay(screenPoint), kRayLength, Layers::Mask(kGroundLayer));
  if (!hit) return std::nullopt;
  return hit->point;
}

// Folds "no tree" and "no active skill" into one null, so callers need a single test.
std::shared_ptr<Skill> CurrentSkill(const SkillTree* tree) {
  if (!tree) return nullptr;
  const std::optional<LeveledSkill> current = tree->CurrentActiveSkill();
  return current ? current->skill : nullptr;
}

// Kept through PerWorld rather than in a tester, so the testers of a world share one numbering.
// The count is raised before use, which makes the first name "Move Target 1".
struct TargetCount {
  int made = 0;
};

}  // namespace

VORRAK_TYPE(HeroTestController);
VORRAK_TYPE(MovementTester);

void HeroTestController::Describe(Type<HeroTestController>& type) {
  type.Field("skillButton1", &HeroTestController::skillButton1)
      .Field("skillButton2", &HeroTestController::skillButton2)
      .Field("upgradeSkillButton1", &HeroTestController::upgradeSkillButton1)
      .Field("upgradeSkillButton2", &HeroTestController::upgradeSkillButton2)
      .Field("heroCtrl", &HeroTestController::heroCtrl)
      .Field("gestureTracker", &HeroTestController::gestureTracker)
      .Method("TriggerBuildPhase", &HeroTestController::TriggerBuildPhase)
      .Method("TriggerCombatPhase", &HeroTestController::TriggerCombatPhase)
      .Method("OnSkillButtonPressed", &HeroTestController::OnSkillButtonPressed)
      .Method("OnUpgradeSkillPressed", &HeroTestController::OnUpgradeSkillPressed);
}

void HeroTestController::Awake() {
  // A hero set in the template wins over one found in the scene, and SetHero can still replace
  // either. With no hero at all heroSkills stays null and the skill buttons do nothing.
  if (!heroCtrl) heroCtrl = FindComponent<HeroicUnitController>();
  if (heroCtrl) {
    heroInfo = heroCtrl->Unit();
    heroSkills = &heroCtrl->SkillSet();
  }
  if (gestureTracker) {
    gestureTracker->AddDragStarted(InputState::HeroDragSkill, *this,
                                   [this](const DragGestureArgs& drag) { OnDragStarted(drag); });
    gestureTracker->AddDragEnded(InputState::HeroDragSkill, *this, [this] { OnDragEnded(); });
    gestureTracker->AddTapReceived(InputState::HeroTapSkill, *this, [this] { OnTap(); });
    gestureTracker->SetCurrentState(InputState::HeroMovement);
  }
  // The first button stands for all four: a panel that has it must have the other three too, as
  // they are used unchecked. A panel without it can still be driven through its public methods.
  if (!skillButton1) return;
  skillButton1->onClick.Add(*this, [this] { OnSkillButtonPressed(0); });
  skillButton2->onClick.Add(*this, [this] { OnSkillButtonPressed(1); });
  upgradeSkillButton1->onClick.Add(*this, [this] { OnUpgradeSkillPressed(0); });
  upgradeSkillButton2->onClick.Add(*this, [this] { OnUpgradeSkillPressed(1); });
}

void HeroTestController::SetHero(HeroicUnitController& hero) {
  // These three fields describe one hero and must change together. heroSkills is a plain pointer
  // to the hero's own set, so it must not outlast that hero.
  heroCtrl = hero;
  heroInfo = hero.Unit();
  heroSkills = &hero.SkillSet();
  hero.Init(false);
  hero.StateMachine().HandlePhaseChange(MatchPhase::Combat);
}

SkillTree* HeroTestController::TreeOf(int buttonId) const {
  return heroSkills ? heroSkills->GetManualSkillTree(buttonId) : nullptr;
}

// Finds the button's current skill and picks the way to fire it. The button is remembered only
// once a skill is found, so pressing a button without one keeps the earlier choice.
void HeroTestController::OnSkillButtonPressed(int buttonId) {
  const std::shared_ptr<Skill> skill = CurrentSkill(TreeOf(buttonId));
  if (!skill) return;
  activeButtonId = buttonId;
  // An instant skill needs no aim, so it fires here with the hero itself as the target and the
  // gesture state is left alone.
  if (skill->Configuration.MainTargeting.TargetingType.typeSelected == TargetingType::Instant) {
    if (const Handle<UnitSkillContainer> container = heroInfo->Skills().GetSkillById(skill->SkillID())) {
      heroCtrl->ActivateSkill(*container, *heroInfo);
    }
    return;
  }
  // Any other skill waits: the tracker now reports drags to OnDragStarted and OnDragEnded, and the
  // latter fires the skill.
  if (gestureTracker) gestureTracker->SetCurrentState(InputState::HeroDragSkill);
}

void HeroTestController::OnDragStarted(const DragGestureArgs& drag) {
  // The flag is set along with the point, so a drag that begins off the ground overwrites neither
  // of them.
  if (const std::optional<Vec3> point = GroundUnder(drag.endPosition)) {
    dragWorldPoint = *point;
    successfulDrag = true;
  }
}

void HeroTestController::OnDragEnded() {
  // Looked up afresh from the remembered button, so an upgrade made between the press and the drag
  // counts.
  const std::shared_ptr<Skill> skill = CurrentSkill(TreeOf(activeButtonId));
  if (successfulDrag && skill) {
    if (const Handle<UnitSkillContainer> container = heroInfo->Skills().GetSkillById(skill->SkillID())) {
      heroCtrl->ActivateSkill(*container, dragWorldPoint);
    }
    successfulDrag = false;
  }
  // Runs whether or not anything fired, so another aimed shot takes another press of the skill
  // button.
  gestureTracker->SetCurrentState(InputState::HeroMovement);
}

// A tap while aiming calls the shot off: it goes back to movement without activating the skill.
void HeroTestController::OnTap() {
  if (CurrentSkill(TreeOf(activeButtonId))) gestureTracker->SetCurrentState(InputState::HeroMovement);
}

void HeroTestController::OnUpgradeSkillPressed(int buttonId) {
  SkillTree* tree = TreeOf(buttonId);
  // Stops at the top of the tree as well as without a hero, so the label and picture change only
  // after an upgrade was asked for.
  if (!tree || !tree->PeekNextUpgrade()) return;
  heroCtrl->UpgradeSkill(*tree);
  const Handle<Button>& upgradeButton = buttonId == 0 ? upgradeSkillButton1 : upgradeSkillButton2;
  if (upgradeButton) {
    if (const Handle<Text> label = upgradeButton->Host().GetComponentInChildren<Text>()) {
      // The level and, further down, the skill are read after UpgradeSkill, so the buttons show
      // the new state rather than the one before it.
      label->SetText(fmt::format("Level {}", tree->Level()));
    }
  }
  const Handle<Button>& skillButton = buttonId == 0 ? skillButton1 : skillButton2;
  const std::shared_ptr<Skill> skill = CurrentSkill(tree);
  if (skillButton && skill) {
    if (const Handle<Image> image = skillButton->GetComponent<Image>())
      image->SetSprite(skill->info.PrimarySprite);
  }
}

void HeroTestController::TriggerBuildPhase() {
  if (heroCtrl) heroCtrl->StateMachine().HandlePhaseChange(MatchPhase::Build);
}

void HeroTestController::TriggerCombatPhase() {
  if (heroCtrl) heroCtrl->StateMachine().HandlePhaseChange(MatchPhase::Combat);
}

void MovementTester::Describe(Type<MovementTester>& type) {
  type.Field("tapGesture", &MovementTester::tapGesture)
      .Field("DisableUnitAI", &MovementTester::DisableUnitAI)
      .Field("targetContainer", &MovementTester::targetContainer)
      .Field("moveTargetTransform", &MovementTester::moveTargetTransform);
}

void MovementTester::Start() {
  // Both parts are optional. Without a movement behaviour the tap is still received, but it ends
  // in a warning.
  if (tapGesture) tapGesture->TapReceived.Add(*this, [this] { OnTapReceived(); });
  movementAI = GetComponent<UnitMovementBehavior>();
  if (movementAI) movementAI->Arrived.Add(*this, [this] { OnArrived(); });
  if (DisableUnitAI) StartRoutine(DisableAIWhenFound());
}

Task MovementTester::DisableAIWhenFound() {
  // A unit's AI may be added a moment after the unit starts, so it gets a second look.
  Handle<UnitAI> ai = GetComponent<UnitAI>();
  // An AI present at the start is switched off after 1 second. One that is missing is looked for
  // again at that point and, if found, switched off after 2 seconds in all.
  co_await Seconds(kSecondsBeforeLookingForAI);
  if (!ai) {
    ai = GetComponent<UnitAI>();
    co_await Seconds(kSecondsBeforeLookingForAI);
  }
  if (ai) ai->SetEnabled(false);
}

// Returns the parent for new targets: the one already set, else the first object of that name
// under any scene root, else a new one. The result is stored, so the search is not repeated while
// that object lives.
GameObject& MovementTester::Container() {
  if (targetContainer) return *targetContainer;
  for (const Handle<GameObject>& root : Scenes::Roots()) {
    Handle<GameObject> found = root->Name() == kContainerName ? root : root->FindDescendant(kContainerName);
    if (found) return *(targetContainer = found);
  }
  return *(targetContainer = GameObject::Create(std::string(kContainerName)));
}

void MovementTester::OnTapReceived() {
  if (!movementAI) return LogWarning("No AI to move");
  // The point comes from the mouse position and not from the tap's own arguments, so whoever
  // raises the tap by hand must move the mouse there first.
  const std::optional<Vec3> point = GroundUnder(Input::MousePosition());
  if (!point) return;
  // A tap during a walk moves the existing target. A new object is made only for the first tap or
  // after an arrival has cleared the handle.
  if (!moveTargetTransform) {
    const int number = ++PerWorld<TargetCount>().made;
    moveTargetTransform = GameObject::Create(fmt::format("{}{}", kTargetPrefix, number), Container());
  }
  moveTargetTransform->SetPosition(*point);
  movementAI->MoveTowards(moveTargetTransform);
}

void MovementTester::OnArrived() {
  if (!movementAI) return LogWarning("No AI to stop");
  // Clearing the handle is what tells RunMovementTester that the walk is over, and makes the next
  // tap create a target with the next number.
  moveTargetTransform = nullptr;
  movementAI->StopMoving();
}

namespace {

// Long enough for the room to hand the hero to the panel.
constexpr double kPanelReadySeconds = 4;

int RunHeroPanel(const std::vector<std::string>& arguments) {
  ToolWorld world({.seed = 1});
  // Set before the room is instantiated, so that requests made while it starts already go to the
  // packaged documents.
  Http::UseTransport(std::make_unique<PackagedDocuments>());
  GameObject& room = Instantiate(Template("tools/training_room"));
  const Handle<HeroTestController> panel = room.GetComponentInChildren<HeroTestController>();
  AwaitReadyRoom(world, room);
  // The condition never holds, so this simply runs the world for the whole time.
  world.StepUntil([] { return false; }, kPanelReadySeconds);
  for (const std::string& step : arguments) {
    // The last character is the button number, as in "skill2", which gives 2. "build" has just 5
    // characters and is not parsed, and "combat" is matched by name before the number is looked
    // at.
    const std::optional<int> button = step.size() > 5 ? ParseInt(step.substr(step.size() - 1)) : std::nullopt;
    if (step == "build") {
      panel->TriggerBuildPhase();
    } else if (step == "combat") {
      panel->TriggerCombatPhase();
    } else if (button && (*button == 1 || *button == 2) && step.starts_with("skill")) {
      // Steps count buttons from 1 and the panel from 0, so "skill2" presses button 1, and the
      // line printed below adds the 1 back.
      panel->OnSkillButtonPressed(*button - 1);
    } else if (button && (*button == 1 || *button == 2) && step.starts_with("upgrade")) {
      panel->OnUpgradeSkillPressed(*button - 1);
    } else {
      throw std::invalid_argument(
          fmt::format("'{}' is none of skill1, skill2, upgrade1, upgrade2, build, combat", step));
    }
    world.StepFrames(ToolWorld::kSettleFrames);
    // An upgrade does not change the active button: "upgrade2" as the first step still prints 1.
    fmt::print("{}: active skill button {}\n", step, panel->ActiveButtonId() + 1);
  }
  return 0;
}

constexpr double kMovementSeconds = 8;
// Long enough for the tester to have switched the walker's own AI off.
constexpr double kMovementSetUpSeconds = 2.5;
constexpr double kBalanceSeconds = 5;
constexpr int kBalanceAttempts = 3;

// To the tenth that is shown, without the sign of a zero, which means nothing to the reader.
float Unsigned(float value) {
  // With -0.04 the product -0.4 rounds to -0, and adding +0 makes it a plain 0. Other negative
  // values keep their sign: -1.26 becomes -1.3.
  return std::round(value * 10) / 10 + 0.0f;
}

// The packaged unit records leave the speed at its default; the balance document holds the real one.
Task LoadBalanceStats(std::string assetId, bool& isLoaded) {
  // The order matters: the stats are read before the JSON cache is released, the store then
  // forgets what it had cached, and the flag is raised last so that the caller reloads the unit
  // only after all this. The id is taken by value because it must survive the wait, while the flag
  // belongs to the caller and has to outlive the routine.
  ContentManager::SetForceLoadCache(true);
  co_await ContentManager::LoadJSONCache({}, kBalanceAttempts);
  ContentManager::AddUpdatedUnitData(ContentManager::LoadJSONStatsForUnit(assetId, false));
  ContentManager::ReleaseJSONCache();
  if (const Handle<UnitDataStore> store = UnitDataStore::Instance()) store->ForgetCachedUnitData();
  isLoaded = true;
}

int RunMovementTester(const std::vector<std::string>& arguments) {
  if (arguments.size() != 0 && arguments.size() != 2)
    throw std::invalid_argument("give a screen point as X Y, or none");
  ToolWorld world({.seed = 1});
  Http::UseTransport(std::make_unique<PackagedDocuments>());
  MatchContext::Current().isTrainingRoom = true;
  GameObject& scene = Instantiate(Template("tools/movement_tester"));
  // The lane is registered under number 0 before the LaneUtility calls below ask for that number.
  scene.FindChild("Lane 0")->GetComponent<PlayerLaneIdentity>()->RegisterAs(0);
  UnitInfo& walker = *scene.FindChild("Walker")->GetComponent<UnitInfo>();
  bool isLoaded = false;
  walker.StartRoutine(LoadBalanceStats(walker.assetID, isLoaded));
  if (!world.StepUntil([&] { return isLoaded; }, kBalanceSeconds))
    throw std::runtime_error("the balance document did not load");
  // Has to follow the load above, or the walker would keep the default speed of its packaged
  // record.
  walker.ReloadData();
  walker.Host().SetParent(LaneUtility::GetUnitCollection(0));
  walker.SetCreatorLaneID(0);
  LaneUtility::Get(0)->UnitCollection.Add(walker);
  walker.GetComponent<UnitNetworkInstantiateFactory>()->BuildNetworkUnitBasedOnNetworkRole();
  // Runs the full 2.5 seconds, which covers the tester's longest wait of 2 seconds for the
  // walker's AI.
  world.StepUntil([] { return false; }, kMovementSetUpSeconds);

  Vec2 point = Screen::Size() / 2.0f;
  if (arguments.size() == 2) point = ParseScreenPoint(arguments[0], arguments[1]);
  fmt::print("walker at ({:.1f}, {:.1f})\n", Unsigned(walker.Position().x), Unsigned(walker.Position().z));
  // The tester reads the mouse when the tap arrives, so the pointer is moved and given frames to
  // settle before the tap is raised.
  InputFeed::MoveMouse(point);
  world.StepFrames(ToolWorld::kSettleFrames);
  scene.FindChild("Taps")->GetComponent<TapGesture>()->TapReceived.Raise(point, 0);
  // Read straight after the tap, before another frame runs, so a walk that ends quickly cannot be
  // mistaken for a tap that missed the ground.
  const Handle<GameObject> target = walker.GetComponent<MovementTester>()->MoveTarget();
  if (!target) {
    fmt::print("no ground at ({}, {})\n", point.x, point.y);
    return 0;
  }
  fmt::print("walking to ({:.1f}, {:.1f})\n", Unsigned(target->Position().x), Unsigned(target->Position().z));
  // Ends when the arrival clears the target or after 8 seconds, whichever comes first; the
  // position printed next is where the walker stands in either case.
  world.StepUntil([&] { return !walker.GetComponent<MovementTester>()->MoveTarget(); }, kMovementSeconds);
  fmt::print("walker at ({:.1f}, {:.1f})\n", Unsigned(walker.Position().x), Unsigned(walker.Position().z));
  return 0;
}

VORRAK_TOOL({"hero-panel", "[skill1|skill2|upgrade1|upgrade2|build|combat...]",
             "Presses the hero panel's buttons in the training room, one step after the other",
             &RunHeroPanel});
VORRAK_TOOL({"movement-tester", "[X Y]",
             "Taps the ground at a screen point and walks the tester's unit there", &RunMovementTester});

}  // namespace
}  // namespace vorrak
