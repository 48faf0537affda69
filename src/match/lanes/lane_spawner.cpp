/*
 * Instantiates one lane per id, from 0 upwards, and has each register itself under that id.
 */
#include "match/lanes/lane_spawner.h"

#include "engine/engine.h"
#include "match/lanes/player_lane_identity.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {

VORRAK_TYPE(LaneSpawner);

void LaneSpawner::Describe(Type<LaneSpawner>& type) {
  type.Field("teamAPlayerLanePrefab", &LaneSpawner::teamAPlayerLanePrefab)
      .Field("teamBPlayerLanePrefab", &LaneSpawner::teamBPlayerLanePrefab)
      .Field("playerLanesParent", &LaneSpawner::playerLanesParent)
      .Field("playerLanePositions", &LaneSpawner::playerLanePositions);
}

void LaneSpawner::Spawn(LaneId playerLaneID, int lanesToCreate) {
  // playerLanePositions needs an entry for each id made, at least two, since at() throws beyond
  // its end.
  for (LaneId id = 0; id < std::max(lanesToCreate, 2); ++id) {
    // The template depends on the viewer and the rotation on the team alone. For a TeamB player,
    // the lanes of TeamB come from teamAPlayerLanePrefab and are still turned by 180 degrees.
    const bool isOwnSide = LaneUtility::IsSameTeam(id, playerLaneID);
    const bool isTurned = LaneUtility::GetTeamForLane(id) == TEAM_ID::TeamB;
    GameObject& lane = Instantiate(isOwnSide ? teamAPlayerLanePrefab : teamBPlayerLanePrefab,
                                   {.parent = playerLanesParent,
                                    .position = playerLanePositions.at(id),
                                    .rotation = isTurned ? FromEuler({0, -180, 0}) : Quat()});
    lane.GetComponent<PlayerLaneIdentity>()->RegisterAs(id);
  }
}

}  // namespace vorrak
