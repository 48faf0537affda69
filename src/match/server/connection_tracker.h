#pragma once

#include <optional>
#include <set>
#include <vector>

#include "engine/scene.h"
#include "engine/type_info.h"
#include "match/server/match_component.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class MatchEndProcessor;
class Player;
struct PlayerLoadoutData;

// The gate for humans: seats each connection in the lane that its account was given, follows who has loaded
// the match, and ends the process when no one is left to play. A connection counts for nothing until it has
// registered.
class MatchServerConnectionTracker : public MatchComponent {
 public:
  // A game hangs up as soon as it has shown its results, so one that has had them this long is taken to
  // have hung up where we could not hear it.
  static constexpr float kSecondsToHangUp = 5;

  static void Describe(Type<MatchServerConnectionTracker>& type);

  // Those who have left are not waited for.
  bool HaveAllPlayersLoadedScene() const;
  // Disconnects whoever has not, so that the others can play.
  void DropPlayersStillLoading();

  // Once, when every human has registered.
  Event<> AllPlayersConnected;
  Event<Player&> PlayerLeft;

 private:
  void Awake() override;
  void Update() override;

  void OnPeerConnected(Peer peer);
  void OnPeerDisconnected(Peer peer);
  void OnServerUninitialized();

  Task RegisterWithMatchServer(PlayerLoadoutData loadout, CallInfo call);
  bool MayClaim(Peer peer, const std::string& accountID) const;
  bool IsListed(const std::string& accountID);
  std::optional<LaneId> TakeSlot(Peer peer, const PlayerLoadoutData& loadout);
  void SetupNewPlayer(Peer peer, const PlayerLoadoutData& loadout);
  // In the game's log, which is all that the match can reach before it is seated.
  void TellPlayer(Peer peer, const std::string& text);
  bool HaveAllPlayersConnected() const;
  void SendPlayerStatuses();

  void FinishedLoadingScene(const CallInfo& call);
  void AnnounceIfAllLoaded();
  Task QuitOnceResultsAreTaken();

  Template playerDataPrefabRef;

  // Those whose inventory is being read.
  std::set<Peer> checkingOwnership;
  // Registered, connected and yet to report the scene as loaded.
  std::set<Peer> stillLoading;
  int registeredCount = 0;
  int playerDisconnectCount = 0;
  bool areAllPlayersConnected = false;
  bool isAwaitingHangUps = false;
  Handle<MatchEndProcessor> endProcessor;
  float matchTimeElapsed = 0;
};

}  // namespace vorrak
