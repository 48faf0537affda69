#pragma once

#include "engine/event.h"

#include <optional>
#include <string_view>
#include <vector>

#include "content/records/match_results.h"
#include "match/protocol/guardian_match_usage.h"

namespace vorrak {

// Carries the last match's results from the match scene to the lobby scene.
class MatchResultsPanelManager {
 public:
  // The match scene writes these two, as the server sent them.
  static std::vector<MatchResultsParams>& MatchResultValues();
  static GuardianMatchUsage& GuardianUsage();

  static bool HasMatchResults() { return !MatchResultValues().empty(); }
  static std::vector<MatchResults> GetMatchResults();
  static std::optional<MatchResults> GetPlayerResults(std::string_view playerId);
  static std::vector<MatchResults> GetMatchResultForTeam(TEAM_ID teamID);
  // The guardian usage stays.
  static void Clear();

  // The match scene notes that the server ended the match while the player was in it, whether or not it
  // kept the results (the tutorial keeps none); the lobby takes the note once, on the player's return.
  static void NoteMatchEnded();
  static bool TakeWhetherTheMatchEnded();

  // While the results page shows them, or they wait to be shown, other pop-ups of the lobby hold back.
  static void SetResultsOnScreen(bool isOnScreen);
  static bool AreResultsOnScreen();
  static bool AreResultsPending();
  // Raised when the last results have been shown and left.
  static Event<>& ResultsLeft();
};

}  // namespace vorrak
