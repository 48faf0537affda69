/*
 * Pushes catalogues through the cache and checks how the service sorts their items into one list
 * per class and finds them again by id. The lists are public members that others may hold by
 * reference, so updates have to change their contents and not replace the lists. An update adds to
 * what is there, and a failed one must leave everything alone.
 */
#include "services/player/catalogs.h"

#include <gtest/gtest.h>

#include "services/service_rig.h"

namespace vorrak {
namespace {

std::vector<std::string> Ids(const Catalogs::List& list) {
  std::vector<std::string> ids;
  for (const CatalogItem& item : list) ids.push_back(item.id);
  return ids;
}

CatalogItem Offer(std::string id, std::string itemClass, bool onSale = false) {
  return {.id = std::move(id), .itemClass = std::move(itemClass), .onSale = onSale};
}

using Names = std::vector<std::string>;

struct CatalogsTest : ::testing::Test {
  // Built first, since the reference below is taken from the rig's services.
  ServiceRig rig;
  Catalogs& catalogs = *rig.services.GetComponent<Catalogs>();
};

TEST_F(CatalogsTest, SortsEachItemIntoTheListOfItsExactClass) {
  // The order is mixed on purpose, to show that a list keeps the catalogue's order within a class.
  // "lowly" has the class "hero" in small letters and must not turn up among the heroes.
  rig.cache.UpdateCatalog(std::vector{
      Offer("gp_100", "PremiumCurrency"), Offer("warden", "Guardian"), Offer("vp_100", "StandardCurrency"),
      Offer("kora", "Hero"), Offer("sentry", "Guardian", true), Offer("lowly", "hero"),
      Offer("crate", "Reward"), Offer("gp_pack", "GloamPoint"), Offer("credits", "ZuvodivCreditPack"),
      Offer("vp_500", "StandardCurrency"), Offer("bolt", "Card"), Offer("face_02", "Portrait"),
      Offer("kora_red", "HeroSkin"), Offer("bronze", "BoosterPack")});

  EXPECT_EQ(Ids(catalogs.HeroCatalog), Names{"kora"}) << "class names are compared exactly";
  EXPECT_EQ(Ids(catalogs.GuardianCatalog), (Names{"warden", "sentry"}));
  // This list holds bare ids, and an item in it stays in the full guardian list too.
  EXPECT_EQ(catalogs.OnSaleGuardians, Names{"sentry"});
  // Standard currency comes before premium, although gp_100 was first in the catalogue.
  EXPECT_EQ(Ids(catalogs.CurrencyCatalog), (Names{"vp_100", "vp_500", "gp_100"}));
  EXPECT_EQ(Ids(catalogs.GloamPointsCatalog), Names{"gp_pack"});
  EXPECT_EQ(Ids(catalogs.ZuvodivCreditPacks), Names{"credits"});
  EXPECT_EQ(Ids(catalogs.CardCatalog), Names{"bolt"});
  EXPECT_EQ(Ids(catalogs.PortraitCatalog), Names{"face_02"});
  EXPECT_EQ(Ids(catalogs.HeroSkinCatalog), Names{"kora_red"});
  EXPECT_EQ(Ids(catalogs.BoosterPackCatalog), Names{"bronze"});
}

TEST_F(CatalogsTest, FindsAnyItemOfTheWholeCatalogueTheFirstOfTwins) {
  EXPECT_FALSE(catalogs.GetItem("crate")) << "nothing before the catalogue arrives";

  CatalogItem first = Offer("crate", "Reward");
  // The two share id and class, so the price is what tells which of them was found.
  first.price = 1;
  CatalogItem twin = Offer("crate", "Reward");
  twin.price = 2;
  rig.cache.UpdateCatalog(std::vector{first, twin});

  ASSERT_TRUE(catalogs.GetItem("crate"));
  EXPECT_EQ(catalogs.GetItem("crate")->price, 1);
  EXPECT_FALSE(catalogs.GetItem("missing"));
}

TEST_F(CatalogsTest, ARepeatedCatalogueListsEachItemOnceInTheSameLists) {
  // Taken before any update and read after both, so it also proves that the list is still the same
  // object.
  const Catalogs::List& heroes = catalogs.HeroCatalog;
  rig.cache.UpdateCatalog(std::vector{Offer("kora", "Hero"), Offer("vp_100", "StandardCurrency")});
  rig.cache.UpdateCatalog(std::vector{Offer("vex", "Hero")});

  // The second update names only vex, yet kora stays, and is listed once and not twice.
  EXPECT_EQ(Ids(heroes), (Names{"kora", "vex"}));
  EXPECT_EQ(Ids(catalogs.CurrencyCatalog), Names{"vp_100"});
}

TEST_F(CatalogsTest, AFailedFetchLeavesTheListsAsTheyWere) {
  rig.cache.UpdateCatalog(std::vector{Offer("kora", "Hero")});
  // The cache is emptied by hand before the failure is raised, so a service that rebuilt its lists
  // anyway would end up with no heroes.
  rig.cache.CatalogItems.clear();
  rig.cache.CatalogUpdated.Raise(false);

  EXPECT_EQ(Ids(catalogs.HeroCatalog), Names{"kora"});
}

}  // namespace
}  // namespace vorrak
