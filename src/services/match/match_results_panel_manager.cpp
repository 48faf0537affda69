#include "services/match/match_results_panel_manager.h"

#include <algorithm>

#include "engine/world.h"

namespace vorrak {
namespace {

struct LastMatch {
  std::vector<MatchResultsParams> results;
  GuardianMatchUsage guardianUsage;
};

LastMatch& Stored() {
  return PerWorld<LastMatch>();
}

}  // namespace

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
