/*
 * Turns the downloaded documents into the records the game plays with: units, heroes, card power,
 * grid size, levelling, maps and the match catalogs. Reads of the balance document pass through
 * ReadBalance, which turns a missing document or a DataError into a logged false. LoadContent is
 * the centre: it needs both documents and the scene's stores, builds once and marks that in
 * ContentState::isBuilt. The built records outlive the balance document, which ReleaseJSONCache
 * may drop afterwards.
 */
#include "content/content_manager.h"

#include "content/catalogs/match_catalogs.h"
#include "content/content_state.h"
#include "content/stores/card_skill_data_store.h"
#include "content/stores/unit_data_store.h"
#include "core/log.h"
#include "engine/engine.h"
#include "match/lanes/enemy_wave_spawner.h"
#include "skills/cards/card_skill.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

constexpr std::string_view kNoHeroDocument = "No JSON hero stats cache loaded. Load cache before using.";

// Gives false, with an error line, when the document is absent or `read` finds it unusable.
bool ReadBalance(const std::function<void(const BalanceDocument&)>& read) {
  const std::optional<BalanceDocument>& balance = ContentState::Current().balance;
  if (!balance) {
    Log::Error("No JSON stats cache loaded. Load cache before using.");
    return false;
  }
  // Catches DataError alone. Whatever `read` changed before it threw stays changed, so a reader
  // with much to replace should build it aside first.
  try {
    read(*balance);
    return true;
  } catch (const DataError& error) {
    Log::Error("The game's content cannot be used: {}", error.what());
    return false;
  }
}

// Takes away every unit whose upgrades are gone already. What cannot be taken leads into a cycle.
void RejectUpgradeCycles(ContentManager::Units units) {
  // Takes its own copy of the list, since the passes below empty it. Say a upgrades to b and b to
  // c: c goes first, then b, then a. If c also led back to a, no pass could take one of them and
  // the error would name all three. An upgrade id outside the list does not hold a unit back.
  std::set<std::string> left;
  for (const auto& unit : units) left.insert(unit->assetID);
  const auto take = [&](const std::shared_ptr<UnitData>& unit) {
    if (std::ranges::any_of(unit->upgrades, [&](const std::string& id) { return left.contains(id); })) {
      return false;
    }
    left.erase(unit->assetID);
    return true;
  };
  while (std::erase_if(units, take) > 0) continue;
  if (!left.empty()) throw DataError(fmt::format("the upgrades of {} form a cycle", fmt::join(left, ", ")));
}

void BuildUnits(const UnitDataStore& store, ContentState& state) {
  // Both lists are filled aside and moved into the state after the cycle check, so an error before
  // that leaves the earlier records in place. `state.heroes` must be present, which LoadContent
  // checks first.
  ContentManager::Units units;
  std::vector<HeroInfo> heroInfos;
  for (const std::string& id : store.GetAssetIDList()) {
    const bool isHero = state.heroes->IsHero(id);
    std::shared_ptr<UnitData> unit = ContentManager::LoadJSONStatsForUnit(id, isHero);
    // An empty id means that the balance document has no such unit; the store's entry is then
    // passed over.
    if (unit->assetID.empty()) continue;
    const std::shared_ptr<UnitData> packaged = store.GetUnitDataFromResources(id);
    // The tag comes from the packaged definition, as the balance document's readers do not fill
    // it.
    unit->tag = packaged->tag;
    units.push_back(std::move(unit));
    if (isHero) heroInfos.push_back(state.heroes->ReadInfo(id, packaged->heroSkillSet));
  }
  RejectUpgradeCycles(units);
  state.units = std::move(units);
  state.heroInfos = std::move(heroInfos);
  UnitDataStore::BindUnitDowngradeData();
}

}  // namespace

bool ContentManager::LoadContent() {
  ContentState& state = ContentState::Current();
  if (state.isBuilt) return true;
  // The grid size is read first and stays set even when the rest fails. A failure leaves isBuilt
  // false, so the next call tries again.
  state.isBuilt = LoadClientSettingsFromJSON() && ReadBalance([&](const BalanceDocument& balance) {
                    const Handle<UnitDataStore> units = UnitDataStore::Instance();
                    const Handle<CardSkillDataStore> cards = CardSkillDataStore::Instance();
                    if (!state.heroes) throw DataError(std::string(kNoHeroDocument));
                    if (!units || !cards) throw DataError("the scene has no content stores");
                    BuildUnits(*units, state);
                    for (const auto& card : cards->GetSelectableCardSkills()) balance.ReadCardPower(*card);
                  });
  return state.isBuilt;
}

