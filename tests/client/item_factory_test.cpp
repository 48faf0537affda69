/*
 * Checks what an ItemFactory answers about ownership, list order, tiers, prices and abilities,
 * with a small catalogue laid over the game's own content. The fixture fills the player's
 * CloudDataStore first, then builds the factory from a text description and hands it the content
 * stores. The tests query it through visit.Do. Whether the onboarding runs is set through Progress
 * rather than on the factory, and it changes the answers for the same items, so a test that turns
 * it on turns it off again.
 */
#include "ui/collection_store/items/item_factory.h"
#include "client/lobby_visit.h"
#include "content/stores/data_stores.h"
#include "engine/engine.h"
#include "services/data/cloud_data_store.h"
#include "services/onboarding_progress.h"
#include "services/player/catalogs.h"
#include "services/service.h"

namespace vorrak {
namespace {

// A client with the game's content, a catalogue that sells some of it, and a presenter over both.
class ItemFactoryTest : public testing::Test {
 protected:
  ItemFactoryTest() {
    visit.Do([&] {
      CloudDataStore& cloud = *Service::CloudData();
      // The host may have no Catalogs yet. One is then added to that same host, so the lines below
      // fill a component that belongs to the player's data either way.
      Handle<Catalogs> found = cloud.GetComponent<Catalogs>();
      Catalogs& catalogs = found ? *found : cloud.Host().AddComponent<Catalogs>();
      catalogs.HeroCatalog = {{.id = "guardian_delta_watch", .price = 900}};
      // All four are sold, so being owned has to come from elsewhere: the inventory for the
      // reaver, the free list for the bulwark, the forced fragment for the kindler. The mender has
      // none of these and is the unowned case.
      catalogs.GuardianCatalog = {{.id = "guardian_mender_1"},
                                  {.id = "guardian_reaver_1"},
                                  {.id = "guardian_kindler_1"},
                                  {.id = "guardian_bulwark_1"}};
      cloud.TitleData["weeklyGuardians"] = "guardian_reaver_1";
      cloud.TitleDataUpdated.Raise(true);
      // The reaver is both weekly and held, which lets the onboarding test show that withholding
      // weekly guardians outranks the inventory.
      cloud.InventoryItems.push_back(
          std::make_shared<InventoryItem>(InventoryItem{.id = "guardian_reaver_1"}));
      // KINDLER has to match guardian_kindler_1, so a forced entry is a part of an id, compared
      // without regard to case. Although forceAllFree is true, guardian_mender_1 is still expected
      // to be unowned.
      factory = visit.world
                    .Build(R"(
ItemFactory:
  forceAllFree: true
  forcedFreeItems: [KINDLER]
  onboardingGuardian: guardian_bulwark_1
  freeItems: {Guardians: [guardian_bulwark_1, guardian_longshot_1]}
)")
                    .GetComponent<ItemFactory>();
      const Handle<DataStores> stores = DataStores::Instance();
      factory->Init(stores->Units(), stores->Cards(), stores->PortraitLoader);
    });
  }

  bool Owned(ItemType type, std::string_view id) {
    return visit.Do([&] { return factory->GetAvailability(type, id).isOwned; });
  }

  // No answer from the factory and an answer with no items both come back as an empty list.
  std::vector<std::string> GuardianList() {
    return visit.Do([&] {
      std::vector<std::string> ids;
      const std::optional<std::vector<ScrollItem>> items = factory->GetScrollItems(ItemType::Guardian);
      for (const ScrollItem& item : items.value_or(std::vector<ScrollItem>{})) ids.push_back(item.id);
      return ids;
    });
  }

