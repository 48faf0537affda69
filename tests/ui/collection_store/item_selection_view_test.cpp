/*
 * Checks the hub that joins an item page together: picking an entry in the list updates the state
 * marks, and the choose and buy buttons then act on that pick. The hub holds no item data itself.
 * It asks the callbacks the test installs for the list, the ownership, the slot and the sale, so
 * these are set before `Init` and `ShowView`. Clicks go through the player driver, which needs the
 * targets laid out on the canvas, hence the rectangles and images in the page.
 */
#include "ui/collection_store/items/item_selection_view.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"
#include "ui/collection_store/items/item_markers.h"
#include "ui/collection_store/items/item_scroll_view.h"
#include "ui/collection_store/items/item_slotter_view.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"

namespace vorrak {
namespace {

// A page whose list, state marks, choose and buy buttons, slots and purchase window the hub ties together.
TEST(ItemSelectionView, PickingFromTheListRefreshesThePageChoosingFillsASlotAndBuyingOpensTheOffer) {
  TestWorld world;
  PlayerDriver player{world};
  GameObject& page = world.Build(R"(
Canvas: {}
ItemSelectionView:
  {scrollView: $List, availableView: $State, selectableView: $Choose, slotView: $Slots, sellableView: $Buy,
   purchaseView: $Window}
children:
  - name: List
    rect: {anchor: left, size: [300, 600]}
    ColumnLayout: {spacing: 8}
    ItemScrollView: {buttonPrefab: $Entry, buttonParent: $List, emptyLook: $Nothing}
    children:
      - {name: Entry, rect: {size: [300, 100]}, Image: {color: muted}, Button: {}, ItemButtonView: {btn: .}}
  - name: State
    ItemAvailabilityView: {available: $State/Owned, locked: $State/Locked}
    children: [{name: Owned, active: false}, {name: Locked, active: false}]
  - name: Choose
    rect: {anchor: right, size: [200, 100]}
    Image: {color: gold}
    Button: {}
    ItemSelectableButtonsView: {selectBtns: [$Choose]}
  - name: Slots
    rect: {anchor: top, size: [200, 100]}
    Image: {color: muted}
    Button: {}
    ItemSlotterView: {slots: [{img: $Slots, btn: $Slots}]}
  - name: Buy
    rect: {anchor: bottom, size: [200, 100]}
    Image: {color: gold}
    Button: {}
    ItemSelectableButtonsView: {selectBtns: [$Buy]}
  - {name: Window, active: false, ItemPurchasingView: {}}
  - {name: Nothing, active: false, Text: {text: Nothing here yet}}
)");
  auto& hub = *page.GetComponent<ItemSelectionView>();
  // The callbacks are keyed by item id and differ where the test needs to tell items apart: only
  // "tide" is owned, and the sale repeats the id it was asked for, so the window shows which item
  // was passed on.
  hub.GetScrollItems.Set(page, [] { return std::vector<ScrollItem>{{.id = "ember"}, {.id = "tide"}}; });
  hub.GetAvailable.Set(
      page, [](const std::string& id) { return Availability{.itemId = id, .isOwned = id == "tide"}; });
  hub.GetSlot.Set(page, [](const std::string& id) { return Slot{.itemId = id}; });
  hub.GetSale.Set(page, [](const std::string& id) { return Sale{.itemId = id, .cost = 800}; });
  hub.Init();
  hub.ShowView();
  // The `Entry` prefab itself sits under the list, but only the two buttons made from it are
  // counted.
  ASSERT_EQ(hub.Buttons().size(), 2u);
  EXPECT_FALSE(page.FindChild("Nothing")->IsActive());

  // The spawned buttons are found by the prefab's name followed by the item id.
  player.Click("Entry ember");
  EXPECT_TRUE(page.FindChild("State/Locked")->IsActive());
  player.Click("Buy");
  const GameObject& window = *page.FindChild("Window");
  EXPECT_TRUE(window.IsActive()) << "the buy button opens the purchase window";
  // The sale must belong to the entry picked last, which shows that the buy button follows the
  // selection.
  EXPECT_EQ(window.GetComponent<ItemPurchasingView>()->CurrentSale().itemId, "ember");
  EXPECT_EQ(window.GetComponent<ItemPurchasingView>()->CurrentSale().cost, 800);
  player.Click("Entry tide");
  EXPECT_TRUE(page.FindChild("State/Owned")->IsActive());
  // The mark from the previous pick has to be cleared, not just the new one added.
  EXPECT_FALSE(page.FindChild("State/Locked")->IsActive());
  player.Click("Choose");
  // Choosing puts the current pick, "tide", into the first slot, although "ember" was picked and
  // offered for sale before it.
  EXPECT_EQ(page.FindChild("Slots")->GetComponent<ItemSlotterView>()->Slots().front().ItemID, "tide");

  // The list callback is replaced without a second `Init`, so `ShowView` has to ask for the items
  // again. It must also remove the two old buttons and show the empty look, which was inactive
  // while there were items.
  hub.GetScrollItems.Set(page, [] { return std::vector<ScrollItem>{}; });
  hub.ShowView();
  EXPECT_TRUE(hub.Buttons().empty()) << "an empty list leaves no buttons behind";
  EXPECT_TRUE(page.FindChild("Nothing")->IsActive()) << "and says why";
}

}  // namespace
}  // namespace vorrak
