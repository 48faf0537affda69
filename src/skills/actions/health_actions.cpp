/*
 * Turns the cast's damage or healing into hits on units, directly or by way of a projectile. Both
 * routes meet in ProjectileHit, which lets the subclass Land the hit and passes the result to the
 * effect's outputs. Land builds its amount in two stages: GetHitAmount finds the base and adds the
 * caster's power through AddCasterPower, then Scale applies mod stacks and the weakening across an
 * area. The authored data is held by reference and only read here.
 */
#include "skills/actions/health_actions.h"

#include "engine/engine.h"
#include "skills/actions/effect_bullet.h"
#include "skills/effects/effect_controller.h"
#include "skills/effects/value_modifier.h"
#include "units/match_context.h"
#include "units/match_presenter.h"
#include "units/mods/unit_mods_container.h"
#include "units/unit_info.h"
#include "units/unit_stats.h"

namespace vorrak {
namespace {

constexpr float kMaxDamage = 999999;

float Modified(const HealthActionData& data, float amount) {
  return data.AmountModifier ? data.AmountModifier->ModifyValue(amount) : amount;
}

std::optional<TargetContainer> LaunchSite(const EffectActionInputData& input, SkillEffectTargetType source) {
  if (source == SkillEffectTargetType::TargetMain) return input.TargetMain;
  if (source == SkillEffectTargetType::TargetFromInput) return input.TargetInput;
  // Every other source, including the default, launches from the caster's side of the cast.
  return input.TargetSelf;
}

void ShakeCameraFor(UnitInfo& target, const ShakeParameters& shake) {
  const Handle<IMatchPresenter> presenter = MatchContext::Presenter();
  // Only a viewer looking at the target's lane feels the shake. A process without a presenter
  // skips it.
  if (presenter && shake.shakeIntensity > 0 && target.GetLaneID() == presenter->LanePlayerIsLookingAt()) {
    presenter->StartShake(shake);
  }
}

}  // namespace

ProjectileAction::ProjectileAction(EffectController& controller, HealthActionData& data,
                                   Handle<UnitInfo> caster)
    : EffectAction(controller), caster(std::move(caster)), data(data) {
  // A direct hit needs no subscription, since Apply calls ProjectileHit itself.
  if (!data.Projectile) return;
  controller.Mediator().EffectsNotifications.OnProjectileReachedTarget.Add(
      *this, [this](const BulletNotification& note) {
        // The mediator's event also carries the arrivals of other effects' projectiles, so the
        // name picks out this effect's own.
        if (note.effectId == this->controller.Data().Name) ProjectileHit(note.target, note.IsPartOfAoe);
      });
}

void ProjectileAction::ExecuteBody(const std::optional<TargetContainer>& single,
                                   std::span<const TargetContainer> area) {
  // One roll for the whole execution, made before the first target, so the targets of an area are
  // critical together or not at all.
  isCriticalEffect = controller.Mediator().GetCritCheck(data.CriticalChance);
  EffectAction::ExecuteBody(single, area);
  // Waits until the last target has been through Apply, so that direct hits of one execution all
  // count the same stacks.
  ClearStacksAt(ModMultiplierTiming::AfterAction);
}

void ProjectileAction::Apply(const TargetContainer& target, bool partOfAoe) {
  if (data.Projectile) return SendProjectile(target, partOfAoe);
  ProjectileHit(target, partOfAoe);
}

void ProjectileAction::SendProjectile(const TargetContainer& target, bool partOfAoe) {
  const std::optional<TargetContainer> site = LaunchSite(Input(), data.TargetSource);
  // A target that is just a place has no unit to lose. One that is a unit must still have it,
  // because PointOn dereferences Info below.
  const auto isGone = [](const TargetContainer& end) { return end.IsUnitTarget && !end.Info; };
  if (!site || isGone(*site) || isGone(target)) return;

  // Serves a launch from a place, which has no bones and no rotation of its own.
  Placement placement{.position = site->Position(), .rotation = Quat()};
  if (site->IsUnitTarget) {
    const GameObject& point = PointOn(*site->Info, data.SpawnLocation, data.AdditionalBonePos);
    placement = {.position = point.Position(), .rotation = point.Rotation()};
  }
  GameObject& projectile = Instantiate(data.Projectile, placement);
  EffectMediator& mediator = controller.Mediator();
  projectile.GetOrAddComponent<EffectBullet>().Launch(mediator, controller.Data().Name, target, partOfAoe);
  mediator.EffectsNotifications.OnProjectileSpawned.Raise(projectile);
}

void ProjectileAction::ProjectileHit(const TargetContainer& target, bool partOfAoe) {
  // The unit may have died while the projectile flew, and Input would throw without a cast.
  if (!target.IsTargetValid() || !controller.InputData) return;
  ShakeCameraFor(*target.Info, Input().shakeParameters);
  controller.CallOutputs(Land(target, partOfAoe));
}

float ProjectileAction::GetHitAmount(UnitInfo& target) {
  // Read, never stored: the record is the skill's, and other casts and other worlds read it too.
  const float stored = PerWaveStatData::ForThisProcess(Input().perWavePowerStatData, data.Amount);
  // Here the stored amount is a factor: 80 from the parent and 0.5 give 40. The caster's power is
  // left out, so it is not added to the parent's result a second time.
  if (data.AmountType == DamageHealAmountType::FromParentEffect) return Input().Amount * stored;
  const bool isShare = data.AmountType == DamageHealAmountType::PercentTargetHP;
  // A stored 10 against a full health of 500 gives 50, to which the caster's power is then added
  // like any other amount.
  const float amount = isShare ? stored / 100 * target.Stats().RecalculateMaxHp() : stored;
  // AddCasterPower dereferences the caster, so this test must stay in front of it.
  return caster ? AddCasterPower(amount) : amount;
}

float ProjectileAction::Scale(float amount, const TargetContainer& target, bool partOfAoe) {
  if (data.ModMultiplier && caster) {
    // The stacks are counted before the next line may remove them. In the other order the bonus
    // would be lost.
    amount = data.ModMultiplier->Apply(amount, caster->Mods().GetStackCount(data.ModMultiplier->ModName));
    ClearStacksAt(ModMultiplierTiming::BeforeAction);
  }
  if (!partOfAoe) return amount;
  // Only an effect with area targeting may pass partOfAoe as true, since the data is dereferenced
  // unchecked.
  const AoeTargetingData& area = *controller.Data().AoeTargeting;
  // Falloff wins when both are authored, and splash is then ignored. On its own, a splash of 40
  // turns 100 into 40 for each target of the area.
  if (area.Falloff) return area.Falloff->Calculate(amount, target.Modifier);
  return area.Splash ? amount * *area.Splash / 100 : amount;
}

void ProjectileAction::ClearStacksAt(ModMultiplierTiming timing) {
  const std::optional<ModMultiplierData>& stacks = data.ModMultiplier;
  if (caster && stacks && stacks->WillClearStacks && stacks->Timing == timing) {
    caster->Mods().Remove(stacks->ModName);
  }
}

DamageAction::DamageAction(EffectController& controller, Handle<UnitInfo> caster)
    : ProjectileAction(controller, *controller.Data().DamageAction, std::move(caster)),
      damage(*controller.Data().DamageAction) {}

float DamageAction::AddCasterPower(float amount) const {
  UnitStats& stats = caster->Stats();
  const float heroPower = stats.HeroicUnitStats.power + stats.GetHeroPowerBonus();
  // The modifier touches the authored amount but not the hero power. An amount of 50 with hero
  // power 100 and a multiplier of 0.5 makes 100, and the attack power bonus is worked out from
  // that sum.
  const float total = Modified(damage, amount) + heroPower * damage.PowerMultiplier;
  return damage.IgnoreAttackPower ? total : total + stats.GetAttackPowerModBonus(total);
}

DamageHealActionResult DamageAction::Land(const TargetContainer& target, bool partOfAoe) {
  UnitInfo& unit = *target.Info;
  // Rolled even when it cannot matter, so that the draws after it stay the same.
  const bool isEvaded = controller.Mediator().GetMissCheck(unit.Stats()) && !damage.IgnoreEvasion;
  // The clamp comes before Scale, so it bounds the base amount and not the stacks' bonus on top. A
  // negative base becomes 0.
  const float amount = Scale(std::clamp(GetHitAmount(unit), 0.0f, kMaxDamage), target, partOfAoe);
  return unit.TakeDamage(controller.Mediator(), amount, damage.Element, isCriticalEffect, isEvaded,
                         damage.IgnoreTargetsDefense, IsDummy);
}

HealingAction::HealingAction(EffectController& controller, Handle<UnitInfo> caster)
    : ProjectileAction(controller, *controller.Data().HealingAction, std::move(caster)),
      healing(*controller.Data().HealingAction) {}

// The modifier shapes only the bonus, not the amount itself.
float HealingAction::AddCasterPower(float amount) const {
  // Skips the modifier as well, since it acts only within the bonus.
  if (healing.IgnoreAttackPower) return amount;
  return amount + caster->Stats().GetAttackPowerModBonus(Modified(healing, amount));
}

DamageHealActionResult HealingAction::Land(const TargetContainer& target, bool partOfAoe) {
  UnitInfo& unit = *target.Info;
  // Healing has no miss check and no clamp, unlike damage.
  return unit.Heal(Scale(GetHitAmount(unit), target, partOfAoe), isCriticalEffect, IsDummy);
}

}  // namespace vorrak
