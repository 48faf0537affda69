#include "tools/dev/hero_test_panel.h"

#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/input/gestures.h"
#include "presentation/input/match_gesture_tracker.h"
#include "skills/actions/targeting.h"
#include "skills/casters/skill.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "units/ai/unit_ai.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/hero/skill_tree.h"
#include "units/movement/unit_movement_behavior.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kRayLength = 1000;
constexpr std::string_view kGroundLayer = "RelicValidationZone";
constexpr std::string_view kContainerName = "MovementTester";
constexpr std::string_view kTargetPrefix = "Move Target ";
constexpr double kSecondsBeforeLookingForAI = 1;

std::optional<Vec3> GroundUnder(Vec2 screenPoint) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return std::nullopt;
  const auto hit =
      Physics::Raycast(camera->ScreenPointToRay(screenPoint), kRayLength, Layers::Mask(kGroundLayer));
  if (!hit) return std::nullopt;
  return hit->point;
}

std::shared_ptr<Skill> CurrentSkill(const SkillTree* tree) {
  if (!tree) return nullptr;
  const std::optional<LeveledSkill> current = tree->CurrentActiveSkill();
  return current ? current->skill : nullptr;
}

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
  if (!skillButton1) return;
  skillButton1->onClick.Add(*this, [this] { OnSkillButtonPressed(0); });
  skillButton2->onClick.Add(*this, [this] { OnSkillButtonPressed(1); });
  upgradeSkillButton1->onClick.Add(*this, [this] { OnUpgradeSkillPressed(0); });
  upgradeSkillButton2->onClick.Add(*this, [this] { OnUpgradeSkillPressed(1); });
}

void HeroTestController::SetHero(HeroicUnitController& hero) {
  heroCtrl = hero;
  heroInfo = hero.Unit();
  heroSkills = &hero.SkillSet();
  hero.Init(false);
  hero.StateMachine().HandlePhaseChange(MatchPhase::Combat);
}

SkillTree* HeroTestController::TreeOf(int buttonId) const {
  return heroSkills ? heroSkills->GetManualSkillTree(buttonId) : nullptr;
}

void HeroTestController::OnSkillButtonPressed(int buttonId) {
  const std::shared_ptr<Skill> skill = CurrentSkill(TreeOf(buttonId));
  if (!skill) return;
  activeButtonId = buttonId;
  if (skill->Configuration.MainTargeting.TargetingType.typeSelected == TargetingType::Instant) {
    if (const Handle<UnitSkillContainer> container = heroInfo->Skills().GetSkillById(skill->SkillID())) {
      heroCtrl->ActivateSkill(*container, *heroInfo);
    }
    return;
  }
  if (gestureTracker) gestureTracker->SetCurrentState(InputState::HeroDragSkill);
}

void HeroTestController::OnDragStarted(const DragGestureArgs& drag) {
  if (const std::optional<Vec3> point = GroundUnder(drag.endPosition)) {
    dragWorldPoint = *point;
    successfulDrag = true;
  }
}

void HeroTestController::OnDragEnded() {
  const std::shared_ptr<Skill> skill = CurrentSkill(TreeOf(activeButtonId));
  if (successfulDrag && skill) {
    if (const Handle<UnitSkillContainer> container = heroInfo->Skills().GetSkillById(skill->SkillID())) {
      heroCtrl->ActivateSkill(*container, dragWorldPoint);
    }
    successfulDrag = false;
  }
  gestureTracker->SetCurrentState(InputState::HeroMovement);
}

void HeroTestController::OnTap() {
  if (CurrentSkill(TreeOf(activeButtonId))) gestureTracker->SetCurrentState(InputState::HeroMovement);
}

void HeroTestController::OnUpgradeSkillPressed(int buttonId) {
  SkillTree* tree = TreeOf(buttonId);
  if (!tree || !tree->PeekNextUpgrade()) return;
  heroCtrl->UpgradeSkill(*tree);
  const Handle<Button>& upgradeButton = buttonId == 0 ? upgradeSkillButton1 : upgradeSkillButton2;
  if (upgradeButton) {
    if (const Handle<Text> label = upgradeButton->Host().GetComponentInChildren<Text>()) {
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
  if (tapGesture) tapGesture->TapReceived.Add(*this, [this] { OnTapReceived(); });
  movementAI = GetComponent<UnitMovementBehavior>();
  if (movementAI) movementAI->Arrived.Add(*this, [this] { OnArrived(); });
  if (DisableUnitAI) StartRoutine(DisableAIWhenFound());
}

Task MovementTester::DisableAIWhenFound() {
  // A unit's AI may be added a moment after the unit starts, so it gets a second look.
  Handle<UnitAI> ai = GetComponent<UnitAI>();
  co_await Seconds(kSecondsBeforeLookingForAI);
  if (!ai) {
    ai = GetComponent<UnitAI>();
    co_await Seconds(kSecondsBeforeLookingForAI);
  }
  if (ai) ai->SetEnabled(false);
}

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
  const std::optional<Vec3> point = GroundUnder(Input::MousePosition());
  if (!point) return;
  if (!moveTargetTransform) {
    const int number = ++PerWorld<TargetCount>().made;
    moveTargetTransform = GameObject::Create(fmt::format("{}{}", kTargetPrefix, number), Container());
  }
  moveTargetTransform->SetPosition(*point);
  movementAI->MoveTowards(moveTargetTransform);
}

void MovementTester::OnArrived() {
  if (!movementAI) return LogWarning("No AI to stop");
  moveTargetTransform = nullptr;
  movementAI->StopMoving();
}

}  // namespace vorrak
