/*
 * Copies the analytics records into an event as flat, named fields, one method per record. Each
 * method takes a pointer and returns the event it was given, so a null record simply adds nothing
 * and calls can be chained. The quoted names are what the event carries, and they are independent
 * of the record's field names, which differ in places: productsRecieved goes out as
 * "productsReceived". Renaming a record field therefore leaves the event as it is, while editing a
 * quoted name changes the data sent.
 */
#include "services/analytics/game_event_extensions.h"

#include <string>

namespace vorrak {

AnalyticsEvent& GameEventExtensions::AddBasicStats(AnalyticsEvent& event,
                                                   const analytics::BasicUserStats* stats) {
  if (!stats) return event;
  return event.AddInt("userXP", stats->Xp)
      .AddInt("userLevel", stats->Level)
      .AddInt("medals", stats->Medals)
      .AddInt("userSC", stats->Sc)
      .AddInt("userHC", stats->Hc)
      .AddText("backendID", stats->BackendId);
}

AnalyticsEvent& GameEventExtensions::AddStats(AnalyticsEvent& event, const analytics::UserStats* stats) {
  if (!stats) return event;
  // The full record extends the basic one, so the same pointer serves for both and the basic
  // fields come first. A caller that adds this group must not add the basic group as well.
  return AddBasicStats(event, stats)
      .AddBool("hasJoinedClan", stats->JoinedClan)
      .AddInt("numMultiplayerMatchesPlayed", stats->MultiPlayerMatches)
      .AddInt("numSinglePlayerMatchesPlayed", stats->SinglePlayerMatches)
      .AddInt("numUpgrades", stats->Upgrades)
      .AddInt("numMultiplayerMatchesWon", stats->MultiplayerMatchesWon)
      .AddInt("numChestsOpened", stats->ChestsOpened)
      .AddInt("numCardsUnlocked", stats->CardsUnlocked)
      .AddInt("maxArenaReached", stats->MaxArenaReached)
      .AddBool("hasSpentHC", stats->HasSpentHc)
      .AddBool("hasSpentRealMoney", stats->HasSpentRm)
      .AddBool("hasSpentRealMoneyLast30Days", stats->HasSpentRmLastMo)
      .AddBool("hasSpentRealMoneyLast7Days", stats->HasSpentRmLastWeek)
      .AddBool("hasConnectedToFacebook", stats->ConnectedToFb)
      .AddInt("numAchievements", stats->Achievements)
      .AddInt("numSinglePlayerMissionsCompleted", stats->SinglePlayerMissionsCompleted)
      .AddInt("numChestsAvailable", stats->ChestsAvailable)
      .AddBool("isBattleBoxActive", stats->BattleBoxActive)
      .AddInt("numStarsForBattleBox", stats->BattleBoxStars)
      .AddText("currentClanID", stats->CurrentClanId)
      .AddDate("firstEpicCard", stats->FirstEpicCard);
}

// Covers purchases in virtual and in real currency with one set of fields. Those that a purchase
// does not use are still sent, with whatever the record holds by default.
AnalyticsEvent& GameEventExtensions::AddTransaction(AnalyticsEvent& event,
                                                    const analytics::Transaction* transaction) {
  if (!transaction) return event;
  return event.AddInt("scSpent", transaction->ScSpent)
      .AddInt("hcSpent", transaction->HcSpent)
      .AddFloat("realMoneySpent", transaction->RealMoneySpent)
      .AddProduct("productsSpent", ToProduct(transaction->productsSpent))
      .AddProduct("productsReceived", ToProduct(transaction->productsRecieved))
      .AddText("transactionID", transaction->TransactionId)
      .AddText("transactionServer", transaction->TransactionServer)
      .AddText("transactionType", transaction->TransactionType)
      .AddText("transactionReceipt", transaction->TransactionReciept)
      .AddText("paymentCountry", transaction->PaymentCountry)
      .AddText("productID", transaction->ProductId)
      .AddText("productType", transaction->ProductType)
      .AddText("transactionName", transaction->TransactionName)
      .AddInt("scGained", transaction->ScGained)
      .AddInt("hcGained", transaction->HcGained)
      .AddFloat("realMoneySpendInDollars", transaction->realMoneySpendInDollars);
}

AnalyticsEvent& GameEventExtensions::AddMatchStats(AnalyticsEvent& event,
                                                   const analytics::MatchStats* stats) {
  if (!stats) return event;
  // The arena level is held as a number but sent as text, so 1200 goes out as "1200"; enemyLevel
  // below stays a number.
  return event.AddText("arenaLevel", std::to_string(stats->ArenaLevel))
      .AddText("matchID", stats->MatchId)
      .AddBool("isSinglePlayer", stats->IsSinglePlayer)
      .AddText("missionID", stats->MissionId)
      .AddInt("missionNumber", stats->MissionNumber)
      .AddInt("enemyLevel", stats->EnemyLevel)
      .AddText("enemyID", stats->EnemyId);
}

// Used for both kinds of match: NewEvent calls it for a normal match end, and the tutorial's end
// event calls it directly.
AnalyticsEvent& GameEventExtensions::AddMatchEndStats(AnalyticsEvent& event,
                                                      const analytics::MatchEndStats* stats) {
  if (!stats) return event;
  return event.AddInt("enemyBasesDestroyed", stats->EnemyBasedDestroyed)
      .AddInt("ownBasesDestroyed", stats->OwnBasesDestroyed)
      .AddText("cardMostUsed", stats->CardMostUsed)
      .AddFloat("averageDamageDealtByCards", stats->AvgDmgByCards)
      .AddFloat("averageDamageDealtByCardsDividedByEnergy", stats->AvgDmgByCardDivByEnergy)
      .AddInt("cardUsage", stats->CardUsage)
      .AddBool("success", stats->PlayerWon);
}

// Keeps the order within each list. For an order of two cards paid with 250 of a virtual currency,
// the spent side becomes one currency entry without items, and the received side holds only items.
ProductValue GameEventExtensions::ToProduct(const analytics::Products& products) {
  ProductValue value;
  for (const analytics::Product& item : products.items) value.AddItem(item.name, item.type, item.amount);
  for (const analytics::Product& currency : products.virtualCurrencies) {
    value.AddVirtualCurrency(currency.name, currency.type, currency.amount);
  }
  // A real-currency payment is optional and single, and it has no name, only a type and an amount.
  // Without one the value is left unset rather than sent as an amount of 0.
  if (products.realCurrency)
    value.SetRealCurrency(products.realCurrency->type, products.realCurrency->amount);
  return value;
}

}  // namespace vorrak
