#pragma once

#include <string>

#include "engine/component.h"
#include "engine/scene_event.h"
#include "ui/collection_store/items/item_records.h"
#include "ui/kit/settable_item.h"

namespace vorrak {

class Button;
class Image;
class NumberView;
class Text;

// The one panel through which anything is bought with the game's currencies: the offer, its price against
// the wallet, and the buy button.
class ItemPurchasingView : public Component, public ISettableItem<Sale> {
 public:
  static void Describe(Type<ItemPurchasingView>& type);

  // Shows the offer and opens the panel. The buy button works only when the wallet covers the price; when it
  // does not, the panel says how much is missing and where more comes from.
  void Set(const Sale& sale) override;
  void SetItemType(ItemType type);
  void UpdateProgress(std::string message);
  // Announces the offer that was bought.
  void ShowPurchaseSuccessfulView(const Sale& sale);
  void ShowPurchaseErrorView(std::string error);
  // For wired events.
  void ResetItemName(std::string defaultItemName);
  const Sale& CurrentSale() const { return currentSale; }

  // Wired to the buy and cancel controls.
  void OnPurchaseClicked();
  void OnCancelClicked() { CancelClicked.Raise(); }

  SceneEventOf<std::string> ProgressUpdated;
  SceneEventOf<std::string> PurchaseError;
  SceneEvent PurchaseSuccessful;
  Event<> CancelClicked;
  Event<Sale> PurchaseButtonClicked;
  Event<Sale> PurchaseSuccessfull;

 private:
  void Awake() override;

  Handle<Image> itemImg;
  Handle<Text> itemNameTxt;
  Handle<Text> itemDescriptionTxt;
  Handle<Text> itemType;
  Handle<GameObject> standardCurrency;
  Handle<GameObject> premiumCurrency;
  Handle<NumberView> costView;
  Handle<NumberView> purchaseBtnCostView;
  Handle<NumberView> walletView;
  Handle<NumberView> balanceView;
  Handle<Button> purchaseBtn;
  Handle<Text> shortfallText;
  Sale currentSale;
};

}  // namespace vorrak
