#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/heroes/hero_stats.h"
#include "engine/event.h"
#include "engine/math.h"

namespace vorrak {

class MatchCatalogs;
class UnitData;
class UnitInfo;
struct HeroInfo;

// Downloads the balance, hero and formation documents, builds the game's records from them and answers
// questions about units. A step that gives false has logged why, and no game may start on its result.
class ContentManager {
 public:
  using Units = std::vector<std::shared_ptr<UnitData>>;
  // Each map's name with the name of its formation.
  using MapList = std::vector<std::pair<std::string, std::string>>;
  static constexpr int kBalanceAttempts = 3;

  // All that a client needs: both downloads, LoadContent and the hero levelling. It may be run again.
  static Task LoadClientContent(Callback<bool> result);
  // What LoadClientContent does once both documents are present. False when they cannot be used, which
  // forgets them so that the next download fetches them again.
  static bool BuildClientContent();
  // All that a match server needs, ending with `catalogs` filled in.
  static Task LoadServerContent(Handle<MatchCatalogs> catalogs, Callback<bool> result);

  // The downloads. A balance or hero document that is present is not asked for again.
  static Task LoadJSONCache(Callback<bool> result = {}, int attempts = kBalanceAttempts);
  static Task LoadJSONHeroCache(Callback<bool> result = {});
  static Task LoadJSONWaveFormationCache(std::string formationName);
  static bool IsHeroJsonLoaded();
  // In an editor run, takes each document from the cache in the data folder before trying the network.
  static void SetForceLoadCache(bool force);
  // Forgets the balance and formation documents; what was built from them stays.
  static void ReleaseJSONCache();

  // Builds the unit and hero records, the card power and the grid size, once. It needs the stores.
  static bool LoadContent();
  // Builds the unit and hero records again from the documents at hand, so that their names and skill texts
  // read in the language chosen since, and the card metadata with them. Nothing when they were never built.
  static bool RebuildContentTexts();
  static bool LoadClientSettingsFromJSON();
  static bool LoadHeroLevelingValuesFromJSON();
  static bool LoadJsonMapsData();
  // From the first formation that arrived, into `catalogs` and the scene's EnemyWaveSpawner.
  static bool GenerateAndApplyWaveFormationComposition(MatchCatalogs& catalogs);
  static bool LoadGoldAndPlasmaValuesFromJson(MatchCatalogs& catalogs);

  // A fresh record from the balance document. Its id is empty when the document lacks the unit.
  static std::shared_ptr<UnitData> LoadJSONStatsForUnit(const std::string& assetID, bool isHero);
  // One row for each level, in order; none when the hero cannot be read.
  static std::vector<HeroicUnitUpgradeStats> LoadJSONStatsForHero(std::string_view assetID);

  // The construction grid's columns and rows.
  static Vec2& GridSpaceSize();
  static HeroLeveling& Leveling();
  static const MapList& Maps();
  // The records built from the balance document, as opposed to the packaged ones.
  static const Units& UpdatedUnitData();
  // Adds one to those records, as a developer's room does for the units placed in it.
  static void AddUpdatedUnitData(std::shared_ptr<UnitData> unit);

  // These give nothing for an unknown id.
  static std::shared_ptr<UnitData> GetUnitDataByAssetID(std::string_view assetID);
  static std::shared_ptr<UnitData> GetUnitDataByName(std::string_view name);
  static std::shared_ptr<UnitData> GetUnitDataByAssetIDFromUpdatedData(std::string_view assetID);
  static Handle<UnitInfo> GetUnitPrefabByAssetID(std::string_view assetID);
  static const HeroInfo* GetHeroInfo(std::string_view id);

  // The line that always takes the first upgrade. A link to an unknown id ends it with a null entry.
  static Units GetUnitDataUpgrades(std::shared_ptr<UnitData> unit, bool includeBase);
  // The direct upgrades.
  static Units GetGuardianUpgrades(const UnitData& guardian);
  // Every unit above this one, breadth first.
  static Units GetAllGuardianUpgrades(const UnitData& unit);
  // A guardian's cost with that of the tiers below it. These two throw DataError for an unknown id.
  static int GetTotalGuardianGoldCostCountingUpgrades(std::string_view assetID);
  static int GetGuardianGoldCost(std::string_view assetID);
  static int GetTotalGuardianGoldCostCountingUpgrades(const UnitData& guardian);
};

}  // namespace vorrak
