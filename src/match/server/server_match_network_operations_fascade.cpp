/*
 * Sends the match's events to clients as named calls on the shared view. Events for the whole
 * match go to To::Others, those for one player go to the peer passed in, and those for a lane go
 * through PeerOf, which turns the lane into a connection. The methods keep no state of their own
 * and wait for no answer.
 */
#include "match/server/server_match_network_operations_fascade.h"

#include "engine/engine.h"
#include "match/protocol/server_debug_logging.h"
#include "match/server/network_game_server.h"
#include "units/unit_faction.h"

namespace vorrak {

VORRAK_TYPE(ServerMatchNetworkOperationsFascade);

// A lane without a player and a lane held by a bot both give an unassigned peer, so callers need
// not tell them apart.
Peer ServerMatchNetworkOperationsFascade::PeerOf(LaneId lane) {
  const Player* player = Server().GetPlayer(lane);
  return player ? player->networkPlayer : Peer();
}

void ServerMatchNetworkOperationsFascade::Awake() {
  // MatchComponent::Clients() reads this slot, so other components can send through it only after
  // this has run.
  InstanceOf<ServerMatchNetworkOperationsFascade>() = this;
}

void ServerMatchNetworkOperationsFascade::ChangeMatchPhaseToCombat(bool isBossWave, float chargeDelay) {
  // The receiving side goes by the string and the order of the arguments; the method's own name is
  // not sent and may differ, as it does here.
  View().Call("PhaseChangeCombatCallback", To::Others, isBossWave, chargeDelay);
}

void ServerMatchNetworkOperationsFascade::ReportHeroDeath(LaneId killerLaneID, LaneId victimLaneID,
                                                          LaneId eventLane, bool killedByVoid) {
  View().Call("ReportHeroDeathCallback", To::Others, killerLaneID, victimLaneID, eventLane, killedByVoid);
}

void ServerMatchNetworkOperationsFascade::UpdateTugOfWarClientUI(int teamARes, int teamBRes,
                                                                 LaneId laneThatWasLost, bool lastInstance) {
  ServerDebugLogging::MatchResistanceUpdated(teamARes, teamBRes, laneThatWasLost);
  View().Call("UpdateTugOfWarClientUICallback", To::Others, teamARes, teamBRes, laneThatWasLost,
              lastInstance);
}

void ServerMatchNetworkOperationsFascade::UpgradePlayerPlasmaProductionFactory(LaneId laneID,
                                                                               float multiplierAmount) {
  // The lane travels as data here, since everyone is told whose production the multiplier
  // concerns.
  View().Call("UpgradePlasmaProductionFactoryForPlayer", To::Others, laneID, multiplierAmount);
}

void ServerMatchNetworkOperationsFascade::StartHoloTeleportAnimation(ViewId unit, float delay,
                                                                     std::int16_t goldAward) {
  View().Call("StartHoloTeleportAnimation", To::Others, unit, delay, goldAward);
}

void ServerMatchNetworkOperationsFascade::SendLogToClient(const std::string& logString,
                                                          const std::string& stackTrace, RemoteLogType type) {
  View().Call("ServerDebugLog", To::Others, logString, stackTrace, type);
}

void ServerMatchNetworkOperationsFascade::ChangeMatchPhaseToBuild(Peer player, bool laneLost, float startTime,
                                                                  float endTime) {
  // Unlike the change to combat, this reaches a single peer, so it must be called for each player;
  // laneLost and the times can then differ between them.
  View().Call("PhaseChangeBuildCallback", player, laneLost, startTime, endTime);
}

void ServerMatchNetworkOperationsFascade::FailedToInstantiateGuardian(Peer player) {
  // Carries no arguments, so the client learns only that a guardian could not be placed, not which
  // one or why.
  View().Call("FailedToInstantiateGuardian", player);
}

void ServerMatchNetworkOperationsFascade::SendPlayerEndOfWaveBonuses(Peer player,
                                                                     const PlayerEndOfWaveBonuses& bonuses) {
  View().Call("ReceivedWaveBonusesCallback", player, bonuses);
}

void ServerMatchNetworkOperationsFascade::SendUpgradePlasmaBonus(Peer player, int bonusPlasma) {
  View().Call("ReceivedUpgradePlasmaBonusCallback", player, bonusPlasma);
}

void ServerMatchNetworkOperationsFascade::OpposingLaneDefeatBonus(Peer player, std::int16_t waveDefeatBonus) {
  View().Call("OpposingLaneDefeatBonusCallback", player, waveDefeatBonus);
}

void ServerMatchNetworkOperationsFascade::SpawnAurumFloatingNumber(int number, Vec3 spawnPosition,
                                                                   LaneId laneID) {
  // The lane only picks the receiver and is not sent.
  View().Call("SpawnAurumFloatingNumberCallback", PeerOf(laneID), number, spawnPosition);
}

void ServerMatchNetworkOperationsFascade::SpawnEvadeFloatingText(UnitFaction faction, Vec3 originPosition,
                                                                 LaneId laneID) {
  // The faction is sent along with the position, while the lane again serves only as the address.
  View().Call("SpawnEvadeFloatingTextCallback", PeerOf(laneID), faction, originPosition);
}

void ServerMatchNetworkOperationsFascade::SendCardKillListBonus(LaneId ownerLane, int totalBonus,
                                                                bool isVoid) {
  // When isVoid is set nothing is sent, and the lane's player is not even looked up.
  if (!isVoid) View().Call("ReceiveCardKillListBonusCallback", PeerOf(ownerLane), totalBonus);
}

}  // namespace vorrak
