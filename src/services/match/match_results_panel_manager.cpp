/*
 * Keeps the last match's results, guardian usage and flags in one LastMatch per world, which all
 * the static methods share. ResultsLeft is raised once the results are neither stored nor on
 * screen, whichever of Clear and SetResultsOnScreen comes second.
 */
#include "services/match/match_results_panel_manager.h"

#include <algorithm>
#include <utility>

#include "engine/world.h"

namespace vorrak {
namespace {

struct LastMatch {
  std::vector<MatchResultsParams> results;
  GuardianMatchUsage guardianUsage;
  bool isOnScreen = false;
  bool hasEnded = false;
  Event<> resultsLeft;
};

LastMatch& Stored() {
  return PerWorld<LastMatch>();
}

// Called after either condition changes. If results are stored and shown, Clear raises nothing
// because they are still on screen; SetResultsOnScreen(false) then raises the event.
void RaiseIfLeft() {
  if (!MatchResultsPanelManager::AreResultsPending()) Stored().resultsLeft.Raise();
}

}  // namespace

void MatchResultsPanelManager::Clear() {
  // Read before the list is emptied, so that clearing an empty list raises nothing.
  const bool hadResults = HasMatchResults();
  MatchResultValues().clear();
  if (hadResults) RaiseIfLeft();
}

void MatchResultsPanelManager::NoteMatchEnded() {
  Stored().hasEnded = true;
}

bool MatchResultsPanelManager::TakeWhetherTheMatchEnded() {
  // Reads and resets in one step: a second call gives false until another match end is noted.
  return std::exchange(Stored().hasEnded, false);
}

void MatchResultsPanelManager::SetResultsOnScreen(bool isOnScreen) {
  const bool wasOnScreen = std::exchange(Stored().isOnScreen, isOnScreen);
  // Only going from shown to hidden counts, so hiding twice raises nothing more.
  if (wasOnScreen && !isOnScreen) RaiseIfLeft();
}

bool MatchResultsPanelManager::AreResultsOnScreen() {
  return Stored().isOnScreen;
}

bool MatchResultsPanelManager::AreResultsPending() {
  return HasMatchResults() || Stored().isOnScreen;
}

Event<>& MatchResultsPanelManager::ResultsLeft() {
  return Stored().resultsLeft;
}

std::vector<MatchResultsParams>& MatchResultsPanelManager::MatchResultValues() {
  return Stored().results;
}

GuardianMatchUsage& MatchResultsPanelManager::GuardianUsage() {
  return Stored().guardianUsage;
}

std::vector<MatchResults> MatchResultsPanelManager::GetMatchResults() {
  std::vector<MatchResults> converted;
  converted.reserve(MatchResultValues().size());
  for (const auto& params : MatchResultValues()) converted.push_back(MatchResults::From(params));
  return converted;
}

std::optional<MatchResults> MatchResultsPanelManager::GetPlayerResults(std::string_view playerId) {
  const auto& stored = MatchResultValues();
  const auto found = std::ranges::find_if(
      stored, [&](const MatchResultsParams& params) { return params.accountID == playerId; });
  if (found == stored.end()) return std::nullopt;
  return MatchResults::From(*found);
}

std::vector<MatchResults> MatchResultsPanelManager::GetMatchResultForTeam(TEAM_ID teamID) {
  std::vector<MatchResults> converted;
  for (const auto& params : MatchResultValues()) {
    if (params.team == teamID) converted.push_back(MatchResults::From(params));
  }
  return converted;
}

}  // namespace vorrak
