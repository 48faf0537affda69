/*
 * Picks account badges by level and gives access to the shared picture loaders, whose assets
 * LoadAllAssets has every AssetLoader it finds load.
 */
#include "content/stores/data_stores.h"

#include "core/component_helpers.h"
#include "engine/text.h"

namespace vorrak {
namespace {

constexpr int kLevelsPerBadge = 5;
constexpr int kBadges = 5;

}  // namespace

VORRAK_TYPE(PlayerBadgeLoader);
VORRAK_TYPE(DataStores);

void PlayerBadgeLoader::Describe(Type<PlayerBadgeLoader>& type) {
  type.Field("loader", &PlayerBadgeLoader::loader);
}

Sprite PlayerBadgeLoader::GetBadgeForLevel(int level) const {
  // Integer division makes the steps: level 4 gives 0 + 1, so "01", and level 12 gives 2 + 1, so
  // "03". The clamp keeps negative levels at "01" and everything from level 20 up at "05".
  const std::string pattern = fmt::format("{:02}", std::clamp(level / kLevelsPerBadge + 1, 1, kBadges));
  for (const std::string& id : loader->GetAllAssetIds()) {
    // The digits may stand anywhere in the id, so badge ids must not contain another badge's two
    // digits.
    if (Contains(id, pattern)) return loader->GetSpriteById(id);
  }
  return {};
}

void DataStores::Describe(Type<DataStores>& type) {
  type.Field("PortraitLoader", &DataStores::PortraitLoader)
      .Field("BoosterPackIconLoader", &DataStores::BoosterPackIconLoader)
      .Field("SkillImageLoader", &DataStores::SkillImageLoader)
      .Field("CurrencyIconLoader", &DataStores::CurrencyIconLoader)
      .Field("CurrencySaleIconLoader", &DataStores::CurrencySaleIconLoader);
}

Handle<DataStores> DataStores::Instance() {
  return FindInstance<DataStores>();
}

void DataStores::LoadAllAssets() {
  for (const Handle<AssetLoader>& loader : FindComponents<AssetLoader>()) loader->LoadAssets();
}

}  // namespace vorrak
