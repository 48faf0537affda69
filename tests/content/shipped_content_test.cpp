/*
 * Loads the real game content on a server world and follows its ids from one table to the next, so
 * a broken reference fails here before a match meets it. The first test checks that units, waves
 * and cards resolve and that the waves follow their boss rhythm. The second compares the content
 * with the shop catalog and the reward settings. Both must step the world first, because the
 * stores and catalogs fill in only as it runs.
 */
#include "content/cards/card_meta_data.h"
#include "content/catalogs/match_catalogs.h"
#include "content/content_manager.h"
#include "content/settings/deck_system_settings.h"
#include "content/settings/rewards_settings.h"
#include "content/stores/data_stores.h"
#include "core/settings_syncer.h"
#include "engine/data/value.h"
#include "engine/files.h"
#include "match/lanes/enemy_wave_spawner.h"
#include "skills/cards/card_group.h"
#include "support/backend/test_backend.h"
#include "support/common/test_world.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

// MatchCatalogs is not added to an object by itself here; joining it with Component lets the host
// carry it.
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
  // An assertion, since the lines below use the stores and the fetched cards without further
  // checks.
  ASSERT_TRUE(world.StepUntil([&] { return catalogs.economyCatalog && cards; }));
  EXPECT_FALSE(world.HasLogged("Possible data errors"));

  const DataStores& stores = *DataStores::Instance();
  for (const std::string& id : stores.Units().GetAssetIDList()) {
    EXPECT_TRUE(ContentManager::GetUnitDataByAssetIDFromUpdatedData(id)) << id;
    EXPECT_TRUE(ContentManager::GetUnitPrefabByAssetID(id)) << id;
    const UnitData& unit = *ContentManager::GetUnitDataByAssetID(id);
    // Holds only if each upgrade the unit lists yields one entry.
    EXPECT_EQ(ContentManager::GetGuardianUpgrades(unit).size(), unit.upgrades.size()) << id;
    // A hero needs one row of statistics for each level.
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
  // Waves count from 1 and the list from 0. With the endless waves starting at 21, the list needs
  // 21 entries, and the last of these, index 20, is the one that is only read.
  ASSERT_GE(std::ssize(spawner.waves), spawner.EndlessWaveStart);
  for (int wave = 1; wave < spawner.EndlessWaveStart; ++wave) {
    const std::vector<std::string> ids = spawner.waves[wave - 1].AssetIds();
    // Two sources must agree on waves 4, 8, 12, 16 and 20: the ids that the wave spawns and the
    // spawner's own rule.
    EXPECT_EQ(std::ranges::any_of(ids, [](const std::string& id) { return Contains(id, "boss"); }),
              wave % 4 == 0)
        << "wave " << wave;
    EXPECT_EQ(spawner.CheckIfBossWave(wave), wave % 4 == 0) << "wave " << wave;
  }
  // The client shows a plasma bonus for a cleared wave, but the server never pays one.
  ASSERT_TRUE(catalogs.waveCatalog);
  // The catalog is indexed by wave number, from 1 up to and including the total.
  for (int wave = 1; wave <= catalogs.waveCatalog->TotalWaves(); ++wave)
    EXPECT_EQ((*catalogs.waveCatalog)[wave].plasmaBonus, 0) << "wave " << wave;
  // The card store has to be given the fetched records before its ids are looked up.
  stores.Cards().SetCardMetaDatas(cards);
  for (const std::string& id : stores.Cards().GetAllCardIDs()) {
    EXPECT_TRUE(stores.Cards().GetCardMetaDataByCardId(id)) << id;
  }
}

