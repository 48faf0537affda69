#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/catalogs/economy_catalog.h"
#include "content/heroes/hero_stats.h"
#include "engine/data/value.h"
#include "engine/math.h"

namespace vorrak {

class CardSkill;
class UnitData;

// The downloaded numbers of units, cards and the economy; docs/content-documents.md gives the form.
// A fault in one unit or card is logged and spoils only that record. Any other throws DataError.
class BalanceDocument {
 public:
  // Checks that every section is there.
  explicit BalanceDocument(Value json);

  // After a fault `unit` keeps the fields read so far. Its id stays empty when the document lacks it.
  void ReadUnit(const std::string& assetID, bool isHero, UnitData& unit) const;
  // A card that the document lacks keeps its packaged power.
  void ReadCardPower(CardSkill& card) const;
  Vec2 ReadGridSize() const;
  HeroLeveling ReadHeroLeveling() const;
  EconomyCatalog ReadEconomy() const;
  int ReadStartingGold() const;
  // Each map's name with the name of its formation.
  std::vector<std::pair<std::string, std::string>> ReadMaps() const;

 private:
  const Value& EntryAt(std::string_view section, int position) const;

  Value root;
};

}  // namespace vorrak
