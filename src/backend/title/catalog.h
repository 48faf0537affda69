#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "net/backend/records.h"

namespace vorrak::backend {

using RandomSource = std::function<uint64_t()>;

// What a bundle or a container gives.
struct Payload {
  Names items;
  Amounts currencies;
  Amounts draws;  // how often each drop table is drawn from
};
BOOST_DESCRIBE_STRUCT(Payload, (), (items, currencies, draws))

struct ItemDefinition {
  // Whether a further grant adds a use to the instance that the player has.
  bool Stacks() const { return stackable || bundle.has_value(); }

  std::string id;
  std::string name;
  std::string description;
  std::string itemClass;
  Names tags;
  bool stackable = false;
  Amounts prices;
  std::optional<Payload> bundle;
  std::optional<Payload> container;
  bool consumed = false;  // a bundle that leaves nothing of itself in the inventory
};
BOOST_DESCRIBE_STRUCT(ItemDefinition, (),
                      (id, name, description, itemClass, tags, stackable, prices, bundle, container,
                       consumed))

// Weights by item id or by the name of a further table.
struct DropTable {
  Amounts items;
  Amounts tables;
};
BOOST_DESCRIBE_STRUCT(DropTable, (), (items, tables))

struct CatalogFile {
  std::string version;
  Amounts currencies;  // each currency's code with a new account's balance
  std::map<std::string, DropTable> dropTables;
  std::vector<ItemDefinition> items;
};
BOOST_DESCRIBE_STRUCT(CatalogFile, (), (version, currencies, dropTables, items))

// Items and currencies that are about to be given to a player.
struct Loot {
  struct Stack {
    const ItemDefinition* item = nullptr;
    int count = 0;
  };

  std::vector<Stack> stacks;  // each item once, in the order first met
  std::map<std::string, int64_t> currencies;
};

// Everything that can be owned or bought.
class Catalog {
 public:
  // Throws std::runtime_error on a repeated id, a dangling name, a bad amount or a bundle that holds itself.
  explicit Catalog(CatalogFile file);

  const std::string& Version() const { return file.version; }
  const Amounts& StartingBalances() const { return file.currencies; }
  std::vector<CatalogEntry> Entries() const;
  const ItemDefinition* Find(const std::string& id) const;

  // Adds the item and, for a bundle, all that it holds.
  void AddItem(Loot& loot, const ItemDefinition& item, const RandomSource& random) const;
  void AddPayload(Loot& loot, const Payload& payload, const RandomSource& random) const;

 private:
  const ItemDefinition& Draw(const DropTable& table, const RandomSource& random) const;

  CatalogFile file;
  std::unordered_map<std::string, size_t> indexById;
};

}  // namespace vorrak::backend
