/*
 * Stores one value per player, statistic and season, and builds leaderboards from the season
 * running at call.now. Rows of earlier seasons stay in the table, so readers must compare the
 * season number. The ranking order must be the same in both leaderboard functions, or the position
 * that one counts would not fit the page that the other reads.
 */
#include "backend/players/statistics.h"

#include <algorithm>
#include <limits>

#include "backend/refusal.h"

namespace vorrak::backend {

Amounts ReadStatistics(const Call& call, const std::string& playerId) {
  Amounts statistics;
  for (const auto& [name, season, value] : call.database.Query<std::string, int64_t, int>(
           "SELECT name, season, value FROM statistics WHERE account_id = ?", playerId)) {
    // The season is looked up per statistic, so one fixed number in the SQL would not do.
    if (season == call.title.SeasonOf(name, call.now).number) statistics[name] = value;
  }
  return statistics;
}

void WriteStatistics(const Call& call, const std::string& playerId, const Amounts& statistics) {
  for (const auto& [name, value] : statistics) {
    RequireName("statistic", name);
    call.database.Execute(
        "INSERT INTO statistics (account_id, name, season, value) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (account_id, name, season) DO UPDATE SET value = excluded.value",
        playerId, name, call.title.SeasonOf(name, call.now).number, value);
  }
}

Leaderboard ReadLeaderboard(const Call& call, const std::string& statistic, int start, int count) {
  RequireRange("start", start, 0, std::numeric_limits<int>::max());
  const Season season = call.title.SeasonOf(statistic, call.now);
  Leaderboard board{.nextReset = season.end};
  // The page is cut before the join, so names are fetched for its rows only. The outer ORDER BY is
  // needed because a join need not keep the inner order.
  for (const auto& [id, name, value] : call.database.Query<std::string, std::string, int>(
           "SELECT account_id, display_name, value FROM "
           "(SELECT account_id, value FROM statistics WHERE name = ? AND season = ? "
           " ORDER BY value DESC, account_id LIMIT ? OFFSET ?) AS page "
           "JOIN accounts ON id = account_id ORDER BY value DESC, account_id",
           statistic, season.number, count, start)) {
    board.entries.push_back({id, name, start++, value});
  }
  return board;
}

Leaderboard ReadLeaderboardAround(const Call& call, const std::string& statistic, const AccountInfo& player,
                                  int count) {
  const int64_t season = call.title.SeasonOf(statistic, call.now).number;
  const Amounts own = ReadStatistics(call, player.playerId);
  if (const auto value = own.find(statistic); value != own.end()) {
    // Positions start at 0, so the number of players ahead is the player's own position.
    const int position = *call.database.QueryValue<int>(
        "SELECT COUNT(*) FROM statistics WHERE name = ? AND season = ? AND value >= ? "
        "AND (value > ? OR account_id < ?)",
        statistic, season, value->second, value->second, player.playerId);
    // Puts the player in the middle: position 7 with a count of 5 gives a page from 5 to 9.
    return ReadLeaderboard(call, statistic, std::max(0, position - count / 2), count);
  }

  const int ranked = *call.database.QueryValue<int>(
      "SELECT COUNT(*) FROM statistics WHERE name = ? AND season = ?", statistic, season);
  // With 10 ranked players and a count of 5 this reads positions 6 to 9, and the player follows at
  // 10.
  Leaderboard board = ReadLeaderboard(call, statistic, std::max(0, ranked - (count - 1)), count - 1);
  board.entries.push_back({player.playerId, player.displayName, ranked, 0});
  return board;
}

}  // namespace vorrak::backend
