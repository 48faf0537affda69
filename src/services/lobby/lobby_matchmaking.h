#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/match_type.h"
#include "content/player/player_loadout_data.h"
#include "services/lobby/lobby_listener.h"

namespace vorrak {

class MatchServerConfig;

// Announces the player to the lobby and takes them from a chosen game mode into the match scene.
class LobbyMatchmaking : public LobbyListener {
 public:
  using Loadouts = std::vector<PlayerLoadoutData>;

  static void Describe(Type<LobbyMatchmaking>& type);

  // Once, before anything else subscribes to the link's Connected: the lobby must know the player first.
  void Init();

  void ChooseGameType(vorrak::MatchType gameType);
  vorrak::MatchType MatchType() const { return chosenGameType; }
  // `None` keeps the type already chosen.
  void StartMatchmaking(vorrak::MatchType gameType = vorrak::MatchType::None, bool onboarding = false);
  // Only waits, because the party's leader has asked.
  void StartPartyMatchmaking();
  void CancelMatchmaking();
  // Until the match's address arrives.
  bool IsMatchmaking() const { return isMatchmaking; }
  // Lets the match scene load once the address is there.
  void SignalTransitionToScene() { isReadyToLoadMatchScene = true; }
  void HandleReturnToLobby(bool didFinishMatch);

  PlayerLoadoutData GetLoadoutPacket() const;

  std::string LocalServerIP = "localhost";

  Event<vorrak::MatchType> GameTypeChosen;
  // With the player's own loadout.
  Event<PlayerLoadoutData> MatchmakingStarted;
  Event<Loadouts> RoomUpdated;
  Event<> ReceivedMatchAddress;
  // With the name of the member who cancelled.
  Event<std::string> PartyLeftMatchmaking;
  Event<std::string, bool> PlayerReady;
  Event<> MatchLoadingCleared;
  // The player called off their search.
  Event<> MatchmakingCancelled;
  // A match that the player left before its end has ended since, and the player's data read afterwards
  // shows a higher account level.
  Event<> LeftMatchLevelledUp;

 private:
  enum class Asker { Player, Party };

  // It listens from Init on.
  void Awake() override {}
  void Begin(Asker asker);
  Task MatchmakingRoutine(Asker asker);
  void PrepareLocalMatch() const;

  void RegisterLobbyRoom(const std::string& roomId);
  void UpdateRoom(int ignored, const Loadouts& loadouts);
  void ConnectToGameServer(const std::string& ip, int port, const Loadouts& loadouts);
  void PartyExitedMatchmaking(const std::string& username);
  void SetPlayerReady(const std::string& playerId, bool isReady) { PlayerReady.Raise(playerId, isReady); }
  void Clear() { MatchLoadingCleared.Raise(); }
  // The backend now holds what that match earned: the player's data is read again.
  void LeftMatchEnded();
  Task CatchUpWithLeftMatch();

  // Only a local match reads it.
  std::shared_ptr<MatchServerConfig> serverConfig;

  vorrak::MatchType chosenGameType = vorrak::MatchType::None;
  bool isOnboarding = false;
  bool isMatchmaking = false;
  bool isReadyToLoadMatchScene = false;
  Routine routine;
  Routine catchUp;
};

}  // namespace vorrak
