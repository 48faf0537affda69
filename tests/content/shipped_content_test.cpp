#include "content/cards/card_meta_data.h"
#include "content/catalogs/match_catalogs.h"
#include "content/content_manager.h"
#include "content/stores/data_stores.h"
#include "core/settings_syncer.h"
#include "match/lanes/enemy_wave_spawner.h"
#include "support/backend/test_backend.h"
#include "support/common/test_world.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

class Catalogs : public Component, public MatchCatalogs {};

TEST(ShippedContent, LoadsWithoutAFaultAndEveryIdLeadsSomewhere) {
  TestBackend service;
  TestWorld world({.isServer = true});
  service.Attach(world);
  GameObject& host =
      world.Build("{extends: content/sources, ContentManagerLoader: {dataStorePrefab: content/data_stores}}");
  const Catalogs& catalogs = host.AddComponent<Catalogs>();
  const EnemyWaveSpawner& spawner = host.AddComponent<EnemyWaveSpawner>();
  std::shared_ptr<CardMetaDatas> cards;
  host.GetComponent<ScriptableObjectJSONSyncer>()->FetchByType<CardMetaDatas>(
      {world, [&](const std::shared_ptr<CardMetaDatas>& fetched) { cards = fetched; }});
  ASSERT_TRUE(world.StepUntil([&] { return catalogs.economyCatalog && cards; }));
  EXPECT_FALSE(world.HasLogged("Possible data errors"));

  const DataStores& stores = *DataStores::Instance();
  for (const std::string& id : stores.Units().GetAssetIDList()) {
    EXPECT_TRUE(ContentManager::GetUnitDataByAssetIDFromUpdatedData(id)) << id;
    EXPECT_TRUE(ContentManager::GetUnitPrefabByAssetID(id)) << id;
    const UnitData& unit = *ContentManager::GetUnitDataByAssetID(id);
    EXPECT_EQ(ContentManager::GetGuardianUpgrades(unit).size(), unit.upgrades.size()) << id;
    if (unit.tag == "Hero")
      EXPECT_EQ(std::ssize(ContentManager::LoadJSONStatsForHero(id)), HeroLeveling::kLevels);
  }
  ASSERT_FALSE(spawner.waves.empty());
  for (const EnemyWave& wave : spawner.waves) {
    for (const std::string& id : wave.AssetIds())
      EXPECT_TRUE(ContentManager::GetUnitPrefabByAssetID(id)) << id;
  }
  // Twenty waves are fought, with a boss in every fourth; the wave at the start of the endless ones is only
  // read.
  ASSERT_EQ(spawner.EndlessWaveStart, 21);
  ASSERT_GE(std::ssize(spawner.waves), spawner.EndlessWaveStart);
  for (int wave = 1; wave < spawner.EndlessWaveStart; ++wave) {
    const std::vector<std::string> ids = spawner.waves[wave - 1].AssetIds();
    EXPECT_EQ(std::ranges::any_of(ids, [](const std::string& id) { return Contains(id, "boss"); }),
              wave % 4 == 0)
        << "wave " << wave;
    EXPECT_EQ(spawner.CheckIfBossWave(wave), wave % 4 == 0) << "wave " << wave;
  }
  // The client shows a plasma bonus for a cleared wave, but the server never pays one.
  ASSERT_TRUE(catalogs.waveCatalog);
  for (int wave = 1; wave <= catalogs.waveCatalog->TotalWaves(); ++wave)
    EXPECT_EQ((*catalogs.waveCatalog)[wave].plasmaBonus, 0) << "wave " << wave;
  stores.Cards().SetCardMetaDatas(cards);
  for (const std::string& id : stores.Cards().GetAllCardIDs()) {
    EXPECT_TRUE(stores.Cards().GetCardMetaDataByCardId(id)) << id;
  }
}

}  // namespace
}  // namespace vorrak
