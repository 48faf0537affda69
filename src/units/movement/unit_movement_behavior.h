#pragma once

#include "engine/component.h"
#include "units/ai/behaviour_tree.h"

namespace vorrak {

class UnitNavMeshIntermediary;

// Walks a unit to an object by the movement tree, for trying navigation out without any fighting.
class UnitMovementBehavior : public Component, private ITreeAgent {
 public:
  void MoveTowards(const Handle<GameObject>& target) { moveTarget = target; }
  void StopMoving() { moveTarget = nullptr; }

  Event<> BeginMovement;
  Event<GameObject&> ChangeDestination;
  // Not for a walk that was called off.
  Event<> Arrived;

 private:
  Task Run();
  void Start() override { StartRoutine(Run()); }
  TreeResult InitAction(ActionType action) override;
  TreeResult TickAction(ActionType action) override;
  bool HasArrived() const;
  TreeResult TickMove();
  void EndWalk();

  BehaviourTree tree{TreeType::UnitMovementTree, *this};
  Handle<UnitNavMeshIntermediary> navigation;
  Handle<GameObject> moveTarget;
  Handle<GameObject> previousTarget;
  bool isMoving = false;
};

}  // namespace vorrak
