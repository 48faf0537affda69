#include "ui/collection_store/items/item_selection_view.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"
#include "ui/collection_store/items/item_markers.h"
#include "ui/collection_store/items/item_scroll_view.h"
#include "ui/collection_store/items/item_slotter_view.h"

namespace vorrak {
namespace {

// A page whose list, state marks, choose button and slots the hub ties together.
TEST(ItemSelectionView, PickingFromTheListRefreshesThePageAndChoosingFillsASlot) {
  TestWorld world;
  PlayerDriver player{world};
  GameObject& page = world.Build(R"(
Canvas: {}
ItemSelectionView: {scrollView: $List, availableView: $State, selectableView: $Choose, slotView: $Slots}
children:
  - name: List
    rect: {anchor: left, size: [300, 600]}
    ColumnLayout: {spacing: 8}
    ItemScrollView: {buttonPrefab: $Entry, buttonParent: $List}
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
)");
  auto& hub = *page.GetComponent<ItemSelectionView>();
  hub.GetScrollItems.Set(page, [] { return std::vector<ScrollItem>{{.id = "ember"}, {.id = "tide"}}; });
  hub.GetAvailable.Set(
      page, [](const std::string& id) { return Availability{.itemId = id, .isOwned = id == "tide"}; });
  hub.GetSlot.Set(page, [](const std::string& id) { return Slot{.itemId = id}; });
  hub.Init();
  hub.ShowView();
  ASSERT_EQ(hub.Buttons().size(), 2u);

  player.Click("Entry ember");
  EXPECT_TRUE(page.FindChild("State/Locked")->IsActive());
  player.Click("Entry tide");
  EXPECT_TRUE(page.FindChild("State/Owned")->IsActive());
  EXPECT_FALSE(page.FindChild("State/Locked")->IsActive());
  player.Click("Choose");
  EXPECT_EQ(page.FindChild("Slots")->GetComponent<ItemSlotterView>()->Slots().front().ItemID, "tide");

  hub.GetScrollItems.Set(page, [] { return std::vector<ScrollItem>{}; });
  hub.ShowView();
  EXPECT_TRUE(hub.Buttons().empty()) << "an empty list leaves no buttons behind";
}

}  // namespace
}  // namespace vorrak
