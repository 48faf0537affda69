/*
 * Looks each frame for wave attackers near the bastion's end and reports them to the authority. It
 * keeps no record of reports, so a unit still standing within reach is reported again next frame.
 */
#include "match/lanes/zuvodiv_vorrak_notifier.h"

#include "engine/engine.h"
#include "match/lanes/lane.h"
#include "units/lanes/lane_utility.h"
#include "units/match_authority.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {

VORRAK_TYPE(ZuvodivVorrakNotifier);

void ZuvodivVorrakNotifier::Update() {
  const Handle<IMatchAuthority> authority = MatchContext::Authority();
  const Handle<Lane> lane = LaneUtility::Get(laneID);
  if (!authority || !lane) return;

  const float line = Position().z;
  // Collected first, because a report may change the live list during the loop.
  Lane::Units arrivals;
  for (const Handle<UnitInfo>& unit : lane->UnitCollection.GetWaveAttackers()) {
    if (!unit || !unit->isWaveAttacker || unit->faction != UnitFaction::Attacker) continue;
    // With the line at z 10, z 2.5 counts and z 18 does not.
    if (std::abs(unit->Position().z - line) < kReach && !unit->IsHero()) arrivals.push_back(unit);
  }

  // Any report may end the match, and with it every unit.
  for (const Handle<UnitInfo>& unit : arrivals) {
    if (!authority->IsMatchRunning() || !UnitCollection::IsStanding(unit)) continue;
    authority->RegisterZuvodivVorrak(*unit, laneID, LaneUtility::HowManyVoidLeftOnLane(laneID, false) <= 1);
  }
}

}  // namespace vorrak
