/*
 * Runs the page where a player picks, buys and puts on a portrait. The constructor does the setup:
 * it fills the list, marks each button, subscribes to the choose and buy buttons and the purchase
 * window, and finally selects the first portrait. From then on a tap aims the page at one
 * portrait, choosing saves it, and a finished purchase refreshes its button. The handlers share
 * the view and the factory, which Destroy drops.
 */
#include "ui/collection_store/portraits/portrait_controller.h"

#include "content/stores/asset_loader.h"
#include "content/stores/data_stores.h"
#include "core/log.h"
#include "engine/engine.h"
#include "services/data/cloud_data_fetcher.h"
#include "services/data/cloud_data_store.h"
#include "services/data/data_keys.h"
#include "services/lobby/lobby_party_callbacks.h"
#include "services/player/career.h"
#include "services/service.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/items/item_markers.h"
#include "ui/collection_store/items/item_scroll_view.h"
#include "ui/collection_store/items/item_selection_view.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"
#include "ui/social_account/profile/career_view.h"
#include "ui/social_account/profile/top_bar_view.h"

namespace vorrak {
namespace {

// PortraitInUse reads the choice under this key and ChoosePortrait saves it there, so the two must
// keep using the same one.
constexpr auto kCurrentPortrait = data_keys::kCurrentPortrait;

void ShowOn(const Handle<ItemButtonView>& button, const Availability& availability) {
  if (!button) return;
  if (const Handle<ItemAvailabilityView> own = button->GetComponent<ItemAvailabilityView>())
    own->Set(availability);
}

// As saved last, or the portrait of a player who never chose one.
std::string PortraitInUse() {
  // The result is empty when nothing is saved and there is no career service to give a default.
  const Handle<CloudDataStore>& cloud = Service::CloudData();
  if (cloud) {
    if (std::optional<std::string> chosen = FindText(cloud->UserData, kCurrentPortrait)) return *chosen;
  }
  const Handle<Career>& career = Service::Career();
  return career ? career->DefaultPortrait() : std::string();
}

}  // namespace

PortraitController::PortraitController(Handle<ItemSelectionView> view, ItemFactory& factory,
                                       Handle<CareerView> careerView,
                                       Handle<LobbyPartyCallbacks> partyCallbacks)
    : view(std::move(view)),
      factory(&factory),
      careerView(std::move(careerView)),
      partyCallbacks(std::move(partyCallbacks)) {
  if (const Handle<DataStores> stores = DataStores::Instance()) portraitLoader = stores->PortraitLoader;
  // The parameter of the same name has been moved from by now, so the member has to be named
  // through this. Without a page nothing is subscribed.
  if (!this->view) return;
  ItemSelectionView& page = *this->view;
  // Only this is captured, so the lambda goes through the member pointer and not the constructor's
  // reference parameter.
  page.GetAvailable.Set(*this, [this](const std::string& id) {
    return this->factory->GetAvailability(ItemType::Portrait, id);
  });
  if (const Handle<ItemScrollView> list = page.ScrollView()) {
    if (const auto items = factory.GetScrollItems(ItemType::Portrait))
      buttons = list->GenerateButtons(*items).value_or(std::vector<Handle<ItemButtonView>>{});
  }
  for (const Handle<ItemButtonView>& button : buttons) {
    if (!button) continue;
    const Availability availability = factory.GetAvailability(ItemType::Portrait, button->ItemID());
    ShowOn(button, availability);
    if (const Handle<NumberView> price = button->GetComponent<NumberView>()) {
      price->Set(factory.GetPrice(ItemType::Portrait, button->ItemID()));
      // The price shows only on a portrait that has to be bought: one that is free this week hides
      // it even though the player does not own it.
      price->ToggleActive(!availability.isFree && !availability.isOwned);
    }
    button->ItemSelected.Add(*this, &PortraitController::OnPortraitTapped);
  }
  if (const Handle<ItemSelectableButtonsView> choose = page.SelectableView())
    choose->ItemSelected.Add(*this, &PortraitController::ChoosePortrait);
  if (const Handle<ItemSelectableButtonsView> buy = page.SellableView())
    buy->ItemSelected.Add(*this, &PortraitController::OnBuyPressed);
  if (const Handle<ItemPurchasingView> purchase = page.PurchaseView())
    purchase->PurchaseSuccessfull.Add(*this, &PortraitController::OnPurchased);
  // Kept last, because it acts like a tap: the button's event reaches both the list, which
  // highlights it, and OnPortraitTapped, which fills the rest of the page. Before the
  // subscriptions above, the page would miss it.
  if (!buttons.empty() && buttons.front()) buttons.front()->SelectItem();
}

// Handlers may still be called after this; those that need the view or the factory test for them
// and return.
void PortraitController::Destroy() {
  view = {};
  factory = nullptr;
}

// The choose and buy buttons are given the id here, so that pressing one later announces the
// portrait tapped last.
void PortraitController::OnPortraitTapped(const std::string& itemId) {
  if (!view || !factory) return;
  if (const auto choose = view->SelectableView()) choose->Set(itemId);
  if (const auto buy = view->SellableView()) buy->Set(itemId);
  if (const auto availability = view->AvailableView())
    availability->Set(factory->GetAvailability(ItemType::Portrait, itemId));
  ShowWhetherInUse(itemId);
}

// Runs after a tap and after a choice, so that the label and the choose buttons swap places as
// soon as the portrait in use changes.
void PortraitController::ShowWhetherInUse(const std::string& portraitId) {
  if (!view) return;
  // The test for an empty id keeps it from matching an empty PortraitInUse, which would show the
  // label for no portrait at all.
  const bool inUse = !portraitId.empty() && portraitId == PortraitInUse();
  if (const Handle<GameObject> label = view->InUseView()) label->SetActive(inUse);
  if (const auto choose = view->SelectableView()) choose->SetActiveAll(!inUse);
}

// This only puts the offer in the purchase window; the outcome comes back through OnPurchased.
void PortraitController::OnBuyPressed(const std::string& item) {
  if (!view || !factory) return;
  if (const Handle<ItemPurchasingView> purchase = view->PurchaseView())
    purchase->Set(factory->GetSale(ItemType::Portrait, item));
}

void PortraitController::ChoosePortrait(const std::string& portraitId) {
  TextMap data{{kCurrentPortrait, portraitId}};
  const Sprite sprite = portraitLoader ? portraitLoader->GetSpriteById(portraitId) : Sprite{};
  // Without a picture for the id, the career view and the party keep the portrait they have, but
  // the id is still saved below.
  if (sprite) {
    if (careerView) careerView->SetPortrait(sprite);
    if (partyCallbacks) partyCallbacks->UpdatePortrait(portraitId);
  }
  // The local copy goes before the fetcher, which takes the map by move and leaves nothing to
  // read. It also has to precede ShowWhetherInUse, which looks the choice up in that local data.
  if (const Handle<CloudDataStore>& cloud = Service::CloudData()) cloud->UpdateUserData(data);
  if (const Handle<ICloudDataFetcher>& fetcher = Service::CloudDataFetcher()) {
    fetcher->UpdatePlayerData(std::move(data),
                              {*this,
                               [](const std::string& error) {
                                 // A failed save is only logged; the portrait already shown is not
                                 // put back.
                                 if (!error.empty()) Log::Error("{}", error);
                               }},
                              true);
  }
  ShowWhetherInUse(portraitId);
}

void PortraitController::OnPurchased(const Sale& sale) {
  // The purchase window reports sales of other item types as well, and those are not this page's
  // concern.
  if (sale.type != ItemType::Portrait || !factory) return;
  Log::Message("Purchase succesfull. Setting availability");
  // Asked again after the sale, so the button shows the factory's present answer and not the one
  // from when the list was built.
  const Availability availability = factory->GetAvailability(ItemType::Portrait, sale.itemId);
  for (const Handle<ItemButtonView>& button : buttons) {
    if (!button || button->ItemID() != sale.itemId) continue;
    ShowOn(button, availability);
    if (const Handle<NumberView> price = button->GetComponent<NumberView>()) price->ToggleActive(false);
  }
  Log::Message("{}", availability.ToString());
  if (view)
    if (const auto shown = view->AvailableView()) shown->Set(availability);
}

}  // namespace vorrak
