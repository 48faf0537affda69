/*
 * Measures the life of each lane and passes it to clients in two separately timed steps. A health
 * change on any unit from the spawner leads to UpdateLaneLifeValues, which stores the lives and
 * raises an event. Update then copies the stored lives into the syncer's records, and does nothing
 * until CreateSyncer has run.
 */
#include "match/flow/lane_life_reporter.h"

#include "engine/engine.h"
#include "match/lanes/lane.h"
#include "match/lanes/unit_combat_spawner.h"
#include "match/protocol/lane_switching_data.h"
#include "match/server/network_game_server.h"
#include "net/network.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr double kSecondsBetweenMeasurements = 0.33;

}  // namespace

VORRAK_TYPE(LaneLifeReporter);

void LaneLifeReporter::Describe(Type<LaneLifeReporter>& type) {
  type.Field("laneDataSyncer", &LaneLifeReporter::laneDataSyncer)
      .Field("updateRate", &LaneLifeReporter::updateRate)
      .Field("buildPhaseUpdateRate", &LaneLifeReporter::buildPhaseUpdateRate);
}

void LaneLifeReporter::Awake() {
  Sibling<BaseUnitCombatSpawner>().UnitCreated.Add(*this, [this](UnitInfo& unit) {
    unit.HealthChanged.Add(*this, [this] { UpdateLaneLifeValues(false); });
  });
}

void LaneLifeReporter::CreateSyncer() {
  syncer = Network::Instantiate(laneDataSyncer).GetComponent<LaneSwitchingDataSyncer>();
  syncer->SetLaneData(std::vector<LaneSwitchingData>(Server().NumTotalParticipants()));
  nextUpdateTime = Time::Now() + updateRate;
}

void LaneLifeReporter::UpdateLaneLifeValues(bool forceUpdate) {
  const double now = Network::ServerTime();
  // After a measurement at 10.0, unforced calls are dropped up to and including 10.33.
  if (!forceUpdate && timeLaneLifeWasLastSynced + kSecondsBetweenMeasurements >= now) return;
  // Set before measuring, so an attempt given up below also uses its turn.
  timeLaneLifeWasLastSynced = now;

  std::vector<LaneLife> measured;
  for (const LaneId id : LaneUtility::RegisteredLanes()) {
    const float life = MatchLaneLifeCalculator::CalculateHpStatsForLane(LaneUtility::Get(id)->UnitCollection);
    // One lane without a number drops the whole measurement. The earlier values stay and no event
    // is raised.
    if (std::isnan(life)) return;
    measured.push_back({id, life});
  }
  laneLifes = std::move(measured);
  LaneLifesUpdated.Raise(laneLifes);
}

void LaneLifeReporter::Update() {
  const MatchPhase phase = MatchContext::Current().phase;
  if (!syncer || phase == MatchPhase::Undefined || Time::Now() <= nextUpdateTime) return;
  Sync(phase == MatchPhase::Build);
  nextUpdateTime = Time::Now() + (phase == MatchPhase::Build ? buildPhaseUpdateRate : updateRate);
}

void LaneLifeReporter::Sync(bool buildPhase) {
  // Starting from the present records keeps those of lanes that have no player in the match.
  std::vector<LaneSwitchingData> records = syncer->LaneData();
  for (const auto& player : Server().PlayersInCurrentMatch()) {
    const LaneId lane = player->LaneID();
    // In a build phase, or before the first measurement, a lane is shown at full life, 1. Indexing
    // by lane relies on the registered lanes being listed by id from 0 without gaps.
    const bool isMeasured = !buildPhase && lane < std::ssize(laneLifes);
    records.at(lane) = {.username = player->accountName,
                        .laneID = lane,
                        .laneLife = isMeasured ? laneLifes[lane].Life : 1,
                        .teamID = player->TeamID()};
  }
  syncer->SetLaneData(std::move(records));
}

}  // namespace vorrak
