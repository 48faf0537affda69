#pragma once

#include <vector>

#include "engine/scene.h"
#include "match/lanes/lane_life.h"
#include "match/server/match_component.h"

namespace vorrak {

class LaneSwitchingDataSyncer;

// Follows how much of each lane's defence stands, and keeps the clients' lane switchers up to date with it.
class LaneLifeReporter : public MatchComponent {
 public:
  static void Describe(Type<LaneLifeReporter>& type);

  // Here and on every client, so not before they have all connected.
  void CreateSyncer();
  // Unless forced, at most three times a second. Nothing changes while some lane has no defender to measure.
  void UpdateLaneLifeValues(bool forceUpdate);

  Event<std::vector<LaneLife>> LaneLifesUpdated;

 private:
  void Awake() override;
  void Update() override;
  void Sync(bool buildPhase);

  Template laneDataSyncer;
  // Seconds between the records that clients get, in a combat and in a build phase.
  float updateRate = 0.33f;
  float buildPhaseUpdateRate = 2;

  Handle<LaneSwitchingDataSyncer> syncer;
  // By lane id.
  std::vector<LaneLife> laneLifes;
  double timeLaneLifeWasLastSynced = 0;
  double nextUpdateTime = 0;
};

}  // namespace vorrak
