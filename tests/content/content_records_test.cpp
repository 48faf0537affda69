/*
 * Checks what the loaded documents become once they are merged with the packaged records: units,
 * skills, upgrade lines, heroes and cards. Most tests edit the fixture's documents if they need
 * to, call Load and then read the result through ContentManager and the data stores. An edit has
 * to come before Load, since that is when the documents are served. The last two tests load
 * nothing and provide assets of their own for the indexes to find.
 */
#include "content/content_fixture.h"
#include "content/content_manager.h"
#include "content/heroes/hero_info.h"
#include "content/stores/data_stores.h"
#include "skills/cards/card_group.h"
#include "skills/cards/card_skill.h"
#include "units/unit_data.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ContentRecords = ContentFixture;

// The id must be a known one, because an unknown id gives null and this does not check. The
// reference is only good while the loaded content keeps the unit.
const UnitData& Unit(std::string_view id) {
  return *ContentManager::GetUnitDataByAssetID(id);
}

std::vector<std::string> Ids(const ContentManager::Units& units) {
  std::vector<std::string> ids;
  // An upgrade line can hold a null entry, so it gets a visible name here instead of being
  // dereferenced.
  for (const auto& unit : units) ids.push_back(unit ? unit->assetID : "<none>");
  return ids;
}

TEST_F(ContentRecords, DownloadedNumbersReplaceThePackagedOnes) {
  // The sprite is later found under this path without its leading "pictures/".
  Assets::Provide("pictures/fixture/bow", "<svg/>", ".svg");
  ASSERT_TRUE(Load());

  const UnitData& archer = Unit("archer_1");
  EXPECT_EQ(archer.maxHP, 120.5f);
  // A number that is missing, of the wrong kind or too large for its field becomes 0, and the rest
  // of the unit is still read.
  EXPECT_EQ(archer.movementSpeed, 0) << "missing";
  EXPECT_EQ(archer.defense, 0) << "no number";
  EXPECT_EQ(archer.incomeGranted, 0) << "beyond 16 bits";
  EXPECT_TRUE(archer.initialUnit);
  EXPECT_FALSE(Unit("archer_2").initialUnit);
  EXPECT_EQ(archer.defenseType, ElementType::Magical);
  EXPECT_EQ(Unit("archer_3").defenseType, ElementType::Undefined);
  EXPECT_EQ(UnitDataStore::Instance()->GetSpriteByAssetID("archer_1").name, "fixture/bow");
  EXPECT_THAT(Ids(UnitDataStore::Instance()->GetUnitByTag("Guardian")), ElementsAre("archer_1"));

  EXPECT_FALSE(Unit("wisp").perWavePowerStatData);
  // The two per-wave tables are optional independently of each other: wisp has one for health and
  // none for power.
  EXPECT_EQ(Unit("wisp").perWaveHPStatData.value().GetPowerForWave(3), 130);
  // A unit that the document leaves out keeps its packaged numbers instead of being reset to zero.
  EXPECT_EQ(Unit("statue").maxHP, 77) << "packaged only";
  EXPECT_FALSE(ContentManager::GetUnitDataByAssetID("nobody"));

  EXPECT_EQ(ContentManager::GridSpaceSize(), Vec2(7, 4));
  EXPECT_EQ(ContentManager::Leveling().goldAmountsToLevel[9], 900);
  EXPECT_EQ(ContentManager::Leveling().deathBountiesPerLevel[0], 50);
}

TEST_F(ContentRecords, SkillTextsTakeTheirShiftedTerms) {
  ASSERT_TRUE(Load());
  // Heroes and guardians take their terms from different tables, so the prefix depends on the kind
  // of unit.
  EXPECT_EQ(Unit("knight").unitName, "HeroInfo/knight_name");
  EXPECT_EQ(Unit("archer_1").unitName, "GuardianInfo/archer_1_name");

  const std::vector<GuardianSkillData>& skills = Unit("archer_1").guardianSkillMetaData;
  // The description takes the letter a, which shifts the attributes: the one at index 1 gets c and
  // not b. At index 3 the terms have moved on from desc to info and the letters have started
  // again, giving info1b. The skill numbers count from 1, although the vector counts from 0.
  EXPECT_EQ(skills.at(0).description, "GuardianInfo/archer_1_skill1name_desc1a");
  const GuardianSkillAttribute& damage = skills.at(0).guardianSkillAttributes.at(1);
  EXPECT_EQ(std::tie(damage.type, damage.displayName, damage.value),
            std::tuple(AttributeType::Damage, "GuardianInfo/archer_1_skill1name_desc1c", "12"));
  EXPECT_EQ(skills.at(1).guardianSkillAttributes.at(3).displayName,
            "GuardianInfo/archer_1_skill2name_info1b");
}

