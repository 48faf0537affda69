/*
 * Gives the analytics tests a common fixture and the parameter names that events are expected to
 * carry. A test joins the group lists into the full expected order and compares it with the names
 * of a recorded event. The fixture only sets the scene: a test starts the client, makes the
 * component, sends through it and then reads the record.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_client.h"
#include "support/common/test_world.h"

namespace vorrak {

using Names = std::vector<std::string>;

// The parameter groups as the analytics service expects them, in order.
inline const Names kBasicGroup{"userXP", "userLevel", "medals", "userSC", "userHC", "backendID"};
// Begins with the same six names, in the same order, as the basic group above. A change to those
// six has to be made in both lists.
inline const Names kUserGroup{"userXP",
                              "userLevel",
                              "medals",
                              "userSC",
                              "userHC",
                              "backendID",
                              "hasJoinedClan",
                              "numMultiplayerMatchesPlayed",
                              "numSinglePlayerMatchesPlayed",
                              "numUpgrades",
                              "numMultiplayerMatchesWon",
                              "numChestsOpened",
                              "numCardsUnlocked",
                              "maxArenaReached",
                              "hasSpentHC",
                              "hasSpentRealMoney",
                              "hasSpentRealMoneyLast30Days",
                              "hasSpentRealMoneyLast7Days",
                              "hasConnectedToFacebook",
                              "numAchievements",
                              "numSinglePlayerMissionsCompleted",
                              "numChestsAvailable",
                              "isBattleBoxActive",
                              "numStarsForBattleBox",
                              "currentClanID",
                              "firstEpicCard"};
inline const Names kTransactionGroup{"scSpent",
                                     "hcSpent",
                                     "realMoneySpent",
                                     "productsSpent",
                                     "productsReceived",
                                     "transactionID",
                                     "transactionServer",
                                     "transactionType",
                                     "transactionReceipt",
                                     "paymentCountry",
                                     "productID",
                                     "productType",
                                     "transactionName",
                                     "scGained",
                                     "hcGained",
                                     "realMoneySpendInDollars"};
inline const Names kMatchGroup{"arenaLevel",    "matchID",    "isSinglePlayer", "missionID",
                               "missionNumber", "enemyLevel", "enemyID"};
inline const Names kMatchEndGroup{"enemyBasesDestroyed",
                                  "ownBasesDestroyed",
                                  "cardMostUsed",
                                  "averageDamageDealtByCards",
                                  "averageDamageDealtByCardsDividedByEnergy",
                                  "cardUsage",
                                  "success"};

// Appends the parts in the order given and keeps duplicates, so the result can be compared
// directly with the order in an event. Joining {"platform"} and {"newLevel", "levelUpName"} gives
// three names, platform first.
inline Names Joined(std::initializer_list<Names> parts) {
  Names all;
  for (const Names& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A world with the analytics service on its object, and the analytics client not yet started.
class AnalyticsTest : public ::testing::Test {
 protected:
  // Kept apart from construction, so that a test can choose what happens before the client starts.
  void StartClient() { client.Start("", "", ""); }
  // Needs the world to exist, since the component is added to a newly created game object. The
  // caller gets a reference and does not own it.
  Analytics& MakeAnalytics() { return GameObject::Create("Analytics").AddComponent<Analytics>(); }
  const std::vector<AnalyticsEvent>& Recorded() const { return client.Recorded(); }
  // Needs at least one recorded event, because back() on an empty vector is undefined. Call it
  // again after each send: the reference belongs to one element and does not move on to the
  // newest.
  const AnalyticsEvent& Last() const { return client.Recorded().back(); }

  // Declared before the client reference, so the world is already in place when the shared client
  // is first asked for.
  TestWorld world;
  AnalyticsClient& client = AnalyticsClient::Shared();
};

}  // namespace vorrak
