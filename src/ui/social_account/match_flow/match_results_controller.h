#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "content/records/match_results.h"
#include "engine/component.h"
#include "ui/social_account/match_flow/match_results_view.h"

namespace vorrak {

class GuardianMatchUsage;
class PlayerDashboardView;
class TopBarView;

// Shows the last match's results once, when the player is back in the lobby, on the page of its size.
class MatchResultsController : public Component {
 public:
  static void Describe(Type<MatchResultsController>& type);

  // 1 to 4, by the wave reached.
  static int TierForWave(int waveReached);
  // Minutes and seconds, "7:05"; whole hours are left out.
  static std::string FormatDuration(std::chrono::microseconds duration);
  // The player's own line first, then the rest of the team; the others in the order stored.
  static MatchResultsViewModel BuildResults(const std::vector<MatchResults>& stored,
                                            const std::string& ownAccountId, const GuardianMatchUsage* usage);

  void OnMatchEnded();

 private:
  void Awake() override;
  void OnDestroy() override;
  void FillResults();
  void RefreshCurrencies();

  Handle<MatchResultsView> view;
  Handle<MatchResultsView> view2v2;
  Handle<MatchResultsView> view3v3;
  Handle<PlayerDashboardView> playerDashboardView;
  Handle<TopBarView> topbarView;

  Handle<MatchResultsView> currentView;
};

}  // namespace vorrak
