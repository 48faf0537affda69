#pragma once

#include "content/team_id.h"
#include "services/analytics/records.h"

namespace vorrak {

class MatchStatistics;
struct Order;

// Fills the records of analytics events from what the services hold at this moment.
class AnalyticsHelper {
 public:
  static analytics::BasicUserStats GetBasicUserStats();
  static analytics::UserStats GetUserStats();
  // Of the running match, whose opponents are those of any other team.
  static analytics::MatchStats GetMatchStats(TEAM_ID ownTeam);
  static analytics::MatchEndStats GetMatchEndStats(const MatchStatistics& statistics);
  static analytics::Transaction GetTransaction(const Order& order);
  static std::vector<std::string> GetSelectedDeck();

  // These read the cached player data. A flag is true when its key exists, whatever the value.
  static bool GetBool(const std::string& key);
  static int GetInt(const std::string& key);
  static std::string GetString(const std::string& key);
  static DateTime GetDate(const std::string& key);
  // Despite its name: whether the stored time lies within the last `days` days.
  static bool HaveDaysPassed(const std::string& key, int days);
};

}  // namespace vorrak
