#pragma once

#include "content/stores/asset_loader.h"
#include "content/stores/card_skill_data_store.h"
#include "content/stores/unit_data_store.h"
#include "content/stores/unit_prefab_store.h"

namespace vorrak {

// Picks the badge that goes with an account level.
class PlayerBadgeLoader : public Component {
 public:
  static void Describe(Type<PlayerBadgeLoader>& type);

  // The first picture with "01" in its name below level 5, "02" below 10, and so on up to "05".
  Sprite GetBadgeForLevel(int level) const;

 private:
  Handle<AssetLoader> loader;
};

// The content stores of one object and the picture indexes, in one place: `assets/content/data_stores`.
class DataStores : public Component {
 public:
  static void Describe(Type<DataStores>& type);
  static Handle<DataStores> Instance();

  UnitDataStore& Units() const { return *GetComponent<UnitDataStore>(); }
  UnitPrefabStore& UnitPrefabs() const { return *GetComponent<UnitPrefabStore>(); }
  CardSkillDataStore& Cards() const { return *GetComponent<CardSkillDataStore>(); }
  PlayerBadgeLoader& Badges() const { return *GetComponent<PlayerBadgeLoader>(); }

  // Rebuilds every index in the scene.
  static void LoadAllAssets();

  Handle<AssetLoader> PortraitLoader;
  Handle<AssetLoader> BoosterPackIconLoader;
  Handle<AssetLoader> SkillImageLoader;
  Handle<AssetLoader> CurrencyIconLoader;
  Handle<AssetLoader> CurrencySaleIconLoader;
};

}  // namespace vorrak
