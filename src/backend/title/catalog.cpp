/*
 * Indexes the catalogue's items by id, checks them once at construction, and then turns items and
 * payloads into loot. The index must be filled before the check runs, since the check looks items
 * up through Find. Granting is recursive: an item brings its bundle, a bundle its items and draws,
 * and a draw one weighted pick. These steps dereference their lookups untested, relying on the
 * check.
 */
#include "backend/title/catalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace vorrak::backend {
namespace {

// Walks everything that an item leads to, and throws at the first thing that a grant would trip over.
class CatalogCheck {
 public:
  CatalogCheck(const Catalog& catalog, const CatalogFile& file) : catalog(catalog), file(file) {}

  void Run() {
    // The starting balances are themselves the list of known currencies, so here just the test for
    // negative amounts can fail.
    CheckCurrencies("currencies", file.currencies);
    for (const auto& [name, table] : file.dropTables) VisitTable("dropTables", name);
    for (const ItemDefinition& item : file.items) {
      const std::string where = fmt::format("item \"{}\"", item.id);
      if (item.consumed && (!item.bundle || item.container))
        Fail(where, "only a plain bundle can be consumed");
      CheckCurrencies(where, item.prices);
      VisitItem(where, item.id);
      // Containers are walked here and not in VisitItem, because AddItem hands out a bundle's
      // contents but not a container's. A container may therefore list its own item, which is
      // already finished by now.
      if (item.container) VisitPayload(where, *item.container);
    }
  }

 private:
  [[noreturn]] static void Fail(const std::string& where, const std::string& problem) {
    throw std::runtime_error(fmt::format("{}: {}", where, problem));
  }

  void CheckCurrencies(const std::string& where, const Amounts& amounts) const {
    for (const auto& [currency, amount] : amounts) {
      if (!file.currencies.contains(currency)) Fail(where, fmt::format("unknown currency \"{}\"", currency));
      if (amount < 0) Fail(where, fmt::format("negative amount of \"{}\"", currency));
    }
  }

  void VisitPayload(const std::string& where, const Payload& payload) {
    CheckCurrencies(where, payload.currencies);
    for (const std::string& id : payload.items) VisitItem(where, id);
    for (const auto& [table, count] : payload.draws) {
      if (count < 1) Fail(where, fmt::format("\"{}\" must be drawn from at least once", table));
      VisitTable(where, table);
    }
  }

  void VisitItem(const std::string& from, const std::string& id) {
    const ItemDefinition* item = catalog.Find(id);
    if (!item) Fail(from, fmt::format("unknown item \"{}\"", id));
    Enter(fmt::format("item \"{}\"", id), [&](const std::string& where) {
      if (item->bundle) VisitPayload(where, *item->bundle);
    });
  }

  void VisitTable(const std::string& from, const std::string& name) {
    const auto found = file.dropTables.find(name);
    if (found == file.dropTables.end()) Fail(from, fmt::format("unknown drop table \"{}\"", name));
    const DropTable& table = found->second;
    Enter(fmt::format("drop table \"{}\"", name), [&](const std::string& where) {
      const auto weightless = [](const auto& entry) { return entry.second < 1; };
      if (table.items.empty() && table.tables.empty()) Fail(where, "it is empty");
      if (std::ranges::any_of(table.items, weightless) || std::ranges::any_of(table.tables, weightless)) {
        Fail(where, "every weight must be at least 1");
      }
      for (const auto& [id, weight] : table.items) VisitItem(where, id);
      for (const auto& [inner, weight] : table.tables) VisitTable(where, inner);
    });
  }

  // A node that is entered but not finished is still on the path being walked, so meeting it again
  // means a cycle. If the bundle of item A draws from table T and T lists A, the walk goes A, T, A
  // and fails. A node shared by separate paths is finished by the second visit and skipped.
  void Enter(const std::string& node, const std::function<void(const std::string&)>& visit) {
    if (finished.contains(node)) return;
    if (!entered.insert(node).second) Fail(node, "it contains itself");
    visit(node);
    finished.insert(node);
  }

  const Catalog& catalog;
  const CatalogFile& file;
  std::set<std::string> entered;
  std::set<std::string> finished;
};

// Leaves out the draws, whose outcome is unknown before a roll. A payload with nothing but draws
// gives empty contents, not nullopt.
std::optional<Contents> SureContents(const std::optional<Payload>& payload) {
  if (!payload) return std::nullopt;
  return Contents{payload->items, payload->currencies};
}

}  // namespace

Catalog::Catalog(CatalogFile source) : file(std::move(source)) {
  for (const ItemDefinition& item : file.items) {
    // The size is read before the insertion, so it equals the item's position in file.items. That
    // holds because an id that cannot be inserted ends the construction.
    if (item.id.empty() || !indexById.emplace(item.id, indexById.size()).second) {
      throw std::runtime_error(fmt::format("item \"{}\": its id is empty or repeated", item.id));
    }
  }
  CatalogCheck(*this, file).Run();
}

std::vector<CatalogEntry> Catalog::Entries() const {
  std::vector<CatalogEntry> entries;
  for (const ItemDefinition& item : file.items) {
    entries.push_back({.itemId = item.id,
                       .catalog = file.version,
                       .name = item.name,
                       .description = item.description,
                       .itemClass = item.itemClass,
                       .tags = item.tags,
                       .stackable = item.stackable,
                       .prices = item.prices,
                       .bundle = SureContents(item.bundle),
                       .container = SureContents(item.container)});
  }
  return entries;
}

const ItemDefinition* Catalog::Find(const std::string& id) const {
  const auto found = indexById.find(id);
  return found == indexById.end() ? nullptr : &file.items[found->second];
}

void Catalog::AddItem(Loot& loot, const ItemDefinition& item, const RandomSource& random) const {
  // Definitions are compared by address, so the item must be this catalogue's own, as Find returns
  // it. A copy would start a second stack.
  const auto stack = std::ranges::find(loot.stacks, &item, &Loot::Stack::item);
  if (stack == loot.stacks.end()) {
    loot.stacks.push_back({&item, 1});
  } else {
    ++stack->count;
  }
  if (item.bundle) AddPayload(loot, *item.bundle, random);
}

void Catalog::AddPayload(Loot& loot, const Payload& payload, const RandomSource& random) const {
  for (const auto& [currency, amount] : payload.currencies) loot.currencies[currency] += amount;
  for (const std::string& id : payload.items) AddItem(loot, *Find(id), random);
  for (const auto& [table, count] : payload.draws) {
    for (int i = 0; i < count; ++i) AddItem(loot, Draw(file.dropTables.at(table), random), random);
  }
}

const ItemDefinition& Catalog::Draw(const DropTable& table, const RandomSource& random) const {
  uint64_t total = 0;
  for (const auto& [id, weight] : table.items) total += weight;
  for (const auto& [name, weight] : table.tables) total += weight;

  // The check refuses empty tables and weights below 1, so the total is not zero. The roll is
  // signed because it is counted down past zero: with items of weight 3 and 1 and an inner table
  // of weight 2, a roll of 4 goes to 1, 0 and -2, which picks the table.
  auto roll = static_cast<int64_t>(random() % total);
  for (const auto& [id, weight] : table.items) {
    if ((roll -= weight) < 0) return *Find(id);
  }
  const auto inner =
      std::ranges::find_if(table.tables, [&](auto& entry) { return (roll -= entry.second) < 0; });
  return Draw(file.dropTables.at(inner->first), random);
}

}  // namespace vorrak::backend
