#pragma once

#include "services/analytics/analytics_client.h"
#include "services/analytics/records.h"

namespace vorrak {

// Adds a record to an event as its fixed group of parameters. An absent record adds nothing.
class GameEventExtensions {
 public:
  static AnalyticsEvent& AddBasicStats(AnalyticsEvent& event, const analytics::BasicUserStats* stats);
  // The basic group first.
  static AnalyticsEvent& AddStats(AnalyticsEvent& event, const analytics::UserStats* stats);
  static AnalyticsEvent& AddTransaction(AnalyticsEvent& event, const analytics::Transaction* transaction);
  static AnalyticsEvent& AddMatchStats(AnalyticsEvent& event, const analytics::MatchStats* stats);
  static AnalyticsEvent& AddMatchEndStats(AnalyticsEvent& event, const analytics::MatchEndStats* stats);

  static ProductValue ToProduct(const analytics::Products& products);
};

}  // namespace vorrak
