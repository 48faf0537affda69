// How the server settles a unit's death: the bounty, the fall and the removal.
#include <cctype>
#include <limits>
#include <optional>

#include "content/catalogs/economy_catalog.h"
#include "core/log.h"
#include "engine/engine.h"
#include "net/network.h"
#include "skills/cards/card_skills_container.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "units/ai/unit_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/looks/unit_animator.h"
#include "units/match_authority.h"
#include "units/match_context.h"
#include "units/merc_holo_teleport.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kSecondsBeforeFall = 0.1f;
constexpr float kSecondsBeforeDissolving = 1;
// The share of the death animation that plays before the unit dissolves.
constexpr float kFallShown = 0.5f;
constexpr float kSecondsToDissolve = 4;

std::int16_t Bounty(float multiplier, int base) {
  const int gold = RoundHalfToEven(multiplier * static_cast<float>(base));
  return static_cast<std::int16_t>(std::clamp<int>(gold, 0, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

// A mod does not know who applied it, so its kills pay no one; a hero it fells has still fallen, to the
// forces of the lane it stood in.
void UnitInfo::CreditKill(EffectMediator& source) {
  if (const auto* skill = dynamic_cast<UnitSkillContainer*>(&source)) {
    KilledByUnit(*skill->Caster);
  } else if (dynamic_cast<CardSkillContainer*>(&source)) {
    KilledByPlayerInLane(source.SourceLane(), false);
  } else if (IsHero()) {
    KilledByPlayerInLane(kNoLane, true);
  }
}

void UnitInfo::KilledByUnit(const UnitInfo& killer) {
  KilledByPlayerInLane(killer.creatorLaneID, killer.isWaveAttacker);
}

void UnitInfo::KilledByPlayerInLane(LaneId killersLane, bool killedByVoid) {
  const Handle<IMatchAuthority> authority = MatchContext::Authority();
  if (!authority) return;
  if (IsHero()) return SettleHeroDeath(killersLane, killedByVoid);
  if (killersLane == kNoLane) return;

  const EconomyCatalog& economy = authority->Economy();
  if (faction == UnitFaction::Defender) {
    const float multiplier = economy.AurumDestroyOpposingPlayerGuardianBonusMultiplier;
    return GrantAwardToPlayer(Bounty(multiplier, Data().incomeGranted), killersLane);
  }

  // A player who helps a team-mate earns the gold for that team-mate.
  const LaneId beneficiary =
      LaneUtility::IsSameTeam(killersLane, creatorLaneID) ? creatorLaneID : killersLane;
  const std::int16_t bounty = Bounty(economy.AurumDestroyVoidUnitMultiplier, Data().goldCost);
  if (Contains(ToLower(assetID), "boss")) {
    GrantAwardToPlayerTeam(bounty, beneficiary);
  } else {
    GrantAwardToPlayer(bounty, beneficiary);
  }
}

void UnitInfo::SettleHeroDeath(LaneId killersLane, bool killedByVoid) {
  IMatchAuthority& authority = *MatchContext::Authority();
  authority.ReportHeroDeath(killersLane, creatorLaneID, GetLaneID(), killedByVoid);
  authority.RegisterHeroDeath(creatorLaneID);
  // The void that fells a hero comes down its own side's lane: its fall pays its own team nothing.
  if (killersLane == kNoLane || LaneUtility::IsSameTeam(killersLane, creatorLaneID)) return;
  authority.RegisterHeroKill(killersLane);
  GrantAwardToPlayerTeam(hero->DeathBounty(), killersLane);
}

void UnitInfo::GrantAwardToPlayer(std::int16_t award, LaneId lane) const {
  IMatchAuthority& authority = *MatchContext::Authority();
  authority.RegisterMatchUnitDefeated(award, lane);
  authority.SpawnAurumFloatingNumber(award, Position(), lane);
}

void UnitInfo::GrantAwardToPlayerTeam(std::int16_t award, LaneId teamLane) const {
  for (const LaneId lane : LaneUtility::RegisteredLanes()) {
    if (LaneUtility::IsSameTeam(lane, teamLane)) GrantAwardToPlayer(award, lane);
  }
}

// The lane a unit falls in is the last letter of the name of the lane that holds it
// (".../PlayerLane3/Units/x"): none without one, and empty when that letter is no digit.
std::optional<LaneId> UnitInfo::HoldingLaneNumber() const {
  const Handle<GameObject> parent = Host().Parent();
  const Handle<GameObject> lane = parent ? parent->Parent() : Handle<GameObject>();
  if (!lane) return kNoLane;
  const std::string& name = lane->Name();
  if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return std::nullopt;
  return static_cast<LaneId>(name.back() - '0');
}

void UnitInfo::DestroyUnit() {
  if (!isZuvodiv) {
    if (std::exchange(hasFallen, true)) return;
    ServerDisableUnit();
  }
  LaneId lane = kNoLane;
  if (!MatchContext::Current().isTrainingRoom) {
    const std::optional<LaneId> held = HoldingLaneNumber();
    if (!held) return Host().Destroy();
    lane = *held;
  }
  if (isZuvodiv) return ZuvodivDestroyed(creatorLaneID);

  SetUnitHealth(0);
  UnitAI::TargetDestroyed().Raise(*this);
  if (IsHero()) faction = UnitFaction::Defender;
  if (Host().IsActive()) {
    StartRoutine(DeathSequence(lane));
  } else {
    Network::Destroy(View());
  }
  Skills().DisableSkills();
}

// Every unit of the other side goes down with the lane, the dead with the living, and each costs its tier.
void UnitInfo::ZuvodivDestroyed(LaneId laneID) {
  if (!IsEnabled() || !LaneUtility::Get(laneID)) return;
  int resistanceLoss = 0;
  for (const Handle<UnitInfo>& unit : LaneUtility::GetUnitsInLane(laneID)) {
    if (!unit || unit->faction == faction) continue;
    resistanceLoss += unit->Data().tier;
    unit->DestroyUnit();
  }
  if (const auto authority = MatchContext::Authority())
    authority->RegisterLaneLost(GetLaneID(), resistanceLoss);
  SetEnabled(false);
}

Task UnitInfo::DeathSequence(LaneId lane) {
  co_await Seconds(kSecondsBeforeFall);
  if (faction == UnitFaction::Attacker) {
    Log::Message("{} Has Died", Host().Name());
  } else if (const auto authority = MatchContext::Authority(); authority && lane != kNoLane) {
    authority->RegisterMatchUnitLost(lane);
  }
  // The last death of a wave may be undone by its end before it has been shown.
  if (!hasFallen) co_return;
  animator->SendAnimationToClient(UnitAnimator::kDeath);
  if (faction == UnitFaction::Defender && !GetComponent<MercHoloTeleport>()) co_return;

  co_await Seconds(kSecondsBeforeDissolving);
  co_await Until([this] {
    const AnimatorStateInfo state = animator->CurrentStateInfo();
    return !UnitAnimator::IsFalling(state) || state.normalizedTime >= kFallShown;
  });
  View().Call("VoidDeath", To::Others);
  co_await Seconds(kSecondsToDissolve);
  Network::Destroy(View());
}

}  // namespace vorrak
