// Players' statistics in the present season, and the leaderboards that they make: highest value first,
// equal values in the order of the player ids.
#pragma once

#include "backend/call.h"

namespace vorrak::backend {

Amounts ReadStatistics(const Call& call, const std::string& playerId);
void WriteStatistics(const Call& call, const std::string& playerId, const Amounts& statistics);

Leaderboard ReadLeaderboard(const Call& call, const std::string& statistic, int start, int count);

// A player who is not on the board comes last, with the value 0.
Leaderboard ReadLeaderboardAround(const Call& call, const std::string& statistic, const AccountInfo& player,
                                  int count);

}  // namespace vorrak::backend
