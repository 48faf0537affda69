#pragma once

#include <string>
#include <vector>

#include "content/player/player_loadout_data.h"
#include "engine/component.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "net/connection.h"

namespace vorrak {

// Opens the link to the match server, registers the player, and keeps the loading screen's status line
// current until everyone has loaded. It leaves the scene when the link fails before then, and closes it with
// the scene.
class MatchClientConnector : public Component {
 public:
  static void Describe(Type<MatchClientConnector>& type);

  // Whether the attempt has begun.
  bool ConnectToGameServer(const std::string& ip, int port);
  void SceneLoaded();
  bool AllPlayersLoadedScene() const { return allPlayersLoadedScene; }
  void HideConnectionStatusScreen();

  Event<Endpoint> ConnectedToServer;
  // With the ids of the units that the match will see, and the number of participants.
  Event<std::vector<std::string>, int> MatchStarted;
  // With `NoError` for the time-out.
  Event<ConnectionError> FailedToConnect;
  Event<ConnectionError> DisconnectedFromServer;
  // Only for the first. With its start and its end in server seconds.
  Event<float, float> BuildPhaseStart;

 private:
  void Update() override;
  void OnDestroy() override;
  void OnConnected(const Endpoint& server);
  void OnFailedToConnect(ConnectionError error);
  void OnDisconnected(ConnectionError error);
  void GiveUp(const std::string& nextScene);

  void SetPlayerStatus(const std::vector<bool>& isLaneFilled);
  void AllPlayersReady();
  void LoadoutRefused(LoadoutRefusal reason);
  void FastMatchGetLoadouts(const std::vector<PlayerLoadoutData>& loadouts);
  void StartMatch(const std::vector<std::string>& uniqueUnits, int numOfPlayers);
  void AllPlayersLoadedTheScene() { allPlayersLoadedScene = true; }
  void StartBuildPhase(float startTime, float endTime) { BuildPhaseStart.Raise(startTime, endTime); }

  // Seconds for connecting, and for the others to do so.
  float disconnectionTimerTime = 60;

  bool isShowingStatus = false;
  bool isTimerActive = false;
  bool failedToConnect = false;
  // The status that says why the server turned the player away, if it said so.
  std::string refusalTerm;
  bool allPlayersLoadedScene = false;
  float timerElapsed = 0;
};

// Where a player goes who leaves a match before its end.
std::string SceneAfterLeavingMatch();

}  // namespace vorrak
