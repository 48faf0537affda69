#pragma once

#include "skills/actions/action_data.h"
#include "skills/actions/effect_action.h"

namespace vorrak {

// What damage and healing share: a hit that lands at once or by projectile, and an amount that depends on
// the caster, the wave, mod stacks and the target's place in the area.
class ProjectileAction : public EffectAction {
 protected:
  ProjectileAction(EffectController& controller, HealthActionData& data, Handle<UnitInfo> caster);

  // Before mod stacks and the area.
  float GetHitAmount(UnitInfo& target);
  float Scale(float amount, const TargetContainer& target, bool partOfAoe);

  // Empty for cards.
  const Handle<UnitInfo> caster;
  // One roll for each execution, which all its targets share.
  bool isCriticalEffect = false;

 private:
  virtual float AddCasterPower(float amount) const = 0;
  virtual DamageHealActionResult Land(const TargetContainer& target, bool partOfAoe) = 0;

  void ExecuteBody(const std::optional<TargetContainer>& single,
                   std::span<const TargetContainer> area) override;
  void Apply(const TargetContainer& target, bool partOfAoe) override;
  void SendProjectile(const TargetContainer& target, bool partOfAoe);
  void ProjectileHit(const TargetContainer& target, bool partOfAoe);
  void ClearStacksAt(ModMultiplierTiming timing);

  HealthActionData& data;
};

class DamageAction : public ProjectileAction {
 public:
  DamageAction(EffectController& controller, Handle<UnitInfo> caster);

 private:
  float AddCasterPower(float amount) const override;
  DamageHealActionResult Land(const TargetContainer& target, bool partOfAoe) override;

  const DamageActionData& damage;
};

class HealingAction : public ProjectileAction {
 public:
  HealingAction(EffectController& controller, Handle<UnitInfo> caster);

 private:
  float AddCasterPower(float amount) const override;
  DamageHealActionResult Land(const TargetContainer& target, bool partOfAoe) override;

  const HealingActionData& healing;
};

}  // namespace vorrak
