#pragma once

#include "services/analytics/records.h"

namespace vorrak {

// One receiver of the game's events. It overrides those that it has a use for.
class IAnalyticsService {
 public:
  // An event sent without them leaves that group out.
  using Stats = const std::optional<analytics::UserStats>&;
  using BasicStats = const analytics::BasicUserStats&;
  using Text = const std::string&;
  using CardIds = const std::vector<std::string>&;

  virtual ~IAnalyticsService() = default;

  virtual void NewPlayer(Text /*country*/) { Unhandled(); }
  virtual void NewDevice() { Unhandled(); }
  virtual void GameStarted(int /*sessionNo*/, Text /*serverVersion*/) { Unhandled(); }
  virtual void LoginSuccess(Stats, int /*sessionNo*/, Text /*serverVersion*/, int /*userRanking*/) {
    Unhandled();
  }
  virtual void Transaction(Stats, const analytics::Transaction&) { Unhandled(); }
  virtual void UpgradeEnded(Stats, Text /*cardId*/, bool /*isInDeck*/, int /*xpGained*/, int /*newCardLevel*/,
                            Text /*upgradeStartId*/, Text /*upgradeEndId*/) {
    Unhandled();
  }
  virtual void OpenChest(Stats, Text /*chestId*/, Text /*chestType*/, float /*timeAvailable*/,
                         Text /*transactionId*/, int /*scGained*/, int /*hcGained*/) {
    Unhandled();
  }
  virtual void MatchBegin(Stats, const analytics::MatchStats&) { Unhandled(); }
  virtual void MatchEnded(Stats, const analytics::MatchStats&, const analytics::MatchEndStats&) {
    Unhandled();
  }
  virtual void LevelUp(Stats, int /*level*/) { Unhandled(); }
  virtual void SocialConnect(Stats, Text /*socialNetworkType*/, Text /*socialNetworkId*/) { Unhandled(); }
  virtual void AchievementReached(Stats, Text /*name*/, Text /*step*/, int /*scGained*/, int /*hcGained*/) {
    Unhandled();
  }
  virtual void LoginFailed(Text /*errorType*/) { Unhandled(); }
  virtual void NewUserFlow(BasicStats, Text /*stage*/, Text /*step*/, Text /*progress*/) { Unhandled(); }
  virtual void TutorialMatchBegin(BasicStats, CardIds /*deck*/, int /*matchNo*/) { Unhandled(); }
  virtual void TutorialMatchEnded(BasicStats, CardIds /*deck*/, int /*matchNo*/,
                                  const analytics::MatchEndStats&) {
    Unhandled();
  }

 private:
  virtual void Unhandled() {}
};

}  // namespace vorrak