  // Declared before the factory handle because members are built in this order and the
  // constructor's body already needs the visit.
  LobbyVisit visit{"ada", {.entersLobby = false, .hasFullLoadout = false}};
  Handle<ItemFactory> factory;
};

TEST_F(ItemFactoryTest, OwnershipComesFromTheCatalogueTheInventoryTheFreeListsAndTheForcedFragments) {
  struct Case {
    ItemType type;
    std::string_view id;
    bool owned;
  };
  const Case cases[] = {
      {ItemType::Hero, "guardian_tide_warden", true},   // not sold
      {ItemType::Hero, "guardian_delta_watch", false},  // sold and not held
      {ItemType::Guardian, "guardian_mender_1", false},
      {ItemType::Guardian, "guardian_reaver_1", true},    // held
      {ItemType::Guardian, "guardian_longshot_1", true},  // free
      {ItemType::Guardian, "guardian_kindler_1", true},   // a forced fragment in other letters
  };
  for (const Case& c : cases) EXPECT_EQ(Owned(c.type, c.id), c.owned) << c.id;
}

TEST_F(ItemFactoryTest, TheOnboardingWithholdsWeeklyGuardiansAndItsOwnGuardianUntilBought) {
  visit.Do([] { Progress::SetOnboardingRunning(true); });
  EXPECT_FALSE(Owned(ItemType::Guardian, "guardian_reaver_1")) << "weekly-free, though held";
  EXPECT_FALSE(Owned(ItemType::Guardian, "guardian_bulwark_1")) << "the guardian the onboarding sells";
  EXPECT_TRUE(Owned(ItemType::Guardian, "guardian_longshot_1"));
  // The onboarding is still running here, so the purchase alone changes the answer for the
  // bulwark.
  visit.Do([&] { factory->SetOnboardingGuardianPurchased(); });
  EXPECT_TRUE(Owned(ItemType::Guardian, "guardian_bulwark_1"));
  visit.Do([] { Progress::SetOnboardingRunning(false); });
  EXPECT_TRUE(Owned(ItemType::Guardian, "guardian_reaver_1"));
}

TEST_F(ItemFactoryTest, GuardiansAreListedWeeklyThenOwnedAndOnlyByTheirFirstTier) {
  const std::vector<std::string> list = GuardianList();
  ASSERT_FALSE(list.empty());
  // Entries 0 to 2 are read below, so a shorter list must stop the test here.
  ASSERT_GE(list.size(), 3u);
  // The weekly one first, then those in the player's owned list (here the free ones), each in the store's
  // order.
  EXPECT_EQ(list[0], "guardian_reaver_1");
  EXPECT_EQ((std::vector<std::string>{list[1], list[2]}),
            (std::vector<std::string>{"guardian_bulwark_1", "guardian_longshot_1"}));
  // Later tiers carry ids such as guardian_bulwark_2, so one listed by mistake would be counted.
  EXPECT_EQ(std::ranges::count_if(list, [](const std::string& id) { return !id.ends_with("_1"); }), 0);

  visit.Do([] { Progress::SetOnboardingRunning(true); });
  const std::vector<std::string> onboarding = GuardianList();
  EXPECT_EQ(std::vector<std::string>(onboarding.begin(), onboarding.begin() + 2),
            (std::vector<std::string>{"guardian_bulwark_1", "guardian_longshot_1"}))
      << "the free guardians lead, in their listed order";
  visit.Do([] { Progress::SetOnboardingRunning(false); });
}

TEST_F(ItemFactoryTest, AGuardiansTiersFollowItsUpgradeLineAndOtherKindsAnswerWithNothing) {
  visit.Do([&] {
    const auto tiers = factory->GetTiers(ItemType::Guardian, "guardian_bulwark_1");
    // A failed ASSERT returns from the lambda, so an empty answer is never dereferenced below.
    ASSERT_TRUE(tiers);
    ASSERT_GE(tiers->size(), 2u);
    EXPECT_EQ(tiers->front().itemId, "guardian_bulwark_1");
    for (std::size_t i = 0; i < tiers->size(); ++i) EXPECT_EQ((*tiers)[i].tierNum, static_cast<int>(i) + 1);
    EXPECT_FALSE(factory->GetTiers(ItemType::Hero, "guardian_bulwark_1")) << "not a hero";
    EXPECT_FALSE(factory->GetDeets(ItemType::Guardian, "guardian_delta_watch_skin_nightfall"));
    // Unlike GetTiers and GetDeets, GetSale still answers for an item that the catalogue lacks:
    // the id asked for, at cost 0.
    const Sale bare = factory->GetSale(ItemType::Guardian, "guardian_menhir_1");
    EXPECT_EQ(bare.itemId, "guardian_menhir_1");
    EXPECT_EQ(bare.cost, 0);
    EXPECT_EQ(factory->GetPrice(ItemType::Hero, "guardian_delta_watch"), 900);
  });
}

TEST_F(ItemFactoryTest, AGuardiansAbilitiesCarryEachSkillsReachCooldownDamageAndHealing) {
  const std::vector<Ability> abilities =
      visit.Do([&] { return factory->GetItemAbilities(ItemType::Guardian, "guardian_mender_1").value(); });
  ASSERT_EQ(abilities.size(), 2u);
  // These figures come from the game's content, not from the fixture, so rebalancing the mender
  // means changing them here. The cooldown, for one, is 2.4 + 1 = 3.4.
  const Ability& mend = abilities[1];
  EXPECT_EQ(mend.id, "mend");
  EXPECT_FLOAT_EQ(mend.range, 10);
  EXPECT_FLOAT_EQ(mend.cooldown, 2.4f + 1) << "the cooldown and the animation";
  EXPECT_FLOAT_EQ(mend.heal, 70);
  EXPECT_FLOAT_EQ(abilities[0].damage, 21);
}

}  // namespace
}  // namespace vorrak
