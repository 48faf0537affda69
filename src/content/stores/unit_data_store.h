#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class AssetLoader;
class UnitData;
struct HeroInfo;
struct SkinData;

// Unit definitions by id: the downloaded numbers completed from the packaged definition, or the packaged
// one alone. Records are shared. Found ones are kept, so ask nothing until the content has loaded.
class UnitDataStore : public Component {
 public:
  static void Describe(Type<UnitDataStore>& type);
  static Handle<UnitDataStore> Instance();

  std::shared_ptr<UnitData> GetUnitDataByAssetID(std::string_view unitId);
  // The packaged definition.
  std::shared_ptr<UnitData> GetUnitDataFromResources(std::string_view assetID) const;
  // These two search the downloaded records only.
  std::shared_ptr<UnitData> GetUnitDataByName(std::string_view unitName) const;
  std::vector<std::shared_ptr<UnitData>> GetUnitByTag(std::string_view tag) const;
  // The ids of all packaged definitions.
  std::vector<std::string> GetAssetIDList() const;
  const HeroInfo* GetHeroInfo(std::string_view id) const;

  Sprite GetSpriteByAssetID(std::string_view assetID);
  Sprite GetSecondarySpriteByAssetID(std::string_view assetID);

  std::shared_ptr<UnitData> GetUnitDatabySkinPrefabId(std::string_view id);
  std::vector<std::string> GetSkinIdsForUnit(std::string_view assetID);
  std::vector<std::string> GetAllSkinIds();
  std::vector<std::shared_ptr<UnitData>> GetAllUnitDatasForSkin(std::string_view skinID);
  std::vector<SkinData> GetAllSkinDatasForSkin(std::string_view skinID);
  const SkinData* GetSkinDataForUnit(std::string_view assetID, std::string_view skinID);
  // The picture that a skin names, from the first unit that has it; none when no unit has it.
  Sprite GetSkinSprite(std::string_view skinID);
  // The lowest tier that has the skin.
  std::shared_ptr<UnitData> GetBaseUnitForSkin(std::string_view skinID);

  // Points every downloaded record at the one that upgrades into it.
  static void BindUnitDowngradeData();
  // Forgets the records handed out so far, so that values downloaded since take their place.
  void ForgetCachedUnitData() { cachedUnitData.clear(); }

 private:
  std::shared_ptr<UnitData> AddResourcesDataToUpdatedUnitData(std::shared_ptr<UnitData> record) const;
  std::vector<std::shared_ptr<UnitData>> AllUnits();

  Handle<AssetLoader> unitDataLoader;
  Handle<AssetLoader> unitDataImageLoader;
  Handle<AssetLoader> secondaryImageLoader;
  std::map<std::string, std::shared_ptr<UnitData>, std::less<>> cachedUnitData;
};

}  // namespace vorrak
