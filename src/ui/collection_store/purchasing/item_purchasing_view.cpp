/*
 * Fills the purchase panel from one Sale and passes the player's decision on as events. Set works
 * out the balance and keeps a copy of the offer, which OnPurchaseClicked raises to listeners such
 * as ItemPurchaseController before the panel closes. Progress, success and errors come back
 * through methods that only raise events, so whatever displays them listens from outside.
 */
#include "ui/collection_store/purchasing/item_purchasing_view.h"

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"
#include "ui/social_account/profile/top_bar_view.h"

namespace vorrak {

namespace {

// A term.
const char* TypeLabel(ItemType type) {
  switch (type) {
    case ItemType::Hero:
      return "Rewards/type_hero";
    case ItemType::HeroSkin:
      return "Rewards/type_skin";
    case ItemType::Guardian:
      return "Rewards/type_guardian";
    case ItemType::Card:
      return "Rewards/type_card";
    case ItemType::Portrait:
      return "Rewards/type_portrait";
    case ItemType::BoosterPack:
      return "Rewards/type_booster";
    case ItemType::ZuvodivCreditPack:
      return "Rewards/type_credits";
    // These kinds have no label. The null result makes SetItemType write an empty text.
    case ItemType::Reward:
    case ItemType::StandardCurrency:
    case ItemType::PremiumCurrency:
      break;
  }
  return nullptr;
}

// Lets a panel leave out any of its number fields.
void ShowAmount(const Handle<NumberView>& view, int amount) {
  if (view) view->Set(amount);
}

}  // namespace

VORRAK_TYPE(ItemPurchasingView);

void ItemPurchasingView::Describe(Type<ItemPurchasingView>& type) {
  type.Field("itemImg", &ItemPurchasingView::itemImg)
      .Field("itemNameTxt", &ItemPurchasingView::itemNameTxt)
      .Field("itemDescriptionTxt", &ItemPurchasingView::itemDescriptionTxt)
      .Field("itemType", &ItemPurchasingView::itemType)
      .Field("standardCurrency", &ItemPurchasingView::standardCurrency)
      .Field("premiumCurrency", &ItemPurchasingView::premiumCurrency)
      .Field("costView", &ItemPurchasingView::costView)
      .Field("purchaseBtnCostView", &ItemPurchasingView::purchaseBtnCostView)
      .Field("walletView", &ItemPurchasingView::walletView)
      .Field("balanceView", &ItemPurchasingView::balanceView)
      .Field("purchaseBtn", &ItemPurchasingView::purchaseBtn)
      .Field("shortfallText", &ItemPurchasingView::shortfallText)
      .Field("ProgressUpdated", &ItemPurchasingView::ProgressUpdated)
      .Field("PurchaseError", &ItemPurchasingView::PurchaseError)
      .Field("PurchaseSuccessful", &ItemPurchasingView::PurchaseSuccessful)
      .Method("OnPurchaseClicked", &ItemPurchasingView::OnPurchaseClicked)
      .Method("OnCancelClicked", &ItemPurchasingView::OnCancelClicked)
      .Method("ResetItemName", &ItemPurchasingView::ResetItemName);
}

void ItemPurchasingView::Awake() {
  if (purchaseBtn) purchaseBtn->onClick.Add(*this, &ItemPurchasingView::OnPurchaseClicked);
}

void ItemPurchasingView::Set(const Sale& sale) {
  // An offer without a picture of its own shows none rather than the last offer's.
  if (itemImg) {
    if (sale.sprite) ShowSprite(itemImg, sale.sprite);
    itemImg->Host().SetActive(static_cast<bool>(sale.sprite));
  }
  ShowText(itemNameTxt, sale.itemName);
  SetItemType(sale.type);
  ShowText(itemDescriptionTxt, sale.itemDescription);

  // With 300 owned and a cost of 450 the balance is -150: the wallet reads 300, the cost -450, the
  // buy button 450, and the shortfall text names 150.
  const int balance = sale.ownedAmount - sale.cost;
  ShowAmount(walletView, sale.ownedAmount);
  ShowAmount(costView, -sale.cost);
  ShowAmount(purchaseBtnCostView, sale.cost);
  // Short of the price, the balance after buying reads below zero: what is still missing.
  ShowAmount(balanceView, balance);
  // A balance of exactly 0 still buys, the same limit that ItemPurchaseController::AttemptPurchase
  // applies.
  if (purchaseBtn) purchaseBtn->SetInteractable(balance >= 0);
  if (shortfallText) {
    if (balance < 0) {
      const char* term =
          sale.currency == Currency::Premium ? "Store/short_of_premium" : "Store/short_of_standard";
      // The balance is negated so that the sentence names the missing amount as a positive number.
      ShowText(shortfallText, Replace(Localization::Get(term), "<amount>", std::to_string(-balance)));
    }
    // Set on every call, so a shortfall from the last offer disappears when the next one is
    // affordable.
    shortfallText->Host().SetActive(balance < 0);
  }

  Host().SetActive(true);
  // Kept by value, so the click sends the offer on show even if the caller's Sale is gone by then.
  currentSale = sale;
  SetShown(standardCurrency, sale.currency == Currency::Standard);
  SetShown(premiumCurrency, sale.currency == Currency::Premium);
}

void ItemPurchasingView::SetItemType(ItemType type) {
  const char* label = TypeLabel(type);
  // Writing the empty string clears the label of the previous offer.
  ShowText(itemType, label ? Localization::Get(label) : std::string());
}

void ItemPurchasingView::UpdateProgress(std::string message) {
  ProgressUpdated.Raise(std::move(message));
}

void ItemPurchasingView::ShowPurchaseSuccessfulView(const Sale& sale) {
  // The two events differ by one letter. PurchaseSuccessfull hands the sale to listeners in code
  // and is raised first; PurchaseSuccessful carries no data and is the one listed in Describe.
  PurchaseSuccessfull.Raise(sale);
  PurchaseSuccessful.Raise();
}

void ItemPurchasingView::ShowPurchaseErrorView(std::string error) {
  PurchaseError.Raise(std::move(error));
}

void ItemPurchasingView::ResetItemName(std::string) {
  ShowText(itemNameTxt, "UNLOCK *");
}

void ItemPurchasingView::OnPurchaseClicked() {
  // The panel closes whatever the listeners decide, and the outcome is reported later through the
  // progress, success and error events.
  PurchaseButtonClicked.Raise(currentSale);
  Host().SetActive(false);
}

}  // namespace vorrak
