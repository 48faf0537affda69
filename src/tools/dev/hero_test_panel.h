#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/task.h"

namespace vorrak {

class Button;
class GameObject;
class HeroicSkillSet;
class HeroicUnitController;
class MatchGestureTracker;
class SkillTree;
class TapGesture;
class UnitAI;
class UnitInfo;
class UnitMovementBehavior;
struct DragGestureArgs;

// A panel for firing and levelling a hero's two manual skills without a match, and for switching its
// behaviour between the build and the combat phase.
class HeroTestController : public Component {
 public:
  static void Describe(Type<HeroTestController>& type);

  void SetHero(HeroicUnitController& hero);
  // Buttons 0 and 1. A skill that aims waits for a drag on the lane.
  void OnSkillButtonPressed(int buttonId);
  void OnUpgradeSkillPressed(int buttonId);
  void TriggerBuildPhase();
  void TriggerCombatPhase();

  int ActiveButtonId() const { return activeButtonId; }

 private:
  void Awake() override;
  // Nothing for a button other than 0 and 1.
  SkillTree* TreeOf(int buttonId) const;
  void OnDragStarted(const DragGestureArgs& drag);
  void OnDragEnded();
  void OnTap();

  Handle<Button> skillButton1;
  Handle<Button> skillButton2;
  Handle<Button> upgradeSkillButton1;
  Handle<Button> upgradeSkillButton2;
  Handle<HeroicUnitController> heroCtrl;
  Handle<MatchGestureTracker> gestureTracker;
  // The hero's own copy.
  HeroicSkillSet* heroSkills = nullptr;
  Handle<UnitInfo> heroInfo;
  int activeButtonId = 0;
  bool successfulDrag = false;
  Vec3 dragWorldPoint{0};
};

// Walks the unit that it sits on to wherever the developer taps on the ground.
class MovementTester : public Component {
 public:
  static void Describe(Type<MovementTester>& type);

  Handle<GameObject> MoveTarget() const { return moveTargetTransform; }

 private:
  void Start() override;
  Task DisableAIWhenFound();
  void OnTapReceived();
  void OnArrived();
  GameObject& Container();

  Handle<TapGesture> tapGesture;
  bool DisableUnitAI = true;
  Handle<UnitMovementBehavior> movementAI;
  Handle<GameObject> targetContainer;
  Handle<GameObject> moveTargetTransform;
};

}  // namespace vorrak
