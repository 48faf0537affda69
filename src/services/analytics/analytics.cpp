/*
 * Passes the game's events on to the wrappers around the analytics services. Awake builds the
 * wrappers, and until then each event is dropped without an error. Every event goes to the event
 * wrapper; upgrades, chests, ended matches, level-ups and social connections go to the player
 * tracking wrapper as well, with the same arguments.
 */
#include "services/analytics/analytics.h"

#include "core/build_versioning.h"
#include "engine/describe.h"
#include "services/analytics/attribution.h"
#include "services/analytics/event_analytics.h"
#include "services/analytics/player_tracking.h"

namespace vorrak {

// Held by value, so building this one struct builds all three wrappers, in the order of
// declaration, and they are destroyed in reverse.
struct Analytics::Wrappers {
  EventAnalyticsWrapper eventAnalyticsWrapper;
  AttributionWrapper attribution;
  PlayerTrackingWrapper playerTrackingWrapper;
};

VORRAK_TYPE(Analytics);

// Defaulted here and not in the header, because deleting the Wrappers behind the unique_ptr needs
// the complete type.
Analytics::Analytics() = default;
Analytics::~Analytics() = default;

// The tracking client has to exist by now: the wrapper never looks for it again.
void Analytics::Awake() {
  wrappers = std::make_unique<Wrappers>();
}

// Keeps no record of earlier calls, so a repeat is passed on like a first one. The same goes for
// NewDevice.
void Analytics::NewPlayer(Text country) {
  if (wrappers) wrappers->eventAnalyticsWrapper.NewPlayer(country);
}

void Analytics::NewDevice() {
  if (wrappers) wrappers->eventAnalyticsWrapper.NewDevice();
}

void Analytics::GameStarted(int sessionNo, Text serverVersion) {
  if (wrappers) wrappers->eventAnalyticsWrapper.GameStarted(sessionNo, serverVersion);
}

void Analytics::LoginSuccess(Stats stats, int sessionNo, int userRanking) {
  if (wrappers) {
    // The build's long version is filled in here, between the session number and the ranking, so
    // callers do not supply it.
    wrappers->eventAnalyticsWrapper.LoginSuccess(stats, sessionNo, BuildVersioning::LongVersion(),
                                                 userRanking);
  }
}

void Analytics::LoginFailed(Text errorType) {
  if (wrappers) wrappers->eventAnalyticsWrapper.LoginFailed(errorType);
}

void Analytics::Transaction(Stats stats, const analytics::Transaction& transaction) {
  if (wrappers) wrappers->eventAnalyticsWrapper.Transaction(stats, transaction);
}

void Analytics::UpgradeEnded(Stats stats, Text cardId, bool isInDeck, int xpGained, int newCardLevel,
                             Text upgradeStartId, Text upgradeEndId) {
  // One early return guards both calls below.
  if (!wrappers) return;
  wrappers->eventAnalyticsWrapper.UpgradeEnded(stats, cardId, isInDeck, xpGained, newCardLevel,
                                               upgradeStartId, upgradeEndId);
  wrappers->playerTrackingWrapper.UpgradeEnded(stats, cardId, isInDeck, xpGained, newCardLevel,
                                               upgradeStartId, upgradeEndId);
}

void Analytics::OpenChest(Stats stats, Text chestId, Text chestType, float timeAvailable, Text transactionId,
                          int scGained, int hcGained) {
  if (!wrappers) return;
  // scGained comes before hcGained in both calls. Both are ints, so the compiler would not notice
  // a swap.
  wrappers->eventAnalyticsWrapper.OpenChest(stats, chestId, chestType, timeAvailable, transactionId, scGained,
                                            hcGained);
  wrappers->playerTrackingWrapper.OpenChest(stats, chestId, chestType, timeAvailable, transactionId, scGained,
                                            hcGained);
}

// The tracking wrapper is not told of the beginning; it gets matchStats from MatchEnded, which
// takes them again.
void Analytics::MatchBegin(Stats stats, const analytics::MatchStats& matchStats) {
  if (wrappers) wrappers->eventAnalyticsWrapper.MatchBegin(stats, matchStats);
}

void Analytics::MatchEnded(Stats stats, const analytics::MatchStats& matchStats,
                           const analytics::MatchEndStats& matchEndStats) {
  if (!wrappers) return;
  wrappers->eventAnalyticsWrapper.MatchEnded(stats, matchStats, matchEndStats);
  wrappers->playerTrackingWrapper.MatchEnded(stats, matchStats, matchEndStats);
}

void Analytics::LevelUp(Stats stats, int level) {
  if (!wrappers) return;
  // The level is passed as given: LevelUp(stats, 7) called twice reports level 7 twice to each
  // wrapper.
  wrappers->eventAnalyticsWrapper.LevelUp(stats, level);
  wrappers->playerTrackingWrapper.LevelUp(stats, level);
}

void Analytics::SocialConnect(Stats stats, Text socialNetworkType, Text socialNetworkId) {
  if (!wrappers) return;
  wrappers->eventAnalyticsWrapper.SocialConnect(stats, socialNetworkType, socialNetworkId);
  wrappers->playerTrackingWrapper.SocialConnect(stats, socialNetworkType, socialNetworkId);
}

void Analytics::AchievementReached(Stats stats, Text achievementName, Text achievementStep, int scGained,
                                   int hcGained) {
  if (wrappers) {
    wrappers->eventAnalyticsWrapper.AchievementReached(stats, achievementName, achievementStep, scGained,
                                                       hcGained);
  }
}

void Analytics::NewUserFlow(BasicStats stats, Text stage, Text step, Text progress) {
  if (wrappers) wrappers->eventAnalyticsWrapper.NewUserFlow(stats, stage, step, progress);
}

void Analytics::TutorialMatchBegin(BasicStats stats, CardIds deck, int tutorialMatchNo) {
  if (wrappers) wrappers->eventAnalyticsWrapper.TutorialMatchBegin(stats, deck, tutorialMatchNo);
}

// Unlike the end of an ordinary match, this does not reach the tracking wrapper.
void Analytics::TutorialMatchEnded(BasicStats stats, CardIds deck, int tutorialMatchNo,
                                   const analytics::MatchEndStats& matchEndStats) {
  if (wrappers)
    wrappers->eventAnalyticsWrapper.TutorialMatchEnded(stats, deck, tutorialMatchNo, matchEndStats);
}

int Analytics::LinkPlayerTracking(Text id) {
  // Before Awake the answer is kNoClient, so a caller can treat a call made too early like an
  // absent client. Otherwise TrackPlayer's own result is returned unchanged.
  return wrappers ? wrappers->playerTrackingWrapper.TrackPlayer(id) : PlayerTrackingWrapper::kNoClient;
}

}  // namespace vorrak
