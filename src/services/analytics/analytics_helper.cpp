/*
 * Builds the records that analytics events carry by reading the current state of the account,
 * wallet, cloud data, match and reward services at the moment of the call. Nothing is cached here,
 * so two calls can differ if a service changed in between. A service that is absent does not stop
 * the work: the fields it would have filled keep the record's own defaults. Counters, flags and
 * dates come from a text map of player data, where GetBool tests for a key and the other readers
 * convert its text, falling back to a fixed value when the key is missing.
 */
#include "services/analytics/analytics_helper.h"

#include <charconv>
#include <cmath>

#include "content/match_settings.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "core/log.h"
#include "engine/enum_names.h"
#include "engine/world.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/match/match_statistics.h"
#include "services/player/user_data.h"
#include "services/player/wallet.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "services/social/social_service.h"
#include "services/store/item_store.h"

namespace vorrak {
namespace {

constexpr auto kStandardCurrency = "VP";
constexpr auto kStandardCurrencyType = "GRIND";
constexpr auto kPremiumCurrencyType = "PREMIUM";

// Points into the cloud data store and owns nothing, so callers use the map within their own call
// and do not keep it. Null means there is no store.
const TextMap* PlayerData() {
  const CloudDataStore* store = Service::CloudData().Get();
  return store ? &store->UserData : nullptr;
}

// Shared by both user records, since UserStats extends BasicUserStats. Each source is tested on
// its own, so a missing wallet still leaves the level and the account id filled in.
void FillBasicUserStats(analytics::BasicUserStats& stats) {
  if (const CloudDataStore* store = Service::CloudData().Get()) {
    if (const Handle<UserData> user = store->GetComponent<UserData>()) {
      stats.Xp = user->XP();
      stats.Level = user->Level();
    }
  }
  stats.Medals = 0;
  if (const Wallet* wallet = Service::Wallet().Get()) {
    stats.Sc = wallet->StandardAmount();
    stats.Hc = wallet->PremiumAmount();
  }
  if (const IAccount* account = Service::Account().Get()) stats.BackendId = account->ID();
}

// The average rounded up, 0 for none.
template <class Field>
int AverageRoundedUp(const std::vector<const PlayerLoadoutData*>& players, Field field) {
  if (players.empty()) return 0;
  double sum = 0;
  for (const PlayerLoadoutData* player : players) sum += player->*field;
  // Levels 4, 5 and 5 sum to 14; divided by 3 that is 4.67, which is sent as 5.
  return static_cast<int>(std::ceil(sum / static_cast<double>(players.size())));
}

std::string TransactionServer() {
  switch (World::Current().options.platform) {
    case Platform::Android:
      return "GOOGLE";
    case Platform::IPhone:
      return "APPLE";
    case Platform::Desktop:
      break;
  }
  // Desktop has no store name to report, so it sends an empty text.
  return {};
}

}  // namespace

analytics::BasicUserStats AnalyticsHelper::GetBasicUserStats() {
  analytics::BasicUserStats stats;
  FillBasicUserStats(stats);
  return stats;
}

analytics::UserStats AnalyticsHelper::GetUserStats() {
  analytics::UserStats stats;
  FillBasicUserStats(stats);
  stats.JoinedClan = false;
  stats.MultiPlayerMatches = GetInt("MultiPlayerMatches");
  stats.SinglePlayerMatches = GetInt("SinglePlayerMatches");
  stats.Upgrades = GetInt("Upgrades");
  stats.MultiplayerMatchesWon = GetInt("MultiplayerMatchesWon");
  stats.ChestsOpened = GetInt("ChestsOpened");
  if (const CloudDataStore* store = Service::CloudData().Get()) {
    if (const Handle<UserData> user = store->GetComponent<UserData>()) {
      stats.CardsUnlocked = static_cast<int>(user->OwnedCardIds().size());
    }
  }
  stats.MaxArenaReached = 0;
  stats.HasSpentHc = GetBool("HasSpentHc");
  stats.HasSpentRm = GetBool("RMPurchase");
  // Both windows read the date stored under the key that HasSpentRm only tests for presence. A
  // purchase 10 days old gives true for HasSpentRm and for the 30-day window, but false for the
  // 7-day one. Text that is no date leaves both windows false while HasSpentRm stays true.
  stats.HasSpentRmLastMo = HaveDaysPassed("RMPurchase", 30);
  stats.HasSpentRmLastWeek = HaveDaysPassed("RMPurchase", 7);
  if (const IFacebook* social = Service::FacebookService().Get()) stats.ConnectedToFb = social->IsLoggedIn();
  stats.Achievements = 0;
  stats.SinglePlayerMissionsCompleted = 0;
  if (const UserRewards* rewards = Service::UserRewards().Get()) {
    stats.ChestsAvailable = rewards->BoosterRewardCount();
    stats.BattleBoxActive = rewards->ResupplyCrates() > 0;
  }
  stats.BattleBoxStars = 0;
  stats.CurrentClanId.clear();
  stats.FirstEpicCard = GetDate("FirstEpicCard");
  return stats;
}

analytics::MatchStats AnalyticsHelper::GetMatchStats(TEAM_ID ownTeam) {
  analytics::MatchStats stats;
  const MatchSettings* settings = Service::MatchSettings().Get();
  // With an empty list the untouched record is returned, so below this line IsSinglePlayer is true
  // for exactly one player.
  if (!settings || settings->PlayersInMatch.empty()) return stats;
  const std::vector<PlayerLoadoutData>& players = settings->PlayersInMatch;
  stats.IsSinglePlayer = players.size() < 2;
  // These pointers refer to elements of the match settings' list, which must not change while they
  // are in use.
  std::vector<const PlayerLoadoutData*> opponents;
  for (const PlayerLoadoutData& player : players) {
    if (player.team != ownTeam) opponents.push_back(&player);
  }
  for (const PlayerLoadoutData* opponent : opponents) {
    // The comma goes in before every id but the first, so opponents "a1" and "b2" become "a1,b2"
    // with no trailing separator.
    if (!stats.EnemyId.empty()) stats.EnemyId += ',';
    stats.EnemyId += opponent->AccountID;
  }
  stats.ArenaLevel = AverageRoundedUp(opponents, &PlayerLoadoutData::Rating);
  stats.EnemyLevel = AverageRoundedUp(opponents, &PlayerLoadoutData::Level);
  return stats;
}

analytics::MatchEndStats AnalyticsHelper::GetMatchEndStats(const MatchStatistics& statistics) {
  analytics::MatchEndStats stats;
  stats.EnemyBasedDestroyed = statistics.EnemyBasesDestroyed();
  stats.OwnBasesDestroyed = statistics.OwnBasesDestroyed();
  stats.CardMostUsed = statistics.GetMostUsedCard();
  stats.AvgDmgByCards = statistics.CardDmgAvg();
  stats.AvgDmgByCardDivByEnergy = statistics.CardDmgAvgDivByEnergy();
  stats.CardUsage = statistics.GetCardUsage();
  stats.PlayerWon = statistics.playerWon;
  return stats;
}

analytics::Transaction AnalyticsHelper::GetTransaction(const Order& order) {
  // Any currency other than the standard one is booked as premium. A price of 250 in "VP" gives
  // ScSpent 250, HcSpent 0 and one spent currency of type "GRIND"; in another currency the 250
  // moves to HcSpent and the type is "PREMIUM".
  const bool isStandard = order.currencyId == kStandardCurrency;
  const std::string typeName = EnumName(order.type);
  analytics::Transaction transaction;
  transaction.ScSpent = isStandard ? order.price : 0;
  transaction.HcSpent = isStandard ? 0 : order.price;
  transaction.productsSpent.virtualCurrencies.push_back(
      {order.currencyId, isStandard ? kStandardCurrencyType : kPremiumCurrencyType, order.price});
  // Only logged: the transaction is still built and sent, with an empty type on its items.
  if (typeName.empty()) Log::Message("item type is null");
  for (const auto& [itemId, count] : order.itemCount) {
    transaction.productsRecieved.items.push_back({itemId, typeName, count});
  }
  transaction.TransactionServer = TransactionServer();
  transaction.TransactionType = "PURCHASE";
  transaction.PaymentCountry = "N/A";
  transaction.ProductId = order.itemId;
  transaction.ProductType = typeName;
  transaction.TransactionName = "Purchase of " + order.itemId;
  return transaction;
}

std::vector<std::string> AnalyticsHelper::GetSelectedDeck() {
  const std::shared_ptr<Deck>& deck = LoadoutSelector::SelectedDeck();
  return deck ? deck->GetCardIDs() : std::vector<std::string>();
}

bool AnalyticsHelper::GetBool(const std::string& key) {
  const TextMap* data = PlayerData();
  return data && data->contains(key);
}

int AnalyticsHelper::GetInt(const std::string& key) {
  if (!GetBool(key)) return 0;
  const std::string value = GetString(key);
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole text has to be a number that fits an int. "12" gives 12, while "12a", an empty text
  // and a value too large for int all give 0, the same as a missing key.
  return error == std::errc() && end == value.data() + value.size() ? number : 0;
}

std::string AnalyticsHelper::GetString(const std::string& key) {
  const TextMap* data = PlayerData();
  if (!data) return {};
  const auto found = data->find(key);
  return found == data->end() ? std::string() : found->second;
}

DateTime AnalyticsHelper::GetDate(const std::string& key) {
  if (!GetBool(key)) return kEarliestDate;
  // A missing key and an unreadable date both end as kEarliestDate, so a caller cannot tell them
  // apart.
  return ParseDate(GetString(key)).value_or(kEarliestDate);
}

bool AnalyticsHelper::HaveDaysPassed(const std::string& key, int days) {
  if (!GetBool(key)) return false;
  const std::optional<DateTime> stored = ParseDate(GetString(key));
  if (!stored) return false;
  // The cast drops the part of a day, so a time stored 7 days and 20 hours ago counts as 7 and
  // still lies within a window of 7.
  const auto wholeDays = std::chrono::duration_cast<std::chrono::days>(Time::UtcNow() - *stored);
  return wholeDays.count() <= days;
}

}  // namespace vorrak
