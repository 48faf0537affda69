#include "match/flow/tutorial_adjustments.h"

#include <algorithm>

#include "core/math_helpers.h"
#include "engine/engine.h"
#include "match/flow/server_game_logic.h"
#include "match/flow/tug_of_war.h"
#include "match/lanes/lane.h"
#include "match/server/network_game_server.h"
#include "units/ai/unit_ai.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/mods/unit_mods_container.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/unit_info.h"

namespace vorrak {

VORRAK_TYPE(TutorialAdjustments);

void TutorialAdjustments::Describe(Type<TutorialAdjustments>& type) {
  using Self = TutorialAdjustments;
  type.Call("GrantOnboardingBonusResources", &Self::GrantOnboardingBonusResources, From::Client)
      .Call("BuildPhaseTimerAdjustment", &Self::BuildPhaseTimerAdjustment, From::Client)
      .Call("AdjustResistanceLossMultiplier", &Self::AdjustResistanceLossMultiplier, From::Client)
      .Call("AdjustUnitHealth", &Self::AdjustUnitHealth, From::Client)
      .Call("PauseUnitsServer", &Self::PauseUnitsServer, From::Client)
      .Call("UnpauseUnitsServer", &Self::UnpauseUnitsServer, From::Client);
}

bool TutorialAdjustments::Heeds(const CallInfo& call) {
  const NetworkGameServer& server = Server();
  return (server.IsOnboarding() || server.IsLocalMatch()) && server.NumPlayers() == 1 &&
         server.GetPlayer(call.sender);
}

void TutorialAdjustments::GrantOnboardingBonusResources(int gold, int, const CallInfo& call) {
  if (Heeds(call)) Server().GetPlayer(call.sender)->GrantGold(SaturateToInt16(gold));
}

void TutorialAdjustments::BuildPhaseTimerAdjustment(float seconds, const CallInfo& call) {
  if (Heeds(call) && std::isfinite(seconds)) Logic().OverrideBuildPhaseLength(seconds);
}

void TutorialAdjustments::AdjustResistanceLossMultiplier(float multiplier, const CallInfo& call) {
  if (Heeds(call) && std::isfinite(multiplier)) Sibling<TugOfWar>().resistanceLossMultiplier = multiplier;
}

void TutorialAdjustments::AdjustUnitHealth(int lane, UnitFaction faction, float multiplier,
                                           const CallInfo& call) {
  if (!Heeds(call) || !std::isfinite(multiplier)) return;
  for (const LaneId id : LaneUtility::RegisteredLanes()) {
    if (lane >= 0 && lane != id) continue;
    for (const Handle<UnitInfo>& unit : LaneUtility::Get(id)->GetUnitsOfFaction(faction, false)) {
      // Weakens, and never heals one that has taken more than that already. The players see it weakened,
      // without a number for a blow that no one struck.
      UnitStats& stats = unit->Stats();
      if (stats.CurrentHp() > 0)
        unit->SetUnitHealth(std::min(stats.CurrentHp(), stats.RecalculateMaxHp() * multiplier), false, false);
    }
  }
}

void TutorialAdjustments::PauseUnitsServer(const CallInfo& call) {
  if (!Heeds(call)) return;
  for (const Handle<UnitAI>& agent : FindComponents<UnitAI>()) {
    agent->SetEnabled(false);
    agent->StopMoving();
    if (const auto& smoother = agent->Unit().Smoother()) smoother->ForceDataTransfer(call);
  }
  for (const auto& hero : Logic().Heroes().GetAll()) hero->StateMachine().Pause();
  areUnitsHeld = true;
  MatchContext::Current().isFightHeld = true;
  HoldEveryUnit();
  SkipUpdates(false);
}

void TutorialAdjustments::Update() {
  if (!areUnitsHeld) return SkipUpdates(true);
  HoldEveryUnit();
}

void TutorialAdjustments::HoldEveryUnit() {
  for (const Handle<UnitAI>& agent : FindComponents<UnitAI>()) {
    agent->SetEnabled(false);
    agent->StopMoving();
  }
  // A hero's copy on its player's side may still fight, and tell of it: the hero here stays held.
  for (const auto& hero : Logic().Heroes().GetAll()) hero->StateMachine().KeepHeld();
  // A burn or a poison ticks on its own, apart from any unit's fighting, and would fell the held.
  for (const auto& unit : Logic().AliveUnits()) {
    unit->Mods().PauseMods();
    unit->Mods().HoldMods(true);
  }
}

void TutorialAdjustments::UnpauseUnitsServer(const CallInfo& call) {
  if (!Heeds(call)) return;
  areUnitsHeld = false;
  MatchContext::Current().isFightHeld = false;
  // The fallen stay down.
  for (const Handle<UnitAI>& agent : FindComponents<UnitAI>()) agent->SetEnabled(agent->Unit().IsEnabled());
  for (const auto& hero : Logic().Heroes().GetAll()) hero->StateMachine().Unpause(false);
  // A build phase keeps its own mods paused until the next fight.
  const bool isFighting = MatchContext::Current().phase == MatchPhase::Combat;
  for (const auto& unit : Logic().AliveUnits()) {
    unit->Mods().HoldMods(false);
    if (isFighting) unit->Mods().ResumeMods();
  }
}

}  // namespace vorrak