// Whatever the game has can be bought, found in a booster or earned, and every reward names an item.
TEST(ShippedContent, EveryHeroSkinGuardianCardAndPortraitCanBeHadAndEveryRewardExists) {
  TestBackend service;
  TestWorld world({.isServer = true});
  service.Attach(world);
  world.Build("{extends: content/sources, ContentManagerLoader: {dataStorePrefab: content/data_stores}}");
  // The instance can still be null in the first steps, so it is tested before its list is read.
  ASSERT_TRUE(world.StepUntil(
      [] { return DataStores::Instance() && !DataStores::Instance()->Units().GetAssetIDList().empty(); }));

  const Value catalog = Value::ParseJson(ReadWholeFile(TestBackend::GameTitle() / "catalog.json").value());
  std::map<std::string, const Value*> items;
  // The map points into the parsed catalog, which therefore has to stay alive and unchanged for
  // the rest of the test.
  for (const Value& item : catalog.At("items").Items()) items[item.At("id").AsString()] = &item;
  const auto isSold = [&](const std::string& id) { return items.contains(id); };
  std::set<std::string> inBoosters;
  // Ids from every drop table go into one set. The weights are not looked at.
  for (const auto& [table, drops] : catalog.At("dropTables").Members()) {
    for (const auto& [id, weight] : drops.At("items").Members()) inBoosters.insert(id);
  }

  const DataStores& stores = *DataStores::Instance();
  for (const std::string& id : stores.Units().GetAssetIDList()) {
    const UnitData& unit = *ContentManager::GetUnitDataByAssetID(id);
    // A guardian that is not an initial unit need not be sold.
    if (unit.tag == "Hero" || (unit.tag == "Guardian" && unit.initialUnit)) EXPECT_PRED1(isSold, id);
    for (const SkinData& skin : unit.skins) {
      // Skins with "base" in their id are exempt from being sold.
      if (!Contains(skin.skinId, "base")) EXPECT_PRED1(isSold, skin.skinId);
    }
  }
  for (const auto& group : stores.Cards().GetSelectableCardGroups()) {
    EXPECT_PRED1(isSold, group->cardID);
    // Being sold is not enough for a selectable card: some drop table must hold it too.
    EXPECT_TRUE(inBoosters.contains(group->cardID)) << group->cardID;
  }
  // The first portrait is everyone's, and the bots wear the seventh.
  for (const auto& file : std::filesystem::directory_iterator(DefaultAssetFolder() / "pictures/portraits")) {
    // The file name without its extension is the portrait's item id.
    const std::string id = file.path().stem().string();
    if (id != "face_portrait_01" && id != "face_portrait_07") EXPECT_PRED1(isSold, id);
  }

  const auto rewards = Assets::Load<RewardsSettings>("settings/rewards");
  // Every reward id is gathered into one list first, so that single rewards, daily and level
  // lists, booster tiers and leaderboard bands pass the same check.
  std::vector<std::string> rewardIds = {rewards->adRewardId, rewards->dailyMultiWinRewardId,
                                        rewards->freeBoosterPackId, rewards->noobieBundleId};
  std::ranges::copy(rewards->dailyLoginRewards, std::back_inserter(rewardIds));
  std::ranges::copy(rewards->xpLevelRewards, std::back_inserter(rewardIds));
  std::ranges::copy(rewards->boosterPackTiersId, std::back_inserter(rewardIds));
  for (const auto& band : rewards->leaderboardRewardGroup) rewardIds.push_back(band.rewardId);
  for (const std::string& id : rewardIds) EXPECT_PRED1(isSold, id);
  // One reward more than maxXpLevels, because the level curve runs one past that number.
  EXPECT_EQ(std::ssize(rewards->xpLevelRewards), rewards->maxXpLevels + 1);
  EXPECT_FALSE(rewards->leaderboardRewardGroup.empty());
  // The reward for several wins in a day has to be a container, not just an item that exists.
  ASSERT_TRUE(items.at(rewards->dailyMultiWinRewardId)->Find("container"));

  // A set, so a card that the bundle holds twice counts once. The starter bundle must supply
  // enough different cards to fill a whole deck.
  std::set<std::string> starterCards;
  for (const Value& id : items.at(rewards->noobieBundleId)->At("bundle").At("items").Items()) {
    if (id.AsString().starts_with("card_")) starterCards.insert(id.AsString());
  }
  EXPECT_GE(std::ssize(starterCards), Assets::Load<DeckSystemSettings>("settings/deck_system")->deckSize);
}

}  // namespace
}  // namespace vorrak
