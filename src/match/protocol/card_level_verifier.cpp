/*
 * Stores card levels per account and answers lookups from that store. A fetch fills an account's
 * record, at once for drawn or tutorial levels and otherwise when the inventory arrives, so
 * lookups belong after the fetch has finished.
 */
#include "match/protocol/card_level_verifier.h"

#include <algorithm>

#include "content/cloud/server_cloud_data.h"
#include "core/log.h"
#include "core/text_helpers.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr int kDrawnLevels = 5;

}  // namespace

VORRAK_TYPE(CardLevelVerifier);

void CardLevelVerifier::Awake() {
  // The first verifier to wake stays the shared one; later ones leave it in place.
  if (!InstanceOf<CardLevelVerifier>()) InstanceOf<CardLevelVerifier>() = this;
}

// Matches anywhere in the id and in any case, so "bot_12" qualifies.
bool CardLevelVerifier::DrawsLevels(const std::string& accountID) {
  return ContainsIgnoreCase(accountID, "BOT") || ContainsIgnoreCase(accountID, "FastMatch");
}

int CardLevelVerifier::GetCardLevelForUser(const std::string& accountID, const std::string& cardID) {
  const auto& accounts = InstanceOf<CardLevelVerifier>()->userCardLevels;
  const auto account = accounts.find(accountID);
  if (account == accounts.end()) {
    Log::Error("Account {} not found in CardLevelVerifier dictionary; giving card level of 0 for card {}.",
               accountID, cardID);
    return 0;
  }
  const auto card = account->second.find(cardID);
  if (card == account->second.end()) {
    Log::Error("CardID {} not found in {}'s CardLevelVerifier dictionary; giving card level of 0.", cardID,
               accountID);
    return 0;
  }
  return card->second;
}

void CardLevelVerifier::FetchCardLevelsForUser(const std::string& accountID, std::vector<std::string> cardIds,
                                               Callback<std::optional<Levels>> finished, bool isOnboarding) {
  const bool drawsLevels = DrawsLevels(accountID);
  if (drawsLevels || isOnboarding) {
    Levels levels;
    // Drawing takes precedence: a bot in a tutorial still draws its levels.
    for (const std::string& id : cardIds) levels[id] = drawsLevels ? Random::Shared().Next(kDrawnLevels) : 0;
    return finished(userCardLevels[accountID] = std::move(levels));
  }

  auto onInventory = [this, accountID, cardIds,
                      finished](const std::optional<std::vector<InventoryItem>>& inventory) {
    // A failed read leaves the account's earlier record, if any, untouched.
    if (!inventory) return finished(std::nullopt);
    Levels levels;
    for (const InventoryItem& item : *inventory) {
      // Cards of the deck that the inventory lacks get no entry, so a later lookup logs an error
      // and gives 0.
      if (std::ranges::count(cardIds, item.id) > 0) levels[item.id] = item.level;
    }
    finished(userCardLevels[accountID] = std::move(levels));
  };
  ServerCloudData::GetUserInventory(accountID, {*this, std::move(onInventory)});
}

void CardLevelVerifier::FetchCardLevelsForUsers(
    const std::map<std::string, std::vector<std::string>>& cardsPerUser, Callback<> finished) {
  // Shared, because inventory answers may come after this function has returned. It holds the full
  // number before the first fetch, since drawn levels report at once: two bots take it from 2 to 1
  // to 0 within the loop. Failed fetches count down as well.
  const auto outstanding = std::make_shared<std::size_t>(cardsPerUser.size());
  const auto onFetched = [outstanding, finished] {
    if (--*outstanding == 0) finished();
  };
  for (const auto& [accountID, cardIds] : cardsPerUser) {
    FetchCardLevelsForUser(accountID, cardIds, {*this, onFetched}, false);
  }
}

}  // namespace vorrak
