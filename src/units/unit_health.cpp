// How a unit's hit points change, and how clients hear of it.
#include "engine/engine.h"
#include "skills/cards/card_skills_container.h"
#include "skills/effects/unit_mod.h"
#include "units/health_calculator.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/match_authority.h"
#include "units/match_context.h"
#include "units/match_presenter.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/targeting/target_validator.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kCriticalFactor = 2;
// How far apart a client's prediction of a hit and the server's report of it may come.
constexpr double kPredictionWindow = 0.4;

float WithCritical(float amount, bool isCritical) {
  return isCritical ? amount * kCriticalFactor : amount;
}

bool IsWatched(const UnitInfo& unit) {
  const Handle<IMatchPresenter> presenter = MatchContext::Presenter();
  return presenter && presenter->LanePlayerIsLookingAt() == unit.currentLane;
}

bool IsInLaneOfPlayerHero(const UnitInfo& unit) {
  const Handle<IMatchPresenter> presenter = MatchContext::Presenter();
  const Handle<HeroicUnitController> hero = presenter ? presenter->PlayerHero() : nullptr;
  return hero && hero->Unit().currentLane == unit.currentLane;
}

}  // namespace

DamageHealActionResult UnitInfo::TakeDamage(EffectMediator& source, float amount, ElementType type,
                                            bool isCritical, bool isEvaded, float ignoreDefense,
                                            bool isDummy) {
  DamageHealActionResult result{
      .IsCritical = isCritical, .IsMiss = isEvaded, .Target = TargetContainer(*this)};
  if (const auto self = source.GetSelfTarget(); self && self->Info)
    AttackedByOtherUnit.Raise(*this, *self->Info);

  if (isEvaded) {
    if (const auto authority = MatchContext::Authority(); authority && !isDummy) {
      authority->SpawnEvadeFloatingText(faction, Position(), GetLaneID());
    }
    return result;
  }
  if (Mods().HasStatusEffect(UnitStatusEffects::DmgImmune)) return result;
  // The fight is over once the build phase starts, and its guardians and heroes are settled back on the grid
  // for it: a blow still on its way then fells none of them, which would stay down until the next fight.
  if (MatchContext::IsServer() && MatchContext::Current().phase == MatchPhase::Build &&
      faction == UnitFaction::Defender && !isDummy)
    return result;

  const float defense = stats.GetDefense() * (1 - Clamp01(ignoreDefense / 100));
  const float damage =
      HealthCalculator::Damage(WithCritical(amount, isCritical), type, defense, Data().defenseType);
  if (isDummy) UndoEarlyReport(-damage);
  const float before = stats.CurrentHp();
  if (dynamic_cast<CardSkillContainer*>(&source)) HitByPlayerCard.Raise(*this, damage, source.SourceLane());

  result.ActionAmount = damage;
  result.IsTargetDead = before - damage <= 0;
  ApplyHealth(before - damage, isCritical, isDummy);
  if (!isDummy && before > 0 && result.IsTargetDead) {
    CreditKill(source);
    DestroyUnit();
  }
  return result;
}

DamageHealActionResult UnitInfo::Heal(float amount, bool isCritical, bool isDummy) {
  DamageHealActionResult result{.IsCritical = isCritical, .Target = TargetContainer(*this)};
  if (Mods().HasStatusEffect(UnitStatusEffects::HealImmune) || !TargetValidator::IsValidTarget(*this)) {
    return result;
  }
  result.ActionAmount = WithCritical(amount, isCritical) * stats.GetHealingEffectiveness();
  if (isDummy) UndoEarlyReport(result.ActionAmount);
  const auto healed =
      HealthCalculator::Healing(result.ActionAmount, stats.CurrentHp(), stats.RecalculateMaxHp());
  result.IsHealed = healed.amountHealed > 0;
  ApplyHealth(healed.hp, isCritical, isDummy);
  return result;
}

