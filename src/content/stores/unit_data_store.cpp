/*
 * Serves unit records that merge two sources: downloaded records supply the numbers, packaged ones
 * the pictures, skills and skins. GetUnitDataByAssetID does the merge and caches what it finds,
 * and the picture and skin lookups build on it. Searches by skin walk AllUnits, which follows the
 * packaged id list, so a unit that exists only as a download is not found that way.
 * BindUnitDowngradeData works on the downloaded records alone and leaves the cache untouched.
 */
#include "content/stores/unit_data_store.h"

#include "content/content_manager.h"
#include "content/stores/asset_loader.h"
#include "core/component_helpers.h"
#include "units/unit_data.h"

namespace vorrak {

using UnitPointer = std::shared_ptr<UnitData>;

VORRAK_TYPE(UnitDataStore);

void UnitDataStore::Describe(Type<UnitDataStore>& type) {
  type.Field("unitDataLoader", &UnitDataStore::unitDataLoader)
      .Field("unitDataImageLoader", &UnitDataStore::unitDataImageLoader)
      .Field("secondaryImageLoader", &UnitDataStore::secondaryImageLoader);
}

Handle<UnitDataStore> UnitDataStore::Instance() {
  return FindInstance<UnitDataStore>();
}

UnitPointer UnitDataStore::GetUnitDataByAssetID(std::string_view unitId) {
  // A cached record wins over newer downloads until ForgetCachedUnitData is called.
  if (const auto cached = cachedUnitData.find(unitId); cached != cachedUnitData.end()) return cached->second;
  const UnitPointer downloaded = ContentManager::GetUnitDataByAssetIDFromUpdatedData(unitId);
  UnitPointer unit =
      downloaded ? AddResourcesDataToUpdatedUnitData(downloaded) : GetUnitDataFromResources(unitId);
  // A miss is not kept: ids also come from the network, and there is no end to the wrong ones.
  if (unit) cachedUnitData.emplace(unitId, unit);
  return unit;
}

UnitPointer UnitDataStore::GetUnitDataFromResources(std::string_view assetID) const {
  return unitDataLoader->GetAssetById<UnitData>(assetID);
}

UnitPointer UnitDataStore::GetUnitDataByName(std::string_view unitName) const {
  // Takes the first downloaded record with that name and completes it before returning. The result
  // bypasses the cache, so the packaged fields are copied in again on each call.
  const auto& units = ContentManager::UpdatedUnitData();
  const auto found = std::ranges::find(units, unitName, &UnitData::unitName);
  return found == units.end() ? nullptr : AddResourcesDataToUpdatedUnitData(*found);
}

std::vector<UnitPointer> UnitDataStore::GetUnitByTag(std::string_view tag) const {
  std::vector<UnitPointer> tagged;
  for (const UnitPointer& unit : ContentManager::UpdatedUnitData()) {
    if (unit->tag == tag) tagged.push_back(AddResourcesDataToUpdatedUnitData(unit));
  }
  return tagged;
}

std::vector<std::string> UnitDataStore::GetAssetIDList() const {
  return unitDataLoader->GetAllAssetIds();
}

const HeroInfo* UnitDataStore::GetHeroInfo(std::string_view id) const {
  return ContentManager::GetHeroInfo(id);
}

Sprite UnitDataStore::GetSpriteByAssetID(std::string_view assetID) {
  const UnitPointer unit = GetUnitDataByAssetID(assetID);
  // An unknown unit and an unset image loader both end in an empty sprite, so callers need no
  // separate check.
  return unit && unitDataImageLoader ? unitDataImageLoader->GetSpriteById(unit->spriteName) : Sprite{};
}

Sprite UnitDataStore::GetSecondarySpriteByAssetID(std::string_view assetID) {
  const UnitPointer unit = GetUnitDataByAssetID(assetID);
  return unit && secondaryImageLoader ? secondaryImageLoader->GetSpriteById(unit->splashImageName) : Sprite{};
}

UnitPointer UnitDataStore::GetUnitDatabySkinPrefabId(std::string_view id) {
  for (const UnitPointer& unit : AllUnits()) {
    if (std::ranges::count(unit->skins, id, &SkinData::prefabID) > 0) return unit;
  }
  return nullptr;
}

std::vector<std::string> UnitDataStore::GetSkinIdsForUnit(std::string_view assetID) {
  std::vector<std::string> ids;
  if (const UnitPointer unit = GetUnitDataByAssetID(assetID)) {
    for (const SkinData& skin : unit->skins) ids.push_back(skin.skinId);
  }
  std::erase(ids, "");
  return ids;
}

// A skin that several units share appears once for each of them; repeats are not removed.
std::vector<std::string> UnitDataStore::GetAllSkinIds() {
  std::vector<std::string> ids;
  for (const std::string& unit : GetAssetIDList()) {
    std::ranges::copy(GetSkinIdsForUnit(unit), std::back_inserter(ids));
  }
  return ids;
}

std::vector<UnitPointer> UnitDataStore::GetAllUnitDatasForSkin(std::string_view skinID) {
  std::vector<UnitPointer> units = AllUnits();
  std::erase_if(units, [&](const UnitPointer& unit) { return !unit->HasSkin(skinID); });
  return units;
}

std::vector<SkinData> UnitDataStore::GetAllSkinDatasForSkin(std::string_view skinID) {
  std::vector<SkinData> skins;
  for (const UnitPointer& unit : GetAllUnitDatasForSkin(skinID)) {
    // The search result is used without a test for the end, because GetAllUnitDatasForSkin has
    // kept only units whose HasSkin accepted the id. HasSkin must therefore go on agreeing with a
    // match on skinId.
    skins.push_back(*std::ranges::find(unit->skins, skinID, &SkinData::skinId));
  }
  return skins;
}

// The pointer leads into the skins of the unit's record. It lasts only while that record lives and
// its skins are not assigned anew, which AddResourcesDataToUpdatedUnitData does.
const SkinData* UnitDataStore::GetSkinDataForUnit(std::string_view assetID, std::string_view skinID) {
  const UnitPointer unit = GetUnitDataByAssetID(assetID);
  if (!unit) return nullptr;
  const auto skin = std::ranges::find(unit->skins, skinID, &SkinData::skinId);
  return skin == unit->skins.end() ? nullptr : &*skin;
}

Sprite UnitDataStore::GetSkinSprite(std::string_view skinID) {
  const std::vector<SkinData> skins = GetAllSkinDatasForSkin(skinID);
  // The emptiness test must come first, since front() on an empty vector is undefined. Only the
  // first unit's entry counts: if it names no picture, later units are not tried.
  if (skins.empty() || skins.front().spriteID.empty() || !unitDataImageLoader) return {};
  return unitDataImageLoader->GetSpriteById(skins.front().spriteID);
}

UnitPointer UnitDataStore::GetBaseUnitForSkin(std::string_view skinID) {
  const std::vector<UnitPointer> units = GetAllUnitDatasForSkin(skinID);
  // With equal tiers min_element keeps the first, so the packaged id order decides. Without the
  // emptiness test the end iterator would be dereferenced.
  return units.empty() ? nullptr : *std::ranges::min_element(units, {}, &UnitData::tier);
}

// Upgrades are stored only in the forward direction, so this derives the way back: if A lists B
// among its upgrades, B's downgrade becomes A's id. When several records list B, the first one
// wins. Each record is compared against the whole list, so the cost grows with the square of its
// length. The links reflect the records present at the time of the call.
void UnitDataStore::BindUnitDowngradeData() {
  const auto& units = ContentManager::UpdatedUnitData();
  for (const UnitPointer& unit : units) {
    const auto below = std::ranges::find_if(units, [&](const UnitPointer& other) {
      return std::ranges::count(other->upgrades, unit->assetID) > 0;
    });
    unit->downgrade = below == units.end() ? "" : (*below)->assetID;
  }
}

// Changes the record in place and returns the same pointer, so all its holders see the packaged
// fields. Fields not assigned here keep their downloaded values; a new field that exists only in
// the package has to be added to this list. A record without a packaged counterpart comes back as
// it was.
UnitPointer UnitDataStore::AddResourcesDataToUpdatedUnitData(UnitPointer record) const {
  const UnitPointer packaged = GetUnitDataFromResources(record->assetID);
  if (!packaged) return record;
  record->spriteName = packaged->spriteName;
  record->splashImageName = packaged->splashImageName;
  record->skillData = packaged->skillData;
  record->skins = packaged->skins;
  record->heroSkillSet = packaged->heroSkillSet;
  record->roleSprite = packaged->roleSprite;
  record->availability = packaged->availability;
  return record;
}

// Goes through GetUnitDataByAssetID for each id, so the first call also fills the cache with the
// packaged units it finds.
std::vector<UnitPointer> UnitDataStore::AllUnits() {
  std::vector<UnitPointer> units;
  for (const std::string& id : GetAssetIDList()) units.push_back(GetUnitDataByAssetID(id));
  return units;
}

}  // namespace vorrak
