/*
 * Declares the client's end of the match server's calls, as a component on the model's object. The
 * methods are private because they are reached through the names bound in Describe and not by
 * other classes. Those that return a Task go on over several frames, while the rest finish within
 * the call. The teleport routine also subscribes a method of this class to the unit's hologram,
 * which calls it back later.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/records/match_results.h"
#include "engine/bit_stream.h"
#include "engine/scene.h"
#include "match/lanes/lane_life.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "units/lanes/lane_id.h"
#include "units/unit_faction.h"

namespace vorrak {

// Named here only by reference, so a declaration is enough and the model's headers stay out of
// this one.
class PrototypeLogic;
struct PlayerEndOfWaveBonuses;

// Turns the match server's calls into changes of the model and of the scene. It shares "Logic" with the
// model.
class PrototypeLogicNetworkCallbacks : public Component {
 public:
  static void Describe(Type<PrototypeLogicNetworkCallbacks>& type);

 private:
  void Start() override;
  PrototypeLogic& Logic() const;

  void CreateNetworkPlayer(ViewId id, BitStream record);
  void CreateNetworkedUnitCallback(const std::string& assetID, Vec3 position, Quat rotation, ViewId id,
                                   LaneId lane, LaneId ownerLane, int waveCreated, UnitFaction faction,
                                   bool isVoid);
  Task StartHoloTeleportAnimation(ViewId id, float delay, std::int16_t goldAward);
  // Called by the hologram's UnitReset event and not by the server.
  void OnUnitTeleportReset(UnitInfo& unit);
  // After a return home: the unit's copy moves as the server's records say again.
  void FollowTheServerAgain(UnitInfo& unit);
  Task AcknowledgeMatchEndCallback(std::vector<MatchResultsParams> results, std::string encodedUsage);
  void ServerDebugLog(const std::string& text, const std::string& stackTrace, RemoteLogType type);
  void LoadoutMended(const std::vector<std::string>& unowned, const std::vector<std::string>& replacements);

  void PhaseChangeBuildCallback(bool laneLost, float startTime, float endTime);
  void PhaseChangeCombatCallback(bool isBossWave, float chargeDelay);
  void SetTimerValue(float value);
  void UpdateTugOfWarClientUICallback(int teamARes, int teamBRes, LaneId laneThatWasLost, bool lastInstance);
  void ReportHeroDeathCallback(LaneId killer, LaneId victim, LaneId eventLane, bool killedByVoid);
  void UpgradePlasmaProductionFactoryForPlayer(LaneId lane, float multiplier);
  void ReceivedWaveBonusesCallback(const PlayerEndOfWaveBonuses& bonuses);
  void ReceiveCardKillListBonusCallback(int bonus);
  void OpposingLaneDefeatBonusCallback(std::int16_t bonus);
  void FailedToInstantiateGuardian();
  void UpdateLaneLifeCallback(const std::vector<LaneLife>& laneLifes);

  // The prefab that CreateNetworkPlayer copies for a player's record. It is filled through the
  // field registered in Describe.
  Template PlayerDataPrefabRef;
};

}  // namespace vorrak
