#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/player/player.h"
#include "match/protocol/match_server_config.h"
#include "match/server/loadout_ownership.h"
#include "match/server/match_component.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class BotGenerator;

// The match server as a process: its settings, its participants, its link and the ways it ends.
class NetworkGameServer : public MatchComponent {
 public:
  using Players = std::vector<std::shared_ptr<Player>>;

  // How long a process that is ending waits for the backend to take the match's rewards.
  static constexpr float kDrainSeconds = 45;
  static constexpr float kLostNodeSeconds = 300;

  static void Describe(Type<NetworkGameServer>& type);

  const MatchServerConfig& Config() const { return *config; }
  int NumPlayers() const { return config->numPlayers; }
  int NumTotalParticipants() const { return config->numTotalParticipants; }
  std::vector<std::string>& SlotsForPlayers() { return config->slotsForPlayers; }
  bool IsLocalMatch() const { return !hasCLIArgs; }
  bool IsOnboarding() const { return isOnboarding; }
  // A practice earns nothing, and its bot plays calmly.
  bool IsPractice() const { return config->isPracticeMatch; }
  bool CanGrantBonuses() const { return !IsPractice(); }
  // Whether the participant plays only what its account owns: a human in any match but the tutorial and a
  // local one.
  bool ChecksOwnership(const std::string& accountID) const;
  ItemsForEveryone ItemsEveryoneOwns() const;
  const BotGenerator& Bots() const { return *botGenerator; }

  // The humans who have registered, and then the bots. No one is removed, not even after leaving.
  const Players& PlayersInCurrentMatch() const { return playersInCurrentMatch; }
  // A bot has no connection.
  std::shared_ptr<Player> AddPlayer(Peer networkPlayer = {});
  // These give null when there is no such player.
  Player* GetPlayer(Peer networkPlayer) const;
  Player* GetPlayer(LaneId laneID) const;
  // The humans' connections.
  std::vector<Peer> GetPlayersExcept(Peer networkPlayer) const;
  bool AreAnyPlayersConnected() const;

  // Quits once the backend has what the match owes it.
  void Shutdown();

 private:
  void Awake() override;
  void JoinCluster();
  bool OpenServer();
  void LogServerInfo() const;
  void Fail(std::string_view reason);
  Task QuitUnlessNodeReturns();
  Task DrainAndQuit();

  Handle<BotGenerator> botGenerator;
  std::shared_ptr<MatchServerConfig> config;

  bool hasCLIArgs = false;
  bool isOnboarding = false;
  Players playersInCurrentMatch;
  Routine draining;
};

}  // namespace vorrak
