#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_event.h"
#include "ui/collection_store/items/item_records.h"
#include "ui/collection_store/items/selectable_item.h"
#include "ui/kit/settable_item.h"

namespace vorrak {

class ItemAbilitiesView;
class ItemAvailabilityView;
class ItemButtonView;
class ItemDetailsView;
class ItemPurchasingView;
class ItemScrollView;
class ItemSelectableButtonsView;
class ItemSlideshowView;
class Item3dView;
class ItemSlotterView;
class ItemTierView;
class NumberView;
class RequirementView;

// Connects the widgets of one item page, so that picking an item in its list refreshes every other widget.
// The page's controller answers the queries, and attaches them before the page calls Init.
class ItemSelectionView : public Component {
 public:
  static void Describe(Type<ItemSelectionView>& type);

  // When `getModel` answers, each id that `selectable` announces is shown by `settable`. Missing ends connect
  // nothing. The query is taken as it is now.
  template <class T>
  void SetConnection(ISelectableItem* selectable, ISettableItem<T>* settable,
                     const Query<T, std::string>& getModel) {
    if (!selectable || !settable || !getModel) return;
    selectable->ItemSelectedEvent().Add(*this, [settable, getModel](const std::string& id) {
      if (std::optional<T> model = getModel.Ask(id)) settable->Set(*model);
    });
  }
  void SetConnectionGroup(ISelectableItem* selectable);
  // Each announced id is shown as it is.
  void SetIdConnection(ISelectableItem* selectable, ISettableItem<std::string>* settable);
  void Init();
  void ShowView();

  Handle<ItemSlotterView> PreviewView() const { return previewView; }
  Handle<ItemSlideshowView> SlideView() const { return slideView; }
  Handle<Item3dView> ThreeDView() const { return threeDView; }
  Handle<ItemSlotterView> SlotView() const { return slotView; }
  Handle<ItemScrollView> ScrollView() const { return scrollView; }
  Handle<ItemAvailabilityView> AvailableView() const { return availableView; }
  Handle<ItemTierView> TierView() const { return tierView; }
  Handle<ItemDetailsView> DetailsView() const { return detailsView; }
  Handle<ItemAbilitiesView> AbilitiesView() const { return abilitiesView; }
  const std::vector<Handle<NumberView>>& CurrencyViews() const { return currencyViews; }
  Handle<ItemSelectableButtonsView> SelectableView() const { return selectableView; }
  Handle<ItemSelectableButtonsView> SellableView() const { return sellableView; }
  Handle<ItemPurchasingView> PurchaseView() const { return purchaseView; }
  Handle<RequirementView> RequirmentView() const { return requirmentView; }
  // Shown in place of the select buttons while the item picked is the one in use; absent on pages that have
  // no item in use.
  Handle<GameObject> InUseView() const { return inUseView; }
  const std::vector<Handle<ItemButtonView>>& Buttons() const { return btns; }

  Query<Slot, std::string> GetPreview;
  Query<std::vector<Ability>, std::string> GetAbilities;
  Query<ItemDeets, std::string> GetDeets;
  Query<Availability, std::string> GetAvailable;
  Query<int, std::string> GetPrice;
  Query<std::vector<Tier>, std::string> GetTiers;
  Query<Slot, std::string> GetSlot;
  Query<Sale, std::string> GetSale;
  Query<std::vector<ScrollItem>> GetScrollItems;
  Query<std::vector<std::string>> GetSlideItems;

  SceneEvent NoButtonGenerated;
  SceneEvent ButtonsGenerated;
  Event<std::vector<Handle<ItemButtonView>>> BtnsGenerated;

 private:
  bool allowPreviewableTiers = false;
  bool manageThreeDView = false;
  Handle<ItemSlotterView> previewView;
  Handle<Item3dView> threeDView;
  Handle<ItemSlideshowView> slideView;
  Handle<ItemSlotterView> slotView;
  Handle<ItemScrollView> scrollView;
  Handle<ItemAvailabilityView> availableView;
  Handle<ItemTierView> tierView;
  Handle<ItemDetailsView> detailsView;
  Handle<ItemAbilitiesView> abilitiesView;
  std::vector<Handle<NumberView>> currencyViews;
  Handle<ItemSelectableButtonsView> selectableView;
  Handle<ItemSelectableButtonsView> sellableView;
  // The lobby's one purchase window, which a buy button opens on the item's offer.
  Handle<ItemPurchasingView> purchaseView;
  Handle<RequirementView> requirmentView;
  Handle<GameObject> inUseView;
  std::vector<Handle<ItemButtonView>> btns;
};

}  // namespace vorrak
