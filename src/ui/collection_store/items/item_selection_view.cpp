/*
 * Wires the widgets of an item page together and fills its list and slideshow. Init subscribes the
 * detail widgets to whatever can announce an id: the list, the slideshow, the tier row and the
 * select and buy buttons. ShowView then asks for the items and builds the buttons. Init has to
 * come first, because the list and the slideshow may announce their first item while they are
 * being filled, and only widgets already connected hear it.
 */
#include "ui/collection_store/items/item_selection_view.h"

#include "engine/engine.h"
#include "ui/collection_store/items/item_3d_view.h"
#include "ui/collection_store/items/item_details_view.h"
#include "ui/collection_store/items/item_markers.h"
#include "ui/collection_store/items/item_scroll_view.h"
#include "ui/collection_store/items/item_slideshow_view.h"
#include "ui/collection_store/items/item_slotter_view.h"
#include "ui/collection_store/items/item_tier_view.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"
#include "ui/social_account/profile/top_bar_view.h"

namespace vorrak {
namespace {

// Turns an empty handle into a null pointer, which the connection methods take as a missing end
// and skip, so Init need not test each widget.
template <class T>
T* Raw(const Handle<T>& handle) {
  return handle ? &*handle : nullptr;
}

}  // namespace

VORRAK_TYPE(ItemSelectionView);

void ItemSelectionView::Describe(Type<ItemSelectionView>& type) {
  type.Field("allowPreviewableTiers", &ItemSelectionView::allowPreviewableTiers)
      .Field("manageThreeDView", &ItemSelectionView::manageThreeDView)
      .Field("previewView", &ItemSelectionView::previewView)
      .Field("threeDView", &ItemSelectionView::threeDView)
      .Field("slideView", &ItemSelectionView::slideView)
      .Field("slotView", &ItemSelectionView::slotView)
      .Field("scrollView", &ItemSelectionView::scrollView)
      .Field("availableView", &ItemSelectionView::availableView)
      .Field("tierView", &ItemSelectionView::tierView)
      .Field("detailsView", &ItemSelectionView::detailsView)
      .Field("abilitiesView", &ItemSelectionView::abilitiesView)
      .Field("currencyViews", &ItemSelectionView::currencyViews)
      .Field("selectableView", &ItemSelectionView::selectableView)
      .Field("sellableView", &ItemSelectionView::sellableView)
      .Field("purchaseView", &ItemSelectionView::purchaseView)
      .Field("requirmentView", &ItemSelectionView::requirmentView)
      .Field("inUseView", &ItemSelectionView::inUseView)
      .Field("NoButtonGenerated", &ItemSelectionView::NoButtonGenerated)
      .Field("ButtonsGenerated", &ItemSelectionView::ButtonsGenerated)
      .Method("Init", &ItemSelectionView::Init)
      .Method("ShowView", &ItemSelectionView::ShowView);
}

void ItemSelectionView::SetConnectionGroup(ISelectableItem* selectable) {
  if (!selectable) return;
  SetConnection(selectable, Raw(previewView), GetPreview);
  SetConnection(selectable, Raw(abilitiesView), GetAbilities);
  SetConnection(selectable, Raw(detailsView), GetDeets);
  // Not done through SetConnection, which skips an id the query has no answer for. Here the empty
  // answer is passed on, and the tier row switches its buttons off instead of keeping those of the
  // item before.
  if (tierView && GetTiers) {
    const Query<std::vector<Tier>, std::string> tiers = GetTiers;
    const Handle<ItemTierView> view = tierView;
    selectable->ItemSelectedEvent().Add(*this, [tiers, view](const std::string& id) {
      if (view) view->Set(tiers.Ask(id));
    });
  }
  SetConnection(selectable, Raw(availableView), GetAvailable);
  SetIdConnection(selectable, Raw(selectableView));
  if (manageThreeDView && threeDView) {
    const Handle<Item3dView> view = threeDView;
    selectable->ItemSelectedEvent().Add(*this, [view](const std::string& id) {
      if (view) view->Set(id);
    });
  }
  SetIdConnection(selectable, Raw(sellableView));
  for (const Handle<NumberView>& price : currencyViews) SetConnection<int>(selectable, Raw(price), GetPrice);
}

void ItemSelectionView::SetIdConnection(ISelectableItem* selectable, ISettableItem<std::string>* settable) {
  if (!selectable || !settable) return;
  selectable->ItemSelectedEvent().Add(*this, [settable](const std::string& id) { settable->Set(id); });
}

// Call it once per page: it only adds handlers and removes none.
void ItemSelectionView::Init() {
  SetConnectionGroup(Raw(scrollView));
  SetConnectionGroup(Raw(slideView));
  // A tier pick refreshes less than a list pick. Connecting the whole group would also send the
  // tier's id to GetTiers and rebuild the row that is being tapped.
  SetConnection(Raw(tierView), Raw(abilitiesView), GetAbilities);
  SetConnection(Raw(tierView), Raw(detailsView), GetDeets);
  if (allowPreviewableTiers && tierView && threeDView) {
    const Handle<Item3dView> view = threeDView;
    tierView->ItemSelected.Add(*this, [view](const std::string& id) {
      if (view) view->Set(id);
    });
  }
  // The last link of a chain: a pick hands its id to the select and buy buttons, and when one of
  // those announces it, the id is turned into a slot entry or an offer.
  SetConnection(Raw(selectableView), Raw(slotView), GetSlot);
  SetConnection<Sale>(Raw(sellableView), Raw(purchaseView), GetSale);
}

void ItemSelectionView::ShowView() {
  btns.clear();
  if (scrollView && GetScrollItems) {
    // With initWithFirst the first pick is announced inside GenerateButtons, while btns is still
    // empty, so its handlers cannot find the button through Buttons().
    if (const auto items = GetScrollItems.Ask())
      btns = scrollView->GenerateButtons(*items).value_or(std::vector<Handle<ItemButtonView>>{});
  }
  // These fill the parts on the buttons themselves, not the page's own widgets. A button's price
  // is asked for only on a page that answers GetAvailable too.
  if (GetAvailable) {
    for (const Handle<ItemButtonView>& button : btns) {
      if (!button) continue;
      if (const Handle<ItemAvailabilityView> own = button->GetComponent<ItemAvailabilityView>())
        if (const auto availability = GetAvailable.Ask(button->ItemID())) own->Set(*availability);
      if (const Handle<NumberView> price = button->GetComponent<NumberView>(); price && GetPrice)
        if (const auto amount = GetPrice.Ask(button->ItemID())) price->Set(*amount);
    }
  }
  if (!btns.empty()) {
    BtnsGenerated.Raise(btns);
    ButtonsGenerated.Raise();
  } else {
    NoButtonGenerated.Raise();
  }
  // Filled last, so if both the list and the slideshow announce a first item, the slideshow's is
  // the one the page ends up showing.
  if (slideView && GetSlideItems)
    if (const auto ids = GetSlideItems.Ask()) slideView->Set(*ids);
}

}  // namespace vorrak