TEST_F(ContentRecords, AFaultInOneRecordKeepsWhatWasReadOfIt) {
  // A plain number is not what the reader accepts for this field, so reading the unit breaks off
  // here. Health was read before that and stays; the upgrades were not reached and remain empty.
  At(balance, "Units/archer_1/unitcost") = 100;
  // Here only the one value is lost: the bounty at index 3 becomes 0 and the load still succeeds.
  At(balance, "HeroLeveling/3").Erase("deathbounty");
  ASSERT_TRUE(Load());
  EXPECT_TRUE(world.TakeError("Error in unit stat reading from JSON for unit archer_1"));
  EXPECT_TRUE(world.TakeError("ParseJsonAs Error deathbounty"));
  EXPECT_EQ(Unit("archer_1").maxHP, 120.5f);
  EXPECT_THAT(Unit("archer_1").upgrades, IsEmpty());
  EXPECT_EQ(ContentManager::Leveling().deathBountiesPerLevel[3], 0);
}

TEST_F(ContentRecords, UpgradeLinesCanBeWalkedBothWays) {
  ASSERT_TRUE(Load());
  const auto line = [](std::string_view id, bool includeBase) {
    return Ids(ContentManager::GetUnitDataUpgrades(ContentManager::GetUnitDataByAssetID(id), includeBase));
  };
  // The walk follows a single line, so the branch archer_2b is left out. GetAllGuardianUpgrades
  // below collects the branches as well.
  EXPECT_THAT(line("archer_1", false), ElementsAre("archer_2", "archer_3"));
  // With the base included the line starts with the unit itself. It then ends in a null entry,
  // which callers must be ready for.
  EXPECT_THAT(line("archer_2b", true), ElementsAre("archer_2b", "<none>"));
  EXPECT_THAT(Ids(ContentManager::GetAllGuardianUpgrades(Unit("archer_1"))),
              ElementsAre("archer_2", "archer_2b", "archer_3"));
  EXPECT_EQ(Unit("archer_1").downgrade, "");
  EXPECT_EQ(ContentManager::GetTotalGuardianGoldCostCountingUpgrades("archer_3"), 450);
  // Asking for the price of an unknown unit throws, whereas looking the unit up only gives null.
  EXPECT_THROW(ContentManager::GetGuardianGoldCost("nobody"), DataError);
}

TEST_F(ContentRecords, SkinsLeadBackToTheirUnits) {
  ASSERT_TRUE(Load());
  UnitDataStore& store = *UnitDataStore::Instance();
  // The plain skin id leads to the first unit of the line, while the prefab id with its number
  // leads to the unit of that step, so gilded gives archer_1 and gilded_2 gives archer_2.
  EXPECT_EQ(store.GetBaseUnitForSkin("gilded")->assetID, "archer_1");
  EXPECT_FALSE(store.GetBaseUnitForSkin("plaid"));
  EXPECT_EQ(store.GetUnitDatabySkinPrefabId("gilded_2")->assetID, "archer_2");
  // Ids are listed once for each unit that has them and are not reduced to distinct ones, so
  // gilded appears twice.
  EXPECT_THAT(store.GetAllSkinIds(), ElementsAre("gilded", "gilded", "royal"));
}