void UnitInfo::ApplyHealth(float health, bool isCritical, bool isDummy) {
  if (isDummy) {
    // The server sends no health from other lanes, so there its last word is out of date; but a hero's it
    // sends wherever the client looks, and a prediction of a hero's fall must still be taken back.
    if (!IsWatched(*this) && !IsHero()) reportedHp.reset();
    SettleHealthLater();
    ProcessUnitHealthChange(health, isCritical, true, HealthSource::Prediction);
  } else {
    SetUnitHealth(health, isCritical, true);
  }
}

void UnitInfo::SetUnitHealth(float health, bool isCritical, bool showText) {
  if (!MatchContext::Decides()) return;
  if (smoother) smoother->SendHealthRPCs(health, isCritical, showText);
  ProcessUnitHealthChange(health, isCritical, showText, HealthSource::Server);
}

void UnitInfo::ResetHealth() {
  stats.ResetHp();
  SetUnitHealth(stats.CurrentHp(), false, true);
}

void UnitInfo::ProcessUnitHealthChange(float health, bool isCritical, bool showText, HealthSource source) {
  const float before = stats.CurrentHp();
  stats.SetCurrentHp(health);

  const bool isReportToClient = source == HealthSource::Server && !MatchContext::Decides();
  // There the client's own prediction has already shown the change.
  if (isReportToClient && health > 0 && IsInLaneOfPlayerHero(*this)) return;
  if (showText && !isReportToClient && !Approximately(stats.CurrentHp(), before)) {
    ShowHealthChange(stats.CurrentHp() - before, isCritical);
  }

  HealthChanged.Raise(*this);
  if (source == HealthSource::Server && stats.CurrentHp() <= 0) UnitDefeated.Raise(*this);
}

void UnitInfo::ShowHealthChange(float change, bool isCritical) const {
  const Handle<IMatchPresenter> presenter = MatchContext::Presenter();
  // Lanes stand side by side: a number over a lane out of view would float at the edge of the screen.
  if (!presenter || (!IsWatched(*this) && !MatchContext::Current().isTrainingRoom)) return;
  const Vec3 top = Position() + kUp * GetUnitHeight();
  if (change > 0) {
    presenter->SpawnHealingFloatingNumber(Truncate(change), faction, top, isCritical);
  } else {
    presenter->SpawnDamageFloatingNumber(Truncate(-change), faction, top, isCritical);
  }
}

void UnitInfo::SetUnitHealthCallback(float health, bool isCritical, bool showText) {
  unpredictedChange += health - stats.CurrentHp();
  reportedHp = health;
  SettleHealthLater();
  ProcessUnitHealthChange(health, isCritical, showText, HealthSource::Server);
}

// A client replays a cast as late as it hears of the result, so either may come first. A hit whose result
// is already in is taken back out, to be counted once.
void UnitInfo::UndoEarlyReport(float change) {
  if (stats.CurrentHp() <= 0) return;
  const float counted = std::clamp(unpredictedChange, std::min(change, 0.0f), std::max(change, 0.0f));
  unpredictedChange -= counted;
  stats.SetCurrentHp(stats.CurrentHp() - counted);
}

// Once all is quiet, mends a wrong prediction and shows what none covers, such as damage over time.
void UnitInfo::SettleHealthLater() {
  settling.Stop();
  settling = After(kPredictionWindow, [this] {
    const bool wasUnshown = !Approximately(std::exchange(unpredictedChange, 0), 0);
    if (reportedHp > 0 && (wasUnshown || *reportedHp != stats.CurrentHp())) {
      ProcessUnitHealthChange(*reportedHp, false, false, HealthSource::Prediction);
    }
  });
}

void UnitInfo::RequestDesyncFixServer() {
  View().Call("FixDesyncClient", To::Server);
}

void UnitInfo::FixDesyncClient() {
  View().Call("ForceUnitHealthCallbackClient", To::Others, stats.CurrentHp());
}

void UnitInfo::ForceUnitHealthCallbackClient(float health) {
  reportedHp = health;
  ProcessUnitHealthChange(health, false, false, HealthSource::Prediction);
}

}  // namespace vorrak
