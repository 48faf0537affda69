/*
 * Keeps a player's balances and item instances in the database and applies the catalogue's rules
 * to them. Constructing a Holdings locks the player, and what follows relies on that lock, because
 * changes read a value, compute the new one and write it back. Granting, buying and unlocking
 * first collect a Loot from the catalogue and then pass it to Receive, which books the currencies
 * and stores the items. Changed instances end in Save, which deletes those without uses.
 */
#include "backend/players/holdings.h"

#include <limits>

#include "backend/refusal.h"
#include "engine/text.h"
#include "net/backend/json_codec.h"

namespace vorrak::backend {
namespace {

// Checks the upper limit only, so callers must rule out negative amounts first. They add in 64
// bits: 2147483647 + 1 arrives here as 2147483648 and is refused, where an int would have
// overflowed.
int CheckedAmount(int64_t amount) {
  if (amount > std::numeric_limits<int>::max()) throw Refusal(ErrorCode::AmountTooLarge, "Amount too large");
  return static_cast<int>(amount);
}

// 0, which no instance has, for a text that is no number.
int64_t NumberOf(const std::string& instanceId) {
  return ParseInt64(instanceId).value_or(0);
}

Refusal NotOwned() {
  return {ErrorCode::ItemNotOwned, "The player does not own that item"};
}

}  // namespace

Holdings::Holdings(const Call& call, std::string id)
    : call(call), database(call.database), catalog(call.title.catalog), playerId(std::move(id)) {
  // Uses the member, since id has been moved from. The lock comes before any read, so no balance
  // or item is read that another request is still changing.
  database.Lock(playerId);
}

std::vector<ItemInstance> Holdings::Items() {
  return ReadItems(1, std::numeric_limits<int64_t>::max());
}

Amounts Holdings::Balances() {
  Amounts balances;
  // Lists each currency of the catalogue, with 0 where the player has no row. The starting balance
  // itself is not used here.
  for (const auto& [currency, startingBalance] : catalog.StartingBalances()) balances[currency] = 0;
  for (const auto& [currency, amount] : database.Query<std::string, int>(
           "SELECT currency, amount FROM balances WHERE account_id = ?", playerId)) {
    balances[currency] = amount;
  }
  return balances;
}

void Holdings::ChangeBalance(const std::string& currency, int64_t change) {
  if (!catalog.StartingBalances().contains(currency))
    throw Refusal::InvalidField("currency", "Unknown currency");
  // A currency without a row counts as 0. With 30 stored, a change of -50 gives -20 and is refused
  // before anything is written.
  const int64_t balance =
      database
          .QueryValue<int64_t>("SELECT amount FROM balances WHERE account_id = ? AND currency = ?", playerId,
                               currency)
          .value_or(0) +
      change;
  if (balance < 0) throw Refusal(ErrorCode::InsufficientFunds, "Insufficient funds");
  // Writes the computed total, not the difference, which is right only because the player is
  // locked between the read and this write.
  database.Execute(
      "INSERT INTO balances (account_id, currency, amount) VALUES (?, ?, ?) "
      "ON CONFLICT (account_id, currency) DO UPDATE SET amount = excluded.amount",
      playerId, currency, CheckedAmount(balance));
}

void Holdings::ChangeItem(const ItemChange& change) {
  // An id that is no number becomes 0, matches no instance and is refused like an item of somebody
  // else.
  std::optional<ItemInstance> instance = FindInstance(NumberOf(change.instanceId));
  if (!instance) throw NotOwned();
  // All expectations are checked before the instance is altered, and keys that are not named here
  // do not matter.
  for (const auto& [key, expected] : change.expectedData) {
    const auto actual = instance->customData.find(key);
    if ((actual == instance->customData.end() ? "" : actual->second) != expected) {
      throw Refusal(ErrorCode::ItemChanged, "The item has changed in the meantime");
    }
  }
  if (change.expectedUses && change.expectedUses != instance->remainingUses) {
    throw Refusal(ErrorCode::ItemChanged, "The item has changed in the meantime");
  }
  // An instance read from the database always has its uses set, so the dereference holds. With 2
  // uses, a change of -2 gives 0, for which Save deletes the row; -3 is refused.
  const int64_t uses = int64_t{*instance->remainingUses} + change.usesChange;
  if (uses < 0) throw Refusal(ErrorCode::NotEnoughUses, "Not enough uses");
  instance->remainingUses = CheckedAmount(uses);
  // Merges: keys that the change does not name keep their values.
  for (const auto& [key, value] : change.data) instance->customData[key] = value;
  Save(*instance);
}

void Holdings::RequireNotOwned(const Names& itemIds) {
  for (const std::string& itemId : itemIds) {
    if (OldestInstanceOf(itemId)) throw Refusal(ErrorCode::AlreadyOwned, "The player has that item already");
  }
}

Granted Holdings::Grant(const Names& itemIds) {
  Loot loot;
  // All ids are looked up before Receive stores anything, so an unknown one is refused before the
  // first write.
  for (const std::string& id : itemIds) catalog.AddItem(loot, Definition(id), call.options.random);
  return Receive(loot);
}

Granted Holdings::Buy(const std::string& itemId, const std::string& currency, int price) {
  const ItemDefinition& item = Definition(itemId);
  const auto listed = item.prices.find(currency);
  // The price must match exactly, and an item without a price in this currency cannot be bought
  // with it.
  if (listed == item.prices.end() || listed->second != price)
    throw Refusal(ErrorCode::WrongPrice, "Wrong price");
  // Charged before the loot is drawn, so a player who cannot pay is refused first.
  ChangeBalance(currency, -price);
  Loot loot;
  catalog.AddItem(loot, item, call.options.random);
  return Receive(loot, &item, price);
}

Granted Holdings::Unlock(const std::string& containerId) {
  const ItemDefinition& item = Definition(containerId);
  if (!item.container) throw Refusal::InvalidField("itemId", "The item is not a container");
  const std::optional<int64_t> number = OldestInstanceOf(containerId);
  if (!number) throw NotOwned();
  // Opening takes one use from the oldest instance. A container with 3 uses keeps 2, and one with
  // a single use disappears.
  ChangeItem({.instanceId = std::to_string(*number), .usesChange = -1});
  Loot loot;
  catalog.AddPayload(loot, *item.container, call.options.random);
  return Receive(loot);
}

const ItemDefinition& Holdings::Definition(const std::string& itemId) const {
  const ItemDefinition* item = catalog.Find(itemId);
  if (!item) throw Refusal(ErrorCode::ItemNotFound, "Item not found");
  return *item;
}

// Returns one entry for each stack of the loot, even where several instances were stored for it.
Granted Holdings::Receive(const Loot& loot, const ItemDefinition* bought, int price) {
  for (const auto& [currency, amount] : loot.currencies) ChangeBalance(currency, amount);
  Granted granted;
  for (const auto& [item, count] : loot.stacks) {
    // Compares addresses, which works because both pointers lead into the same catalogue. Only the
    // bought item itself records the price; without a purchase the pointer is null and matches
    // nothing.
    const auto paid = item == bought ? std::optional(price) : std::nullopt;
    ItemInstance instance = Describe(item->id);
    // An item that is consumed on receipt is reported but never stored, so its entry has no
    // instance id.
    if (!item->consumed) {
      const int usesEach = item->Stacks() ? count : 1;
      // For a count of 3, a stacking item goes round once with 3 uses, while any other goes round
      // three times with 1 use each. The entry then describes the last instance made.
      for (int given = 0; given < count; given += usesEach) instance = AddUses(*item, usesEach, paid);
    }
    instance.purchaseDate = call.now;
    instance.usesIncrementedBy = count;
    granted.items.push_back(std::move(instance));
  }
  return granted;
}

ItemInstance Holdings::AddUses(const ItemDefinition& item, int count, std::optional<int> price) {
  // Only stacking items look for an instance to add to; others always get a new one.
  std::optional<ItemInstance> stack = item.Stacks() ? OldestOf(item.id) : std::nullopt;
  ItemInstance instance = stack ? *std::move(stack) : Describe(item.id);
  if (!stack) {
    // The counter belongs to the account and only rises, so the number of a deleted instance is
    // not given out again, and a lower number means an older instance. The dereference relies on
    // the account's existence, which the constructor demands.
    instance.instanceId = *database.QueryValue<std::string>(
        "UPDATE accounts SET instances_made = instances_made + 1 WHERE id = ? RETURNING instances_made",
        playerId);
  }
  instance.remainingUses = CheckedAmount(int64_t{instance.remainingUses.value_or(0)} + count);
  // Without a price the stack keeps the one it had.
  instance.unitPrice = price.value_or(instance.unitPrice);
  instance.purchaseDate = call.now;
  Save(instance);
  return instance;
}

std::optional<int64_t> Holdings::OldestInstanceOf(const std::string& itemId) {
  return database.QueryValue<int64_t>(
      "SELECT instance FROM items WHERE account_id = ? AND item_id = ? ORDER BY instance LIMIT 1", playerId,
      itemId);
}

std::optional<ItemInstance> Holdings::FindInstance(int64_t number) {
  // A range of one number, so at most one row comes back.
  std::vector<ItemInstance> found = ReadItems(number, number);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::optional<ItemInstance> Holdings::OldestOf(const std::string& itemId) {
  std::vector<ItemInstance> found =
      Instances(database.Query<std::string, std::string, int, int, int64_t, std::string>(
          "SELECT instance, item_id, uses, unit_price, granted_at, custom_data FROM items "
          "WHERE account_id = ? AND item_id = ? ORDER BY instance LIMIT 1",
          playerId, itemId));
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::vector<ItemInstance> Holdings::ReadItems(int64_t first, int64_t last) {
  return Instances(database.Query<std::string, std::string, int, int, int64_t, std::string>(
      "SELECT instance, item_id, uses, unit_price, granted_at, custom_data FROM items "
      "WHERE account_id = ? AND instance BETWEEN ? AND ? ORDER BY instance",
      playerId, first, last));
}

std::vector<ItemInstance> Holdings::Instances(const std::vector<StoredItem>& rows) const {
  std::vector<ItemInstance> items;
  for (const auto& [number, itemId, uses, unitPrice, grantedAt, customData] : rows) {
    ItemInstance& instance = items.emplace_back(Describe(itemId));
    instance.instanceId = number;
    instance.remainingUses = uses;
    instance.unitPrice = unitPrice;
    instance.purchaseDate = FromStored(grantedAt);
    instance.customData = DecodeJson<TextMap>(customData);
  }
  return items;
}

// Fills in only what the catalogue knows. Instance id, uses and date are left to the caller, and
// the version is the current one, not that of the time of the grant.
ItemInstance Holdings::Describe(const std::string& itemId) const {
  // An item that has left the catalogue stays owned, without a class.
  const ItemDefinition* item = catalog.Find(itemId);
  return {.itemId = itemId, .itemClass = item ? item->itemClass : "", .catalog = catalog.Version()};
}

void Holdings::Save(const ItemInstance& instance) {
  const int64_t number = NumberOf(instance.instanceId);
  // No row with 0 uses is kept, so finding a row is enough to prove ownership, as RequireNotOwned
  // and Unlock assume.
  if (instance.remainingUses == 0) {
    database.Execute("DELETE FROM items WHERE account_id = ? AND instance = ?", playerId, number);
    return;
  }
  // Inserts a new instance or updates a known one. The item id is not among the updated columns,
  // since an instance never becomes another item. Uses and date must be set, as both AddUses and
  // Instances see to.
  database.Execute(
      "INSERT INTO items (account_id, instance, item_id, uses, unit_price, granted_at, custom_data) "
      "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account_id, instance) DO UPDATE SET uses = excluded.uses, "
      "unit_price = excluded.unit_price, granted_at = excluded.granted_at, custom_data = "
      "excluded.custom_data",
      playerId, number, instance.itemId, *instance.remainingUses, instance.unitPrice,
      ToStored(*instance.purchaseDate), EncodeJson(instance.customData));
}

}  // namespace vorrak::backend
