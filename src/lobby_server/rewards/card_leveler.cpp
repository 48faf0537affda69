/*
 * Serves a client's request to raise a card. LevelUp checks the sender, takes the account's gate,
 * reads the inventory and works out the cost; then it hands on to LevelUpCard or, for a card with
 * no further level, to OnMaxLevel if that conversion is switched on. Both send the backend one
 * change that rests on what was read, so a stale read makes it fail instead of charging twice.
 */
#include "lobby_server/rewards/card_leveler.h"

#include <limits>

#include "content/cloud/backend_records.h"
#include "content/stores/card_skill_data_store.h"
#include "core/log.h"
#include "engine/engine.h"
#include "lobby_server/host/server_adapter.h"
#include "lobby_server/users/users.h"
#include "skills/cards/deck_system_utility.h"

namespace vorrak {
namespace {

constexpr auto kLevelKey = "level";
const std::string kCurrency(CurrencyCode(Currency::Standard));

// Spends that many copies. The item keeps a use of its own, without which it and its level would be gone.
backend::ItemChange Spend(backend::ItemInstance card, int copies) {
  // For 10 copies the change is -9. A card without a level entry gives an empty text here, which
  // Count takes as level 0.
  return {.instanceId = card.instanceId,
          .expectedData = {{kLevelKey, card.customData[kLevelKey]}},
          .usesChange = 1 - copies};
}

std::string_view FailureText(const backend::Error& error) {
  if (error.Is(backend::ErrorCode::InsufficientFunds)) return "Error Deducting Currency.";
  if (error.Is(backend::ErrorCode::NotEnoughUses)) return "Error deducting cards.";
  return "Error Saving Card Level.";
}

}  // namespace

VORRAK_TYPE(CardLeveler);

// LevelUp is the one method open to clients. LevelUpCard and OnMaxLevel check neither sender nor
// cost, and rely on it having done so.
void CardLeveler::Describe(Type<CardLeveler>& type) {
  type.Field("currencyMultiplier", &CardLeveler::currencyMultiplier)
      .Field("baseAmount", &CardLeveler::baseAmount)
      .Field("useCardPrice", &CardLeveler::useCardPrice)
      .Field("useMultiplier", &CardLeveler::useMultiplier)
      .Field("DeductExtraCardsOnMaxLevel", &CardLeveler::DeductExtraCardsOnMaxLevel)
      .Field("cardStore", &CardLeveler::cardStore)
      .Call("LevelUp", &CardLeveler::LevelUp, From::Client);
}

void CardLeveler::Init(IServerAdapter& newLobby, Users& newUsers, float multiplier, int amount) {
  lobby = newLobby;
  users = newUsers;
  SetCurrencyMultiplier(multiplier);
  SetBaseAmount(amount);
  lobby->AddListener(*this);
}

void CardLeveler::SetBaseAmount(int amount) {
  if (amount > 0) baseAmount = amount;
}

void CardLeveler::SetCurrencyMultiplier(float multiplier) {
  if (multiplier > 0) currencyMultiplier = multiplier;
}

int CardLeveler::CalculateCurrencyAmount(int cardCount, int cardPrice) const {
  // In double, since the product can pass the range of int.
  const double worth = static_cast<double>(cardCount) * (useCardPrice ? cardPrice : baseAmount);
  const double amount = useMultiplier ? static_cast<float>(worth) * currencyMultiplier : worth;
  // The fraction is dropped: 3 copies at 25 each with a multiplier of 1.5 make 112.5, so 112. The
  // cap comes before the cast, which is undefined for a value that int cannot hold.
  return static_cast<int>(std::min<double>(amount, std::numeric_limits<int>::max()));
}

Task CardLeveler::LevelUp(std::string accountID, std::string cardID, CallInfo call) {
  if (!users->GetActing(call.sender, accountID)) co_return;
  // Stays in the routine's frame over the waits below, so the account is released on whichever
  // return is taken.
  const AccountGate::Pass pass(gate, accountID);
  std::optional<backend::Inventory> inventory;
  if (pass) co_await ReadInventory(accountID, inventory);
  // Ends without an answer both for a refused pass and for a failed read.
  if (!inventory) co_return;

  Log::Message("Got inventory.");
  const auto card = std::ranges::find(inventory->items, cardID, &backend::ItemInstance::itemId);
  if (card == inventory->items.end()) co_return Error(accountID, "Card not found in inventory.");
  // A missing level is 0; one that is negative or no number stops here, before anything is spent.
  const std::optional<int> level = StoredValues{card->customData}.Count(kLevelKey);
  if (!level) co_return Error(accountID, "Error Saving Card Level.");

  const CardRarity rarity = cardStore->GetRarityByCardGroupID(cardID);
  const int uses = card->remainingUses.value_or(0);
  // The tables give -1 beyond their last level.
  const int required = DeckSystemUtility::GetRequiredCardsForNextLevel(rarity, *level);
  // The copies go by the present level, the price by the next: 3 and 4 for a card at level 3. The
  // end of either table leaves the price below 0, so one test covers both.
  const int price = required < 0 ? -1 : DeckSystemUtility::GetUpgradePriceForRarity(rarity, *level + 1);
  if (price < 0) {
    // More than one use also means that remainingUses holds a value, which OnMaxLevel
    // dereferences. The client is told of the last level whether or not anything was converted.
    if (uses > 1 && DeductExtraCardsOnMaxLevel) co_await OnMaxLevel(accountID, *card);
    co_return Error(accountID, "Already Max Level");
  }

  Log::Message("Remaining Uses: {}", uses);
  Log::Message("Cards Required: {}", required);
  if (inventory->currencies[kCurrency] < price || uses < required) {
    Log::Message("CHEATER!");
    co_return Error(accountID, "Remaining Uses is less than Requierd or Not Enough Currency.");
  }
  co_await LevelUpCard(accountID, *card, *level + 1, required, price);
}

Task CardLeveler::LevelUpCard(std::string accountID, backend::ItemInstance card, int newLevel, int required,
                              int price) {
  // Expects the old level while writing the new: a step from 3 to 4 succeeds only while the
  // backend still has 3.
  backend::ItemChange change = Spend(card, required);
  change.data = {{kLevelKey, std::to_string(newLevel)}};
  ChangeOutcome outcome;
  co_await ChangePlayer(
      {.playerId = accountID, .currencyChanges = {{kCurrency, -price}}, .itemChanges = {change}}, outcome);
  if (!outcome.Succeeded()) co_return Error(accountID, FailureText(*outcome.error));
  Log::Message("Deducted Currency.");
  lobby->RPC(PeerOf(accountID), "LeveledUp", card.itemId, card.remainingUses.value_or(0) - required);
}

Task CardLeveler::OnMaxLevel(std::string accountID, backend::ItemInstance card) {
  const int uses = *card.remainingUses;
  // The level stays, so only the uses tell a second conversion of the same copies.
  backend::ItemChange spend = Spend(card, uses);
  spend.expectedUses = uses;
  ChangeOutcome outcome;
  co_await ChangePlayer({.playerId = accountID,
                         .currencyChanges = {{kCurrency, CalculateCurrencyAmount(uses, card.unitPrice)}},
                         .itemChanges = {spend}},
                        outcome);
  if (!outcome.Succeeded()) co_return Log::Message("Failed to Deduct card uses.");
  Log::Message("Deducted Card Uses.");
  Log::Message("Granted Currency Succesfully");
}

void CardLeveler::Error(const std::string& accountID, std::string_view error) {
  lobby->RPC(PeerOf(accountID), "ErrorUpgradingCard", error);
}

Peer CardLeveler::PeerOf(const std::string& accountID) const {
  // Looked up at the time of the answer, because the player may have left during the waits.
  const std::shared_ptr<User> user = users->GetWithID(accountID);
  return user ? user->peer : Peer{};
}

}  // namespace vorrak
