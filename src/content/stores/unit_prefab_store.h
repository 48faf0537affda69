#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class AssetLoader;
class UnitInfo;
enum class UnitFaction;

// Unit templates by id: guardians first, then void units, then rift units. Each is given as the UnitInfo
// of its inert original; `Instantiate(unit->Host())` makes a live one.
class UnitPrefabStore : public Component {
 public:
  static void Describe(Type<UnitPrefabStore>& type);
  static Handle<UnitPrefabStore> Instance();

  Handle<UnitInfo> GetUnitByAssetID(std::string_view unitId) const;
  std::vector<Handle<UnitInfo>> GetAllUnits() const;
  std::vector<Handle<UnitInfo>> GetUnitsByFaction(UnitFaction faction) const;
  std::vector<std::string> GetAllUnitIds() const;

 private:
  std::vector<Handle<AssetLoader>> Loaders() const;

  Handle<AssetLoader> guardianAssetLoader;
  Handle<AssetLoader> voidAssetLoader;
  Handle<AssetLoader> riftAssetLoader;
};

}  // namespace vorrak
