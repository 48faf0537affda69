/*
 * Follows a purchase from the offer on the panel to the announcement at its end, with the test
 * playing the backend. Pressing buy leaves an order in the rig's store, the test answers it with
 * Grant or Refuse, and after a grant it ends the inventory refresh with FailInventory. The order
 * of these steps matters, because the success is announced only once the refresh is over.
 * Listeners write into one list, which lets a test check what was announced and in which order.
 */
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "services/player/wallet.h"
#include "support/common/test_world.h"
#include "ui/collection_store/purchasing/item_purchase_controller.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"
#include "ui/collection_store/store_rig.h"
#include "ui/social_account/profile/top_bar_view.h"

namespace vorrak {
namespace {

// The members form a chain in declaration order: the rig and the panel need the world, the view is
// found in the panel, and the controller is given the view.
class PurchaseFlow : public testing::Test {
 protected:
  // Reads the owned amount from the wallet at the moment of the call, so SetBalance has to come
  // before it.
  Sale Offer(int cost, Currency currency, ItemType type = ItemType::Hero) {
    return Sale{.itemId = "hero_ash",
                .itemName = "Ash",
                .cost = cost,
                .ownedAmount =
                    currency == Currency::Premium ? rig.wallet.PremiumAmount() : rig.wallet.StandardAmount(),
                .type = type,
                .currency = currency};
  }

  std::string Shown(std::string_view child) {
    return panel.FindChild(child)->GetComponent<Text>()->GetText();
  }

  // Shows the offer and presses buy.
  void Buy(const Sale& sale) {
    // The click handler takes no argument and buys the offer that the view was last given, so Set
    // has to come first.
    view.Set(sale);
    view.OnPurchaseClicked();
  }

