/*
 * Answers lookups about units and heroes and walks the upgrade tree. Lookups by id or name go to
 * the scene's stores and give nothing when the store is absent, while the lookups in the built
 * records and hero infos read ContentState. The walks up follow `upgrades` through the store; the
 * cost total walks down `downgrade` through the built records.
 */
#include "content/content_manager.h"
#include "content/content_state.h"
#include "content/stores/unit_data_store.h"
#include "content/stores/unit_prefab_store.h"
#include "units/unit_data.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

const UnitData& RequireUnit(std::string_view assetID) {
  const std::shared_ptr<UnitData> unit = ContentManager::GetUnitDataByAssetID(assetID);
  if (!unit) throw DataError(fmt::format("There is no unit \"{}\"", assetID));
  // The local pointer ends here, so the reference is meant for use at once and not for keeping.
  return *unit;
}

}  // namespace

std::shared_ptr<UnitData> ContentManager::GetUnitDataByAssetID(std::string_view assetID) {
  const Handle<UnitDataStore> store = UnitDataStore::Instance();
  return store ? store->GetUnitDataByAssetID(assetID) : nullptr;
}

std::shared_ptr<UnitData> ContentManager::GetUnitDataByName(std::string_view name) {
  const Handle<UnitDataStore> store = UnitDataStore::Instance();
  return store ? store->GetUnitDataByName(name) : nullptr;
}

std::shared_ptr<UnitData> ContentManager::GetUnitDataByAssetIDFromUpdatedData(std::string_view assetID) {
  const auto found = std::ranges::find(UpdatedUnitData(), assetID, &UnitData::assetID);
  return found == UpdatedUnitData().end() ? nullptr : *found;
}

Handle<UnitInfo> ContentManager::GetUnitPrefabByAssetID(std::string_view assetID) {
  const Handle<UnitPrefabStore> store = UnitPrefabStore::Instance();
  if (!store) return {};
  return store->GetUnitByAssetID(assetID);
}

const HeroInfo* ContentManager::GetHeroInfo(std::string_view id) {
  const std::vector<HeroInfo>& infos = ContentState::Current().heroInfos;
  const auto found = std::ranges::find(infos, id, &HeroInfo::ID);
  // Points into the state's list, which a rebuild replaces; do not keep it across
  // RebuildContentTexts.
  return found == infos.end() ? nullptr : &*found;
}

// Packaged definitions are not checked for cycles as downloaded ones are, so both walks stop at a repeat.
ContentManager::Units ContentManager::GetUnitDataUpgrades(std::shared_ptr<UnitData> unit, bool includeBase) {
  Units line{std::move(unit)};
  while (line.back() && !line.back()->upgrades.empty()) {
    std::shared_ptr<UnitData> next = GetUnitDataByAssetID(line.back()->upgrades.front());
    // Repeats are found by comparing pointers. With a leading to b and b back to a, the line is a,
    // b. An unknown id gives null, which is added and then ends the loop.
    if (std::ranges::count(line, next) > 0) break;
    line.push_back(std::move(next));
  }
  if (!includeBase) line.erase(line.begin());
  return line;
}

ContentManager::Units ContentManager::GetGuardianUpgrades(const UnitData& guardian) {
  Units upgrades;
  for (const std::string& id : guardian.upgrades) {
    // Unknown ids are left out here, so these lists hold no null entries.
    if (auto upgrade = GetUnitDataByAssetID(id)) upgrades.push_back(std::move(upgrade));
  }
  return upgrades;
}

ContentManager::Units ContentManager::GetAllGuardianUpgrades(const UnitData& unit) {
  Units found;
  const auto addUpgradesOf = [&](const UnitData& guardian) {
    for (const std::shared_ptr<UnitData>& upgrade : GetGuardianUpgrades(guardian)) {
      if (upgrade.get() != &unit && std::ranges::count(found, upgrade) == 0) found.push_back(upgrade);
    }
  };
  addUpgradesOf(unit);
  // `found` is both the result and the queue. It grows during the loop, so it is walked by index;
  // iterators would not survive the growth. If a leads to b and c, and both lead to d, the result
  // is b, c, d, with d listed once.
  for (std::size_t next = 0; next < found.size(); ++next) addUpgradesOf(*found[next]);
  return found;
}

int ContentManager::GetTotalGuardianGoldCostCountingUpgrades(std::string_view assetID) {
  // By way of the template, whose id may be a skin's.
  const Handle<UnitInfo> original = GetUnitPrefabByAssetID(assetID);
  return GetTotalGuardianGoldCostCountingUpgrades(original ? original->Data() : RequireUnit(assetID));
}

int ContentManager::GetTotalGuardianGoldCostCountingUpgrades(const UnitData& guardian) {
  // The recursion ends where `downgrade` names no built record. A unit costing 100 above tiers of
  // 50 and 25 gives 175; before any records are built, the total is the unit's own cost.
  const std::shared_ptr<UnitData> below = GetUnitDataByAssetIDFromUpdatedData(guardian.downgrade);
  return guardian.goldCost + (below ? GetTotalGuardianGoldCostCountingUpgrades(*below) : 0);
}

int ContentManager::GetGuardianGoldCost(std::string_view assetID) {
  return RequireUnit(assetID).goldCost;
}

}  // namespace vorrak
