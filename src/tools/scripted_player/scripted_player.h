#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/player/player.h"
#include "content/records/match_results.h"
#include "engine/scene.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "net/connection.h"
#include "net/network_view.h"
#include "units/lanes/lane_id.h"
#include "units/unit_faction.h"

namespace vorrak {

class DeckSystemSettings;
class HeroicUnitController;
class LaneSpawner;
class MatchNetworkOperationsFascade;
class UnitInfo;

enum class Strategy {
  // Registers, and then never says another word.
  Silent,
  // Places its bastion and its hero, and leaves them to it.
  BuildsNothing,
  // Builds, upgrades, fights and plays cards as an attentive beginner would.
  Sensible,
  // Builds and upgrades as `Sensible` does, and leaves its hero and its cards alone, as a newcomer who has
  // not yet found them.
  Builder,
  // A `Builder` at a person's pace: it looks at the grid for a few seconds as a build phase opens, and then
  // needs some seconds for each guardian it picks and places or upgrades.
  Unhurried,
  // A `Builder` who builds as a person who looks before each order does: one look and the taps it showed, a
  // guardian or an upgrade, every eight seconds, the hero's placement first.
  Deliberate,
};
VORRAK_ENUM(Strategy, Silent, BuildsNothing, Sensible, Builder, Unhurried, Deliberate)

struct PlayerOrders {
  PlayerLoadoutData loadout;
  Strategy strategy = Strategy::Sensible;
  Endpoint server;
  int lanes = 2;
  TokenSource token;
  // False for a game that stays on after its results, as one whose hang-up never arrives.
  bool hangsUp = true;
};

// A match client that no person plays and no one sees. It speaks the same protocol as the game, and keeps the
// same copy of the match. Its world sets `omitsClientData`, and needs a way to the content documents.
class ScriptedPlayer : public NetworkComponent {
 public:
  enum class Stage { Preparing, Connecting, Registered, Loading, Playing, Finished };

  static void Describe(Type<ScriptedPlayer>& type);
  // Loads the player's scene into the current world, and sets off.
  static ScriptedPlayer& Join(PlayerOrders orders);

  const PlayerOrders& Orders() const { return orders; }
  MatchNetworkOperationsFascade& Requests() const;
  // These three throw until the player is registered.
  const Player& Record() const { return *record; }
  LaneId OwnLane() const;
  // A point on the ground, given in the own lane's space.
  Vec3 InOwnLane(Vec3 local) const;
  Handle<HeroicUnitController> Hero() const { return hero; }
  // Nothing before the results have come.
  std::optional<MatchResultsParams> OwnResult() const;

  // The furthest that it has got.
  Stage stage = Stage::Preparing;
  // Whether the link has failed or ended. The player hangs up once it has its results.
  bool isCutOff = false;

  // What the server has said.
  int teamAResistance = 0;
  int teamBResistance = 0;
  std::vector<bool> laneStatuses;
  std::vector<PlayerEndOfWaveBonuses> waveBonuses;
  int failedPlacements = 0;
  std::vector<MatchResultsParams> results;
  std::string guardianUsage;
  // What the server has told this player, in the order told.
  std::vector<std::string> serverNotes;
  // What the server put in place of the loadout's unowned items: each pair is the unowned id and its
  // replacement, empty where it was left out.
  std::vector<std::pair<std::string, std::string>> mendedLoadout;
  std::optional<LoadoutRefusal> refusal;
  // In game seconds: when the first build phase opens to a person, once the intro's camera has flown.
  double firstBuildPhaseOpens = 0;

 private:
  Task Connect();

  void CreateNetworkPlayer(ViewId id, BitStream initialRecord);
  void SetPlayerStatus(std::vector<bool> statuses) { laneStatuses = std::move(statuses); }
  void StartMatch(const std::vector<std::string>& uniqueUnits, int participants);
  void StartBuildPhase(float startTime, float endTime);
  void PhaseChangeBuildCallback(bool laneLost, float startTime, float endTime);
  Task PhaseChangeCombatCallback(bool isBossWave, float chargeDelay);
  void CreateNetworkedUnitCallback(const std::string& assetID, Vec3 position, Quat rotation, ViewId id,
                                   LaneId laneID, LaneId ownerLaneID, int waveCreated, UnitFaction faction,
                                   bool isVoid);
  Task StartHoloTeleportAnimation(ViewId unitId, float delay, std::int16_t goldAward);
  void UpdateTugOfWarClientUICallback(int teamARes, int teamBRes, LaneId laneThatWasLost, bool lastInstance);
  void ReceivedWaveBonusesCallback(const PlayerEndOfWaveBonuses& bonuses);
  void FailedToInstantiateGuardian() { ++failedPlacements; }
  void AcknowledgeMatchEndCallback(std::vector<MatchResultsParams> allResults, std::string encodedUsage);
  void ServerDebugLog(const std::string& text, const std::string& stackTrace, RemoteLogType type);
  void LoadoutMended(const std::vector<std::string>& unowned, const std::vector<std::string>& replacements);
  void LoadoutRefused(LoadoutRefusal reason) { refusal = reason; }

  Handle<LaneSpawner> laneSpawner;
  Template playerRecord;
  std::shared_ptr<DeckSystemSettings> deckSystemSettings;
  std::string bastionAssetID;

  PlayerOrders orders;
  Handle<Player> record;
  Handle<HeroicUnitController> hero;
};

}  // namespace vorrak
