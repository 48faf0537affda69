#pragma once

#include <string>

#include "match/protocol/match_network_operations_fascade.h"
#include "match/server/match_component.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

struct PlayerEndOfWaveBonuses;

// What the match's rules tell the clients. Whatever is addressed to a bot, to a lane without a player or to
// someone who has left is dropped.
class ServerMatchNetworkOperationsFascade : public MatchComponent {
 public:
  // To everyone.
  void ChangeMatchPhaseToCombat(bool isBossWave, float chargeDelay);
  void ReportHeroDeath(LaneId killerLaneID, LaneId victimLaneID, LaneId eventLane, bool killedByVoid);
  void UpdateTugOfWarClientUI(int teamARes, int teamBRes, LaneId laneThatWasLost, bool lastInstance);
  void UpgradePlayerPlasmaProductionFactory(LaneId laneID, float multiplierAmount);
  void StartHoloTeleportAnimation(ViewId unit, float delay, std::int16_t goldAward);
  void SendLogToClient(const std::string& logString, const std::string& stackTrace, RemoteLogType type);

  // To one player. Times are server seconds.
  void ChangeMatchPhaseToBuild(Peer player, bool laneLost, float startTime, float endTime);
  void FailedToInstantiateGuardian(Peer player);
  void SendPlayerEndOfWaveBonuses(Peer player, const PlayerEndOfWaveBonuses& bonuses);
  void SendUpgradePlasmaBonus(Peer player, int bonusPlasma);
  void OpposingLaneDefeatBonus(Peer player, std::int16_t waveDefeatBonus);

  // To the player of a lane.
  void SpawnAurumFloatingNumber(int number, Vec3 spawnPosition, LaneId laneID);
  void SpawnEvadeFloatingText(UnitFaction faction, Vec3 originPosition, LaneId laneID);
  void SendCardKillListBonus(LaneId ownerLane, int totalBonus, bool isVoid);

 private:
  void Awake() override;
  static Peer PeerOf(LaneId lane);
};

}  // namespace vorrak