bool ContentManager::RebuildContentTexts() {
  ContentState& state = ContentState::Current();
  if (!state.isBuilt) return false;
  // Otherwise LoadContent would return at once. The balance document must still be at hand: after
  // ReleaseJSONCache the rebuild fails and isBuilt stays false.
  state.isBuilt = false;
  const bool isBuilt = LoadContent();
  // The store hands out the records it was given before.
  if (const Handle<UnitDataStore> units = UnitDataStore::Instance()) units->ForgetCachedUnitData();
  if (const Handle<CardSkillDataStore> cards = CardSkillDataStore::Instance())
    cards->RelocaliseCardMetaDatas();
  return isBuilt;
}

bool ContentManager::LoadClientSettingsFromJSON() {
  return ReadBalance([](const BalanceDocument& balance) { GridSpaceSize() = balance.ReadGridSize(); });
}

bool ContentManager::LoadHeroLevelingValuesFromJSON() {
  // Cleared first, so that a failed read leaves default values and not those of an earlier
  // document.
  Leveling() = {};
  return ReadBalance([](const BalanceDocument& balance) { Leveling() = balance.ReadHeroLeveling(); });
}

bool ContentManager::LoadJsonMapsData() {
  ContentState& state = ContentState::Current();
  if (!state.balance) {
    Log::Error(
        "Tried loading JSON formations but the main JSON stats object has not been loaded.  Not loading "
        "again");
    return false;
  }
  // The maps survive ReleaseJSONCache, so a later load in the same world keeps the list it has.
  if (!state.maps.empty()) {
    Log::Message("Json Level Manager already loaded");
    return true;
  }
  return ReadBalance([&](const BalanceDocument& balance) { state.maps = balance.ReadMaps(); });
}

bool ContentManager::GenerateAndApplyWaveFormationComposition(MatchCatalogs& catalogs) {
  const Handle<EnemyWaveSpawner> spawner = FindComponent<EnemyWaveSpawner>();
  // A scene without a spawner needs no waves: this counts as success and leaves the wave catalog
  // untouched.
  if (!spawner) return true;
  const std::vector<FormationDocument>& formations = ContentState::Current().formations;
  if (formations.empty()) {
    Log::Error("No wave formation has been loaded.");
    return false;
  }
  catalogs.waveCatalog = formations.front().MakeCatalog();
  formations.front().ApplyTo(*spawner);
  return true;
}

bool ContentManager::LoadGoldAndPlasmaValuesFromJson(MatchCatalogs& catalogs) {
  return ReadBalance([&](const BalanceDocument& balance) {
    // An amount already set in the catalogs wins: 500 stays, while 0 is replaced by the document's
    // value.
    if (catalogs.startingPlayerGold < 1) catalogs.startingPlayerGold = balance.ReadStartingGold();
    catalogs.economyCatalog = balance.ReadEconomy();
  });
}

std::shared_ptr<UnitData> ContentManager::LoadJSONStatsForUnit(const std::string& assetID, bool isHero) {
  auto unit = std::make_shared<UnitData>();
  unit->name = assetID;
  // The outcome is not passed on; callers look at the record's id instead.
  ReadBalance([&](const BalanceDocument& balance) { balance.ReadUnit(assetID, isHero, *unit); });
  return unit;
}

std::vector<HeroicUnitUpgradeStats> ContentManager::LoadJSONStatsForHero(std::string_view assetID) {
  if (IsHeroJsonLoaded()) return ContentState::Current().heroes->ReadLevels(assetID);
  Log::Error(kNoHeroDocument);
  return {};
}

bool ContentManager::IsHeroJsonLoaded() {
  return ContentState::Current().heroes.has_value();
}

void ContentManager::ReleaseJSONCache() {
  // The hero document is kept, because LoadJSONStatsForHero reads levels from it on demand.
  ContentState::Current().balance.reset();
  ContentState::Current().formations.clear();
}

Vec2& ContentManager::GridSpaceSize() {
  return ContentState::Current().gridSpaceSize;
}

HeroLeveling& ContentManager::Leveling() {
  return ContentState::Current().leveling;
}

const ContentManager::MapList& ContentManager::Maps() {
  return ContentState::Current().maps;
}

const ContentManager::Units& ContentManager::UpdatedUnitData() {
  return ContentState::Current().units;
}

void ContentManager::AddUpdatedUnitData(std::shared_ptr<UnitData> unit) {
  // A later rebuild replaces the whole list, and units added this way go with it.
  ContentState::Current().units.push_back(std::move(unit));
}

}  // namespace vorrak
