// The states of a hero, and the events that they answer. The graph `units/base/hero_logic` joins them.
#pragma once

#include "core/state_node.h"

namespace vorrak {

class UnitInfo;
class UnitSkillContainer;

class IMoveToReceived {
 public:
  virtual ~IMoveToReceived() = default;
  virtual NodeResult OnMoveToReceived(Vec3 direction, float seconds) = 0;
};

class ITargetReceived {
 public:
  virtual ~ITargetReceived() = default;
  virtual NodeResult OnTargetReceived(UnitInfo& target) = 0;
};

class IAttackTarget {
 public:
  virtual ~IAttackTarget() = default;
  virtual NodeResult OnAttackTarget(UnitInfo& target) = 0;
};

class ISkillActivated {
 public:
  virtual ~ISkillActivated() = default;
  virtual NodeResult OnSkillActivated(UnitSkillContainer& skill) = 0;
};

class IStunned {
 public:
  virtual ~IStunned() = default;
  virtual NodeResult OnStunned(float seconds) = 0;
};

// A state of one hero. It does nothing until Init. When an event leads into a state, its handler there
// runs before OnEnter.
class UnitNode : public Node {
 public:
  static void Describe(Type<UnitNode>& type);

  // `decides` is false on a proxy, which never starts an attack by itself.
  void Init(UnitInfo& heroUnit, bool decides);

 protected:
  virtual NodeResult OnEnter() { return NodeResult::Stay; }
  virtual NodeResult OnTick() { return NodeResult::Stay; }
  virtual void OnExit() {}

  Handle<UnitSkillContainer> AutoAttack() const;
  // Alive, and in the hero's lane.
  bool CanReach(const Handle<UnitInfo>& target) const;
  void CastOn(UnitSkillContainer& skill, UnitInfo& target) const;
  void Walk(Vec3 direction, float seconds) const;
  void ShowIdle() const;
  void ShowWalk() const;

  Handle<UnitInfo> unit;
  bool canAutoAttack = false;
};

// Waits out the build phase.
class IdleNode : public UnitNode {
 public:
  static void Describe(Type<IdleNode>& type);

 private:
  NodeResult OnEnter() override;
};

// Stands until a target comes into the range of the auto-attack.
class CombatIdleNode : public UnitNode {
 public:
  static void Describe(Type<CombatIdleNode>& type);

 private:
  NodeResult OnEnter() override;
  NodeResult OnTick() override;

  float targetInRangeCheckFrequencyInSeconds = 0.25f;
  float secondsSinceCheck = 0;
};

// Lasts for as long as movement keeps coming in.
class MovingToNode : public UnitNode, public IMoveToReceived {
 public:
  static void Describe(Type<MovingToNode>& type);

  void RestartTimer();
  NodeResult OnMoveToReceived(Vec3 direction, float seconds) override;

 private:
  NodeResult OnEnter() override;
  NodeResult OnTick() override;

  float secondsLeft = 0;
};

// Walks into range of the auto-attack's target.
class SeekingNode : public UnitNode, public ITargetReceived {
 public:
  static void Describe(Type<SeekingNode>& type);

  NodeResult OnTargetReceived(UnitInfo& target) override;

 private:
  NodeResult OnEnter() override;
  NodeResult OnTick() override;
  void OnExit() override;
  Handle<UnitInfo> Quarry() const;
};

// Auto-attacks one target until it is gone or out of range.
class EngagingNode : public UnitNode, public IAttackTarget, public ITargetReceived {
 public:
  static void Describe(Type<EngagingNode>& type);

  NodeResult OnAttackTarget(UnitInfo& newTarget) override;
  NodeResult OnTargetReceived(UnitInfo& newTarget) override;

 private:
  NodeResult OnEnter() override;
  NodeResult OnTick() override;
  void OnExit() override;
  NodeResult Disengage();

  float dampingFactor = 10;
  Handle<UnitInfo> target;
};

// Casts one of the manual skills, and waits for its end.
class ExecutingSkillNode : public UnitNode, public IMoveToReceived, public ISkillActivated {
 public:
  static void Describe(Type<ExecutingSkillNode>& type);

  NodeResult OnSkillActivated(UnitSkillContainer& skill) override;
  NodeResult OnMoveToReceived(Vec3 direction, float seconds) override;

 private:
  NodeResult OnTick() override;
  void OnExit() override { currentSkill = nullptr; }

  Handle<UnitSkillContainer> currentSkill;
};

class StunnedNode : public UnitNode, public IStunned {
 public:
  static void Describe(Type<StunnedNode>& type);
  StunnedNode() { IgnoreNonImplementedEvents = true; }

  NodeResult OnStunned(float seconds) override;

 private:
  NodeResult OnEnter() override;
  NodeResult OnTick() override;

  float secondsLeft = 0;
};

// Holds the hero for a tutorial step. Casting a skill ends it.
class PausedNode : public UnitNode, public ISkillActivated {
 public:
  static void Describe(Type<PausedNode>& type);
  PausedNode() { IgnoreNonImplementedEvents = true; }

  NodeResult OnSkillActivated(UnitSkillContainer&) override { return NodeResult::Continue; }

 private:
  NodeResult OnEnter() override;
};

}  // namespace vorrak