TEST_F(ContentRecords, HeroesGetOrderedLevelsAndTheirTables) {
  ASSERT_TRUE(Load());
  // A guardian is a known unit but no hero, so the answer is null.
  EXPECT_FALSE(ContentManager::GetHeroInfo("archer_1"));
  const HeroInfo* knight = ContentManager::GetHeroInfo("knight");
  ASSERT_TRUE(knight);

  // Looks at health alone, which is enough to tell the levels apart and to show their order.
  const auto hasHealth = [](float health) { return testing::Field(&HeroicUnitUpgradeStats::health, health); };
  EXPECT_THAT(knight->StatChangesPerLevel(), ElementsAre(hasHealth(1), hasHealth(2), hasHealth(3)));
  EXPECT_EQ(std::pair(knight->BasicStats.dmgMin, knight->BasicStats.dmgMax),
            (std::pair<std::string, std::string>("8", "0")));
  // The blank at the end belongs to the expected text and must not be trimmed.
  EXPECT_EQ(knight->StatUpgrades.at(0).ToString(), "HeroInfo/knight_hero_stat_upgrades_0_stat_upgrade_0 ");

  // Compares addresses, so the lookup has to return the hero's own entry and not a copy of it.
  ASSERT_EQ(knight->GetSkillStats("slash_2"), &knight->SkillStats[0]);
  const std::vector<HeroSkillStat>& rows = knight->SkillStats[0].heroSkillStats;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].attributeType, AttributeType::Damage);
  // The numbers in this term are positions counted from 0: first skill, first row, second value.
  EXPECT_EQ(rows[0].values.at(1), "HeroInfo/knight_hero_skill_stats_0_stat_0_value_1");
  // The second row is not dropped. It stays in its place with the type Nothing and no values.
  EXPECT_EQ(rows[1].attributeType, AttributeType::Nothing);
  EXPECT_THAT(rows[1].values, IsEmpty());
}

TEST_F(ContentRecords, CardsAreFoundByGroupAndLevelWithTheirPower) {
  ASSERT_TRUE(Load());
  const CardSkillDataStore& store = *CardSkillDataStore::Instance();
  // Level 9 is beyond the last spark card, so the highest one there is, spark_01, is given.
  const std::shared_ptr<CardSkill> last = store.GetCardByGroupIDAndLevel("spark", 9);
  EXPECT_EQ(last->id, "spark_01");
  EXPECT_EQ(last->Configuration.perWavePowerStatData.value().GetPowerForWave(2), 32);
  EXPECT_FALSE(store.GetCardByID("spark_00")->Configuration.perWavePowerStatData);
  // Only a group id is accepted here, and "spark_00" is the id of a card.
  EXPECT_FALSE(store.GetCardByGroupIDAndLevel("spark_00", 0));
  EXPECT_EQ(store.GetRarityByCardID("spark_00"), CardRarity::Rare);
  // The fallback for something unknown depends on the question: Common for a card id, Uncommon for
  // a group id.
  EXPECT_EQ(store.GetRarityByCardID("unknown_00"), CardRarity::Common);
  EXPECT_EQ(store.GetRarityByCardGroupID("unknown"), CardRarity::Uncommon);
}

TEST_F(ContentRecords, IndexesServeOnlyTheirOwnKind) {
  // Two prefabs share the name twin in different folders, and prop has no UnitInfo. The index must
  // therefore list twin twice and leave prop out.
  Assets::Provide("fixture/guardians/twin", "UnitInfo: {faction: Defender}");
  Assets::Provide("fixture/guardians/prop", "name: Prop");
  Assets::Provide("fixture/rift/twin", "UnitInfo: {faction: Attacker}");
  const DataStores& stores = *DataStores::Instance();
  EXPECT_THAT(stores.UnitPrefabs().GetAllUnitIds(), ElementsAre("twin", "twin"));
  // Looking up the shared name gives the defender, the one from the guardians folder.
  EXPECT_THAT(stores.UnitPrefabs().GetUnitsByFaction(UnitFaction::Defender),
              ElementsAre(stores.UnitPrefabs().GetUnitByAssetID("twin")));

  // The asset exists but is no portrait, so the loader answers null and logs an error instead of
  // converting it.
  EXPECT_FALSE(stores.PortraitLoader->GetAssetById<UnitData>("archer_1"));
  EXPECT_TRUE(world.TakeError("Wrong Type Passed For Asset"));
}

TEST_F(ContentRecords, BadgesChangeEveryFiveLevels) {
  for (int badge = 1; badge <= 5; ++badge) {
    Assets::Provide(fmt::format("pictures/fixture/badge_0{}", badge), "<svg/>", ".svg");
  }
  // The badge is the level divided by five, rounded down, plus one, and it stops at five. Level 19
  // gives 3 + 1 = 4, level 20 gives 5, and level 99 would give 20 but stays at 5.
  for (const auto& [level, badge] :
       {std::pair{0, "01"}, {4, "01"}, {5, "02"}, {19, "04"}, {20, "05"}, {99, "05"}}) {
    EXPECT_EQ(DataStores::Instance()->Badges().GetBadgeForLevel(level).name,
              fmt::format("fixture/badge_{}", badge));
  }
}

}  // namespace
}  // namespace vorrak
