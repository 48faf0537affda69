/*
 * Finds unit templates across up to three asset loaders and hands out the UnitInfo on their
 * prototypes. Every query starts from Loaders, which fixes the search order and leaves out loaders
 * that are not set. Nothing is cached here, so each call asks the loaders again.
 */
#include "content/stores/unit_prefab_store.h"

#include "content/stores/asset_loader.h"
#include "core/component_helpers.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Null both for an empty template and for a prototype without a UnitInfo.
Handle<UnitInfo> UnitOf(const Template& original) {
  return original ? original.Prototype().GetComponent<UnitInfo>() : nullptr;
}

}  // namespace

VORRAK_TYPE(UnitPrefabStore);

void UnitPrefabStore::Describe(Type<UnitPrefabStore>& type) {
  type.Field("guardianAssetLoader", &UnitPrefabStore::guardianAssetLoader)
      .Field("voidAssetLoader", &UnitPrefabStore::voidAssetLoader)
      .Field("riftAssetLoader", &UnitPrefabStore::riftAssetLoader);
}

Handle<UnitPrefabStore> UnitPrefabStore::Instance() {
  return FindInstance<UnitPrefabStore>();
}

Handle<UnitInfo> UnitPrefabStore::GetUnitByAssetID(std::string_view unitId) const {
  for (const Handle<AssetLoader>& loader : Loaders()) {
    // A template without a UnitInfo does not end the search; the next loader may still have a unit
    // under the same id.
    if (const Handle<UnitInfo> unit = UnitOf(loader->GetTemplateById(unitId))) return unit;
  }
  return nullptr;
}

std::vector<Handle<UnitInfo>> UnitPrefabStore::GetAllUnits() const {
  std::vector<Handle<UnitInfo>> units;
  for (const Handle<AssetLoader>& loader : Loaders()) {
    for (const std::string& id : loader->GetAllAssetIds())
      units.push_back(UnitOf(loader->GetTemplateById(id)));
  }
  // GetUnitsByFaction dereferences every entry, so the nulls have to go here.
  std::erase(units, nullptr);
  return units;
}

std::vector<Handle<UnitInfo>> UnitPrefabStore::GetUnitsByFaction(UnitFaction faction) const {
  std::vector<Handle<UnitInfo>> units = GetAllUnits();
  std::erase_if(units, [&](const Handle<UnitInfo>& unit) { return unit->faction != faction; });
  return units;
}

// Lists ids without opening the templates, so it can hold more entries than GetAllUnits, which
// drops those without a UnitInfo.
std::vector<std::string> UnitPrefabStore::GetAllUnitIds() const {
  std::vector<std::string> ids;
  for (const Handle<AssetLoader>& loader : Loaders()) {
    std::ranges::copy(loader->GetAllAssetIds(), std::back_inserter(ids));
  }
  return ids;
}

std::vector<Handle<AssetLoader>> UnitPrefabStore::Loaders() const {
  std::vector loaders{guardianAssetLoader, voidAssetLoader, riftAssetLoader};
  std::erase(loaders, nullptr);
  return loaders;
}

}  // namespace vorrak
