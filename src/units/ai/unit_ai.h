#pragma once

#include "net/network_view.h"
#include "units/ai/behaviour_tree.h"
#include "units/ai/decision_trace.h"

namespace vorrak {

class UnitInfo;
class UnitNavMeshIntermediary;
class UnitSkillContainer;

// The combat agent of every unit on the server but heroes and bastions. In a combat phase it ticks the
// combat tree five to ten times a second, and announces each cast with a seed for all to replay.
// A cast lands inside the tick, so anything, the agent's own unit included, may die in the middle of one.
class UnitAI : public NetworkComponent, private ITreeAgent {
 public:
  static void Describe(Type<UnitAI>& type);

  // Raised for every unit that falls, so that agents drop it as a target.
  static Event<UnitInfo&>& TargetDestroyed();

  UnitInfo& Unit() const { return *unit; }
  // Forgets the attack in progress. What has been cast goes on.
  void ResetExecution();
  void OnUnitReset();
  void ClearAllTargets();
  void StopMoving();

  // For steering an agent from outside, in a combat phase. An unassigned id clears the target.
  void SetOverrideUnitTarget(ViewId id);
  void SetOverrideLocationTarget(Vec3 position);
  void ClearWalkTarget();

 private:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void Think();
  void CastQueuedPassives();
  void CastSkill(UnitSkillContainer& skill);
  void ResetExecutingSkillVariables();
  void OnTargetDestroyed(UnitInfo& target);

  TreeResult InitAction(ActionType action) override;
  TreeResult TickAction(ActionType action) override;
  TreeResult TickStunCheck();
  TreeResult TickAcquireTarget();
  TreeResult TickApproachWalkTarget();
  TreeResult TickApproachTarget();
  TreeResult TickConfirmValidTarget();
  void InitExecuteSkill();
  TreeResult TickExecuteSkill();
  bool CanKeepExecutingSkill() const;
  void ChooseTarget(UnitSkillContainer& skill);
  void MoveWhileExecuting(UnitSkillContainer& skill);

  void MoveTowards(GameObject& target);
  void MoveTowards(UnitInfo& target);
  bool IsNear(const GameObject& target) const;
  bool IsExecutingMobileSkill() const;
  void DestroyWalkMarker();
  void FaceTarget();

  bool tracesDecisions = false;

  Handle<UnitInfo> unit;
  Handle<UnitNavMeshIntermediary> navigation;
  BehaviourTree tree{TreeType::UnitCombatTree, *this};
  DecisionTrace trace;
  float secondsToNextTick = 0;
  bool isPastIntro = false;

  Handle<UnitSkillContainer> executingSkill;
  Handle<GameObject> lookAtTarget;
  Handle<UnitInfo> overrideTarget;
  // The mover follows objects, so points get markers.
  Handle<GameObject> walkMarker;
  Handle<GameObject> positionMarker;
  bool shouldAutoApproachTarget = true;
  bool shouldInterruptApproach = false;
};

}  // namespace vorrak
