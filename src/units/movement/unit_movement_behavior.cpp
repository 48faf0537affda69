/*
 * Polls the movement tree in a routine and answers its questions and actions. `MoveTowards` and
 * `StopMoving` only set or clear the target; the tree's next ticks start, redirect or end the
 * walk. `navigation` is filled in by that routine, before the first tick.
 */
#include "units/movement/unit_movement_behavior.h"

#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "units/looks/unit_animator.h"
#include "units/movement/unit_nav_mesh_intermediary.h"

namespace vorrak {
namespace {

constexpr float kTreeTickSeconds = 1.0f / 32;
constexpr float kArrivalTolerance = 0.05f;

TreeResult SucceedsIf(bool condition) {
  return condition ? TreeResult::Success : TreeResult::Failure;
}

}  // namespace

VORRAK_TYPE(UnitMovementBehavior);

Task UnitMovementBehavior::Run() {
  co_await Until([this] {
    navigation = GetComponent<UnitNavMeshIntermediary>();
    return navigation && !GetComponent<UnitAnimator>()->IsPlayingIntro();
  });
  navigation->Initialize();
  while (true) {
    if (tree.Tick() != TreeResult::Running) tree.Reset();
    co_await Seconds(kTreeTickSeconds);
  }
}

TreeResult UnitMovementBehavior::InitAction(ActionType action) {
  // Raised once for each walk, since only `EndWalk` clears the flag.
  if (action == ActionType::Move && !std::exchange(isMoving, true)) BeginMovement.Raise();
  return TreeResult::Success;
}

TreeResult UnitMovementBehavior::TickAction(ActionType action) {
  switch (action) {
    case ActionType::MovementAllowed:
      return SucceedsIf(moveTarget && !HasArrived());
    case ActionType::Move:
      return TickMove();
    case ActionType::CheckIsMoving:
      return SucceedsIf(isMoving);
    case ActionType::StopMoving:
      EndWalk();
      return TreeResult::Success;
    default:
      return TreeResult::Failure;
  }
}

bool UnitMovementBehavior::HasArrived() const {
  const NavAgent& agent = navigation->Agent();
  // Until navigation has taken over the new target, its remaining distance belongs to the old one
  // and must not count as an arrival.
  return navigation->CurrentTarget() == moveTarget && agent.HasPath() &&
         agent.RemainingDistance() <= agent.stoppingDistance + kArrivalTolerance;
}

TreeResult UnitMovementBehavior::TickMove() {
  if (moveTarget && std::exchange(previousTarget, moveTarget) != moveTarget)
    ChangeDestination.Raise(*moveTarget);
  navigation->SetPathfindingTarget(moveTarget);
  return TreeResult::Running;
}

void UnitMovementBehavior::EndWalk() {
  // `StopMoving` has already cleared the target of a walk that was called off, so a target still
  // set here means arrival.
  const bool hasArrived = static_cast<bool>(std::exchange(moveTarget, nullptr));
  isMoving = false;
  navigation->SetPathfindingTarget(nullptr);
  // Raised last, so that a handler can call `MoveTowards` without its new target being cleared.
  if (hasArrived) Arrived.Raise();
}

}  // namespace vorrak
