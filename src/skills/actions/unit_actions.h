// The actions that change or make units, other than by their health.
#pragma once

#include "skills/actions/effect_action.h"

namespace vorrak {

// Runs on clients too, where the mod is only a replica. Bastions take no mods.
class ApplyModAction : public EffectAction {
 public:
  using EffectAction::EffectAction;

 private:
  void Apply(const TargetContainer& target, bool partOfAoe) override;
};

// Pushes or pulls. The start of the push is the effect's OnMiss and its end the OnHit, which never comes
// when the unit does not move.
class ApplyForceAction : public EffectAction {
 public:
  using EffectAction::EffectAction;

 private:
  void Apply(const TargetContainer& target, bool partOfAoe) override;
  // These give nothing when they need a caster or an origin that is not there.
  std::optional<Vec3> GetSourcePosition() const;
  std::optional<Vec3> CalculateDirection(Vec3 target) const;
  std::optional<float> CalculateDistance(Vec3 target) const;
};

class ModifyCooldownsAction : public EffectAction {
 public:
  using EffectAction::EffectAction;

 private:
  void Apply(const TargetContainer& target, bool partOfAoe) override;
};

// Makes one unit for each execution, beside the caster or at the card, and reports it as the hit.
class SpawnUnitAction : public EffectAction {
 public:
  using EffectAction::EffectAction;

 private:
  void ExecuteBody(const std::optional<TargetContainer>& single,
                   std::span<const TargetContainer> area) override;
};

}  // namespace vorrak
