#include "match/flow/wave_settlement.h"

#include "content/content_manager.h"
#include "core/math_helpers.h"
#include "engine/engine.h"
#include "match/flow/server_game_logic.h"
#include "match/lanes/enemy_wave_spawner.h"
#include "match/lanes/lane.h"
#include "match/server/network_game_server.h"
#include "match/server/server_match_network_operations_fascade.h"
#include "units/ai/unit_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/merc_holo_teleport.h"
#include "units/movement/unit_nav_mesh_intermediary.h"
#include "units/movement/unit_teleporter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// The clients dissolve each unit at some moment within the first of these, and the server moves it after the
// second.
constexpr float kLongestHologramDelay = 1.5f;
constexpr float kSecondsBeforeReturn = 1;

int Share(int gold, float multiplier) {
  return RoundHalfToEven(static_cast<float>(gold) * multiplier);
}

}  // namespace

VORRAK_TYPE(WaveSettlement);

void WaveSettlement::SettleAllLanes() {
  // Every hero goes home first, so that each is settled once, and with its own lane.
  for (const auto& hero : Logic().Heroes().GetAll()) {
    UnitInfo& unit = hero->Unit();
    hero->ChangeLane(unit.CreatorLaneID());
    unit.ChangeFaction(UnitFaction::Defender);
  }
  for (const LaneId lane : LaneUtility::RegisteredLanes()) {
    if (Player* player = Server().GetPlayer(lane)) ProcessEndOfWavePlayer(*player);
  }
}

void WaveSettlement::ProcessEndOfWavePlayer(Player& player) {
  const int wave = ServerGameLogic::Wave();
  player.hasZuvodivBeenLostThisWave = false;
  if (!Waves().IsInEndlessWave(wave)) player.waveReached = SaturateToInt16(wave + 1);

  const WaveCatalog::WaveVariables cleared = Logic().waveCatalog.value()[wave - 1];
  PlayerEndOfWaveBonuses bonuses{.aurumWaveCleared = SaturateToInt16(cleared.aurumBonus),
                                 .plasmaWaveCleared = SaturateToInt16(cleared.plasmaBonus)};
  for (const Handle<UnitInfo>& unit : LaneUtility::Get(player.LaneID())->GetUnits()) {
    if (unit) ProcessEndOfWaveUnit(*unit, bonuses);
  }
  unpaid.emplace_back(player, bonuses);
}

void WaveSettlement::ProcessEndOfWaveUnit(UnitInfo& unit, PlayerEndOfWaveBonuses& bonuses) {
  const bool hasSurvived = unit.IsEnabled();
  if (hasSurvived && unit.faction == UnitFaction::Defender) GrantWaveUnitSurvivalGoldBonus(unit, bonuses);
  if (unit.faction != UnitFaction::Defender || unit.GetComponent<MercHoloTeleport>()) {
    // One that has fallen is on its way out already.
    if (hasSurvived) unit.DestroyUnit();
    return;
  }

  if (unit.IsZuvodiv()) {
    unit.SetEnabled(true);
  } else {
    StartRoutine(UnitResetCoroutine(unit));
  }
  if (unit.IsHero()) unit.Hero()->HeroUnitReset();
  unit.ResetHealth();
}

void WaveSettlement::GrantWaveUnitSurvivalGoldBonus(const UnitInfo& unit, PlayerEndOfWaveBonuses& bonuses) {
  if (unit.IsZuvodiv()) {
    const int waveCost = Waves().GetWaveCost(Logic().CurrentWaveNumber());
    bonuses.zuvodivSurvived =
        SaturateToInt16(Share(waveCost, Catalog().AurumSurviveEnemyWaveBonusMultiplier));
  } else {
    const int paid = ContentManager::GetTotalGuardianGoldCostCountingUpgrades(unit.Data());
    bonuses.guardianSurvived = SaturateToInt16(
        bonuses.guardianSurvived + Share(paid, Catalog().AurumGuardianWaveSurvivalBonusMultiplier));
  }
}

void WaveSettlement::PayEndOfWaveBonuses() {
  StartRoutine(PayOnceTheHeroesStand(std::exchange(unpaid, {})));
}

// As the build phase opens, so that the player knows from its start what there is to spend in it: a frame
// after it, once a hero that fell in the wave has stood up, since a fallen hero does not level with gold.
Task WaveSettlement::PayOnceTheHeroesStand(Bonuses owed) {
  co_await NextFrame();
  if (!Logic().IsMatchRunning()) co_return;
  for (const auto& [player, bonuses] : owed) {
    if (!player) continue;
    player->GrantGold(bonuses.aurumWaveCleared);
    player->GrantGold(bonuses.zuvodivSurvived);
    player->GrantGold(bonuses.guardianSurvived);
    Clients().SendPlayerEndOfWaveBonuses(player->networkPlayer, bonuses);
  }
}

Task WaveSettlement::UnitResetCoroutine(Handle<UnitInfo> unit) {
  unit->ResetHealth();
  if (!unit->IsEnabled()) {
    unit->View().Call("NetGameSetActive", To::All, true, true);
    unit->ServerEnableUnit();
  }
  if (const auto agent = unit->GetComponent<UnitAI>()) {
    agent->OnUnitReset();
    agent->ResetExecution();
  }
  Clients().StartHoloTeleportAnimation(unit->View().Id(), Random::Shared().Range(0.0f, kLongestHologramDelay),
                                       0);

  co_await Seconds(kSecondsBeforeReturn);
  // It may have been sold or upgraded meanwhile.
  if (!unit) co_return;
  if (const auto navigation = unit->NavIntermediary()) navigation->Disable();
  if (unit->IsHero()) unit->Teleporter().TeleportHeroBackToZuvodiv();
  unit->Teleporter().Teleport(unit->buildPhasePosition);
  const Vec3 toEntry = Waves().EntryPoint(unit->CreatorLaneID()).Position() - unit->Position();
  unit->Host().SetRotation(LookRotation(Flat(toEntry)));
}

}  // namespace vorrak
