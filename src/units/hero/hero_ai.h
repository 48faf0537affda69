#pragma once

#include "core/state_machine.h"
#include "units/match_context.h"

namespace vorrak {

class HeroicUnitController;
class UnitInfo;
class UnitMod;
class UnitSkillContainer;

// Single bits, so that sets of states are masks.
enum class HeroState {
  Idle = 1,
  CombatIdle = 2,
  MovingTo = 4,
  Seeking = 8,
  Engaging = 16,
  ExecutingSkill = 32,
  Stunned = 64,
  Paused = 128,
  Dead = 256,
};
VORRAK_ENUM(HeroState, Idle, CombatIdle, MovingTo, Seeking, Engaging, ExecutingSkill, Stunned, Paused, Dead)
VORRAK_FLAGS(HeroState)

// A hero's behaviour, over the graph `units/base/hero_logic`. Every copy of a hero runs it. The one that
// its player or bot steers looks for targets and attacks; a proxy only replays what it is told.
// A change of state takes effect at the next animator update.
class HeroAI : public StateMachine<HeroState> {
 public:
  static void Describe(Type<HeroAI>& type);

  void Init(UnitInfo& heroUnit, HeroicUnitController& controller, bool asProxy);

  bool CanMove() const;
  bool CanTeleport() const;

  // Ignored while paused.
  void HandlePhaseChange(MatchPhase phase);
  // From Pause to Unpause the hero is held: it takes no order and seeks no fight, whatever its copies say.
  void Pause();
  void Unpause(bool forceSeek);
  // Puts a held hero back in its pause where something took it out to fight; a skill cast goes on.
  void KeepHeld();

  // Walks the hero that way for that long.
  void HandlePlayerMovementInput(Vec3 direction, float seconds);
  // With the squared length of the latest change in a proxy's streamed position.
  void HandleProxyVelocity(float squaredStep);
  void ForceAutoAttack(UnitInfo& target);
  void HandleEngagingExit();

 private:
  bool IsDefeated() const;
  void CastQueuedPassives();
  // Aims the best skill that is ready, if it has a target.
  bool FindTarget();
  void OnDefeated();
  void OnTargetAcquired(UnitInfo& target);
  void OnSkillActivated(UnitSkillContainer& skill);
  void OnAttackedByOtherUnit(UnitInfo& victim, UnitInfo& aggressor);
  void OnModAdded(UnitInfo& carrier, UnitMod& mod);
  void OnLaneChanged();

  Handle<UnitInfo> unit;
  bool isProxy = false;
  bool isHeld = false;
};

}  // namespace vorrak
