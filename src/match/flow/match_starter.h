#pragma once

#include <string>
#include <vector>

#include "match/server/match_component.h"

namespace vorrak {

class Player;
class PlayerLaneIdentity;
struct PlayerLoadoutData;
enum class MatchPhase;

// Takes a match from an empty map to its first build phase: lanes, humans, bots, and the wait for the
// clients.
class MatchStarter : public MatchComponent {
 public:
  static void Describe(Type<MatchStarter>& type);

  // Seats a human or a bot in the loadout's lane, with its starting gold and plasma.
  void InitializePlayer(Player& player, const PlayerLoadoutData& loadout);
  // From then on every client is there to see a new unit.
  bool AreAllSeated() const { return areAllSeated; }

 private:
  void Awake() override;
  void Start() override;

  void OnAllPlayersConnected();
  void CreateBotsInEmptySlots();
  Task StartMatch();
  Task SeatBotsAlone();
  Task WaitForPlayersToLoad();
  static std::vector<std::string> GetUniqueUnits();
  void StopWaitingForCardsOf(const Player& player);
  void OnMatchPhaseChanged(MatchPhase phase);

  // By lane id.
  std::vector<Handle<PlayerLaneIdentity>> playerLaneRefs;
  // Of the first build phase, without the intro.
  float matchStartBuildPhaseTime = 20;

  bool areAllSeated = false;
};

}  // namespace vorrak
