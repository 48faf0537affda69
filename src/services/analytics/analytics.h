/*
 * Declares the component through which the game reports its events, with the wrappers behind a
 * pointer so that code including this header does not depend on theirs. Calls are accepted before
 * Awake has run, but events are passed on only after it.
 */
#pragma once

#include <memory>

#include "engine/component.h"
#include "services/analytics/analytics_helper.h"
#include "services/analytics/analytics_service.h"

namespace vorrak {

// Reports the game's events: `Service::Analytics()->LevelUp(AnalyticsHelper::GetUserStats(), 7)`.
class Analytics : public Component {
 public:
  using Stats = IAnalyticsService::Stats;
  using BasicStats = IAnalyticsService::BasicStats;
  using Text = IAnalyticsService::Text;
  using CardIds = IAnalyticsService::CardIds;

  Analytics();
  // Has to stay out of line: it deletes Wrappers, which is an incomplete type here.
  ~Analytics() override;

  // These two are sent once for each installation.
  void NewPlayer(Text country);
  void NewDevice();
  void GameStarted(int sessionNo, Text serverVersion);
  void LoginSuccess(Stats stats, int sessionNo, int userRanking);
  void LoginFailed(Text errorType);
  void Transaction(Stats stats, const analytics::Transaction& transaction);
  void UpgradeEnded(Stats stats, Text cardId, bool isInDeck, int xpGained, int newCardLevel,
                    Text upgradeStartId, Text upgradeEndId);
  void OpenChest(Stats stats, Text chestId, Text chestType, float timeAvailable, Text transactionId,
                 int scGained, int hcGained);
  void MatchBegin(Stats stats, const analytics::MatchStats& matchStats);
  void MatchEnded(Stats stats, const analytics::MatchStats& matchStats,
                  const analytics::MatchEndStats& matchEndStats);
  void LevelUp(Stats stats, int level);
  void SocialConnect(Stats stats, Text socialNetworkType, Text socialNetworkId);
  void AchievementReached(Stats stats, Text achievementName, Text achievementStep, int scGained,
                          int hcGained);
  // This and the two tutorial events take BasicStats, where the other events that carry stats take
  // Stats.
  void NewUserFlow(BasicStats stats, Text stage, Text step, Text progress);
  void TutorialMatchBegin(BasicStats stats, CardIds deck, int tutorialMatchNo);
  void TutorialMatchEnded(BasicStats stats, CardIds deck, int tutorialMatchNo,
                          const analytics::MatchEndStats& matchEndStats);

  // -1 when there is no tracking client.
  int LinkPlayerTracking(Text id);

 private:
  struct Wrappers;

  void Awake() override;

  // Null until Awake, so each public method has to check it before use. No method resets it; once
  // set, it lasts as long as the component.
  std::unique_ptr<Wrappers> wrappers;
};

}  // namespace vorrak
