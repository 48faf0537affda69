/*
 * Checks how the credit store turns a catalogue pack into what its tile shows, and when a sale
 * changes the cached balance. The controller is built without a view, so the tests read its models
 * directly. Sales reach it either by a direct call or through the purchase panel's event, which it
 * listens to from construction.
 */
#include "ui/collection_store/stores/credit_store.h"
#include "services/player/wallet.h"
#include "support/common/test_world.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"
#include "ui/collection_store/store_rig.h"

namespace vorrak {
namespace {

class CreditStore : public testing::Test {
 protected:
  TestWorld world;
  StoreRig rig{world};
  ItemFactory& factory = *world.Build("ItemFactory: {}").GetComponent<ItemFactory>();
  ItemPurchasingView& panel = *world.Build("ItemPurchasingView: {}").GetComponent<ItemPurchasingView>();
  // Takes `factory` and `panel`, so it has to be declared after them.
  ZuvodivCreditStoreController controller{nullptr, factory, &panel};
};

TEST_F(CreditStore, SplitsThePacksDescriptionIntoItsBaseAndBonus) {
  struct Case {
    std::string description, base, bonus;
  };
  // The text is split at commas: the first piece is the base and the second the bonus. Spaces are
  // kept, as in " +20%", a missing piece is empty and a third one is dropped.
  for (const Case& c : {Case{"1000,200", "1000", "200"},
                        {"1000", "1000", ""},
                        {"1000, +20%", "1000", " +20%"},
                        {"", "", ""},
                        {"5,6,7", "5", "6"}}) {
    const ZuvodivCreditItemModel model =
        controller.ToViewModel(ScrollItem{.id = "pack", .description = c.description});
    EXPECT_EQ(model.baseAmount, c.base) << c.description;
    EXPECT_EQ(model.bonusAmount, c.bonus) << c.description;
  }
}

TEST_F(CreditStore, OnlyABoughtCreditPackAddsItsAmountToTheCachedBalance) {
  rig.cache.UpdateCatalog(
      {CatalogItem{.id = "credits_pouch", .name = "Pouch", .itemClass = "ZuvodivCreditPack", .amount = 500}});
  rig.SetBalance(100, 0);
  EXPECT_EQ(controller.ToViewModel(ScrollItem{.id = "credits_pouch"}).nameTxt, "Pouch of Credits")
      << "the game names its own packs, in the player's language";
  EXPECT_EQ(controller.ToViewModel(ScrollItem{.id = "credits_pouch"}).ammount, "500");
  // Neither sale may change the balance. The first has a known pack but the wrong item type, the
  // second the right type but an id the catalogue lacks.
  controller.OnPurchaseSuccessfull(Sale{.itemId = "credits_pouch", .type = ItemType::Hero});
  controller.OnPurchaseSuccessfull(Sale{.itemId = "unknown", .type = ItemType::ZuvodivCreditPack});
  EXPECT_EQ(rig.wallet.StandardAmount(), 100);
  // Both conditions hold here, so the catalogue amount is added: 100 + 500 = 600.
  panel.PurchaseSuccessfull.Raise(Sale{.itemId = "credits_pouch", .type = ItemType::ZuvodivCreditPack});
  EXPECT_EQ(rig.wallet.StandardAmount(), 600);
}

}  // namespace
}  // namespace vorrak