  TestWorld world;
  StoreRig rig{world};
  GameObject& panel = world.Build(R"(
name: Panel
active: false
ItemPurchasingView: {itemNameTxt: Name, itemType: Kind, walletView: Wallet, costView: Cost, balanceView: Balance,
                     purchaseBtn: Buy}
children:
  - {name: Name, Text: {}}
  - {name: Kind, Text: {}}
  - {name: Wallet, NumberView: {numberTxt: .}, Text: {}}
  - {name: Cost, NumberView: {numberTxt: .}, Text: {}}
  - {name: Balance, NumberView: {numberTxt: .}, Text: {}}
  - {name: Buy, Button: {}}
)");
  ItemPurchasingView& view = *panel.GetComponent<ItemPurchasingView>();
  ItemPurchaseController controller{view};
  std::vector<std::string> heard;
};

TEST_F(PurchaseFlow, TheBuyButtonWorksOnlyWhenTheWalletCoversThePrice) {
  // The standard amount comes first and the premium amount second. With 500 in the wallet, a price
  // of 500 leaves 0 and is still allowed, while 501 gives 500 - 501 = -1 and disables the button.
  rig.SetBalance(500, 0);
  // Short of the price, the balance after buying is what is still missing, below zero.
  for (auto [cost, canBuy, balance] : {std::tuple{500, true, "0"}, {501, false, "-1"}, {120, true, "380"}}) {
    view.Set(Offer(cost, Currency::Standard));
    EXPECT_TRUE(panel.IsActive());
    EXPECT_EQ(panel.FindChild("Buy")->GetComponent<Button>()->IsInteractable(), canBuy) << cost;
    EXPECT_EQ(Shown("Balance"), balance) << cost;
    // The cost is shown as a deduction, so a price of 120 reads -120.
    EXPECT_EQ(Shown("Cost"), std::to_string(-cost));
    EXPECT_EQ(Shown("Wallet"), "500");
  }
}

TEST_F(PurchaseFlow, KindLabelsNameTheItemInThePlayersLanguage) {
  struct Case {
    ItemType type;
    const char* english;
    const char* spanish;
  };
  for (const Case& each :
       {Case{ItemType::BoosterPack, "Booster pack", "Sobre"},
        Case{ItemType::HeroSkin, "Hero skin", "Aspecto de héroe"},
        Case{ItemType::ZuvodivCreditPack, "Credits", "Créditos"}, Case{ItemType::Reward, "", ""}}) {
    view.SetItemType(each.type);
    EXPECT_EQ(Shown("Kind"), each.english);
    Localization::SetLanguage("Spanish");
    // Sets the kind again after the language change, so the test does not rely on a label already
    // on screen following the switch.
    view.SetItemType(each.type);
    EXPECT_EQ(Shown("Kind"), each.spanish);
    // The language is global and would otherwise carry over into the next case and into later
    // tests.
    Localization::SetLanguage("English");
  }
  view.ResetItemName("anything");
  EXPECT_EQ(Shown("Name"), "UNLOCK *");
}

TEST_F(PurchaseFlow, AConfirmedPurchaseIsPaidInItsCurrencyAndAnnouncedAfterTheInventoryRefresh) {
  rig.SetBalance(300, 40);
  view.PurchaseSuccessfull.Add(controller,
                               [this](const Sale& sale) { heard.push_back("success " + sale.itemId); });
  controller.AddPurchasedItemView(ItemType::BoosterPack, [this](const Order& order) {
    heard.push_back("opened " + order.itemId + " " + std::to_string(order.itemCount.size()));
  });
  // A second view for the same item type must not replace or join the first. If it did, "second"
  // would turn up in the list below.
  controller.AddPurchasedItemView(ItemType::BoosterPack, [this](const Order&) { heard.push_back("second"); });

  Buy(Offer(30, Currency::Premium, ItemType::BoosterPack));
  // The panel closes on the press itself, before the store has answered.
  EXPECT_FALSE(panel.IsActive());
  ASSERT_EQ(rig.store.orders.size(), 1u);
  EXPECT_EQ(rig.store.orders[0].currencyId, "GP");
  EXPECT_EQ(rig.store.orders[0].catalog, "Gloam Store");
  EXPECT_EQ(rig.store.orders[0].price, 30);

  // Two entries are granted, one of them with a count of 2. The opened view reports 2 because it
  // counts entries, not single cards.
  rig.store.Grant({{.id = "card_meteor", .incrementedCount = 2}, {.id = "card_frost"}});
  EXPECT_EQ(rig.wallet.PremiumAmount(), 10);
  EXPECT_EQ(rig.wallet.StandardAmount(), 300);
  // Spending premium currency writes a private flag to the player's data; 40 - 30 leaves 10 there,
  // and the standard amount stays at 300.
  ASSERT_EQ(rig.fetcher.writes.size(), 1u);
  EXPECT_EQ(rig.fetcher.writes[0].data.at("HasSpentHc"), "true");
  EXPECT_FALSE(rig.fetcher.writes[0].isPublic);
  EXPECT_THAT(heard, testing::ElementsAre("opened hero_ash 2"));

  // The success waits for the refresh, and comes even when that fails.
  rig.fetcher.FailInventory();
  EXPECT_THAT(heard, testing::ElementsAre("opened hero_ash 2", "success hero_ash"));
}

TEST_F(PurchaseFlow, TheSuccessNamesWhatWasBoughtEvenWhenAnotherOfferIsShownMeanwhile) {
  rig.SetBalance(300, 0);
  view.PurchaseSuccessfull.Add(controller, [this](const Sale& sale) { heard.push_back(sale.itemId); });
  Buy(Offer(100, Currency::Standard));
  Sale other = Offer(50, Currency::Standard, ItemType::Guardian);
  other.itemId = "guardian_mender_1";
  // Replaces the offer on the view while the first order is still unanswered. The announcement
  // therefore has to use the sale kept with the order, not the one the view holds by then.
  view.Set(other);
  rig.store.Grant({});
  rig.fetcher.FailInventory();
  EXPECT_THAT(heard, testing::ElementsAre("hero_ash"));
}

TEST_F(PurchaseFlow, StandardPurchasesLeaveTheSpendFlagAlone) {
  rig.SetBalance(300, 40);
  Buy(Offer(100, Currency::Standard));
  EXPECT_EQ(rig.store.orders.at(0).currencyId, "VP");
  rig.store.Grant({});
  EXPECT_EQ(rig.wallet.StandardAmount(), 200);
  EXPECT_EQ(rig.wallet.PremiumAmount(), 40);
  // The same flow in standard currency takes 100 from that balance alone and writes no flag.
  EXPECT_TRUE(rig.fetcher.writes.empty());
}

TEST_F(PurchaseFlow, ARefusalShowsTheBackendsReasonAndChangesNothing) {
  rig.SetBalance(300, 0);
  view.PurchaseError.Add(controller, [this](const std::string& error) { heard.push_back(error); });
  view.PurchaseSuccessfull.Add(controller, [this](const Sale&) { heard.push_back("success"); });
  Buy(Offer(100, Currency::Standard));
  rig.store.Refuse("Insufficient funds");
  // An exact match on the list also shows that the success listener stayed silent. The backend's
  // reason is kept and put behind a fixed opening.
  EXPECT_THAT(heard, testing::ElementsAre("The purchase failed: Insufficient funds"));
  EXPECT_EQ(rig.wallet.StandardAmount(), 300);
}

TEST_F(PurchaseFlow, TooLittleMoneySendsNothing) {
  rig.SetBalance(99, 0);
  // Goes straight to the controller, past the disabled button, so the refusal cannot come from the
  // button: 99 does not cover 100, and no order may leave.
  controller.AttemptPurchase(Offer(100, Currency::Standard));
  EXPECT_TRUE(rig.store.orders.empty());
}

}  // namespace
}  // namespace vorrak
