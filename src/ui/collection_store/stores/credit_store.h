#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/event.h"
#include "ui/collection_store/items/item_records.h"

namespace vorrak {

class Image;
class ItemFactory;
class ItemPurchasingView;
class Text;

// One pack of bastion credits as its tile shows it.
struct ZuvodivCreditItemModel {
  std::string id;
  std::string nameTxt;
  // Left empty: the tiles keep the scene's picture.
  Sprite image;
  std::string ammount;
  std::string price;
  std::string baseAmount;
  std::string bonusAmount;
};

class ZuvodivCreditItemView : public Component {
 public:
  static void Describe(Type<ZuvodivCreditItemView>& type);

  void Set(const ZuvodivCreditItemModel* model);
  void SetId(std::string newId) { id = std::move(newId); }
  void SetName(std::string name);
  void SetImage(Sprite sprite);
  void SetAmount(std::string amount);
  void SetBonusAmount(std::string amount);
  void SetPrice(std::string price);
  void SetBaseAmount(std::string amount);

  // Bound to the tile's button.
  void SelectItem() { OnItemSelected.Raise(id); }

  Event<std::string> OnItemSelected;

 private:
  Handle<Text> nameTxt;
  Handle<Image> image;
  Handle<Text> ammountTxt;
  Handle<Text> priceTxt;
  Handle<Text> bonusTxt;
  Handle<Text> baseAmountTxt;
  // Shown only for a pack with a bonus: without one, the base is the amount itself.
  Handle<GameObject> bonusRow;
  std::string id;
};

// The page of bastion credit packs, a fixed row of tiles.
class ZuvodivCreditStoreView : public Component {
 public:
  static void Describe(Type<ZuvodivCreditStoreView>& type);

  // Extra models are left out and extra tiles keep what they show.
  void SetModels(const std::vector<ZuvodivCreditItemModel>& models);

  Event<std::string> ItemSelected;

 private:
  void Awake() override;

  std::vector<Handle<ZuvodivCreditItemView>> itemsViews;
};

// Fills the credit page from the catalogue and opens the purchasing panel on a tapped pack. A bought pack's
// credits show in the cached balance at once; the backend granted them with the purchase.
class ZuvodivCreditStoreController : public Object {
 public:
  ZuvodivCreditStoreController(ZuvodivCreditStoreView* view, ItemFactory& itemFactory,
                               ItemPurchasingView* purchasingView);

  void SetModels();
  ZuvodivCreditItemModel ToViewModel(const ScrollItem& item) const;
  void OnItemSelected(const std::string& id);
  void OnPurchaseSuccessfull(const Sale& sale);

 private:
  Handle<ZuvodivCreditStoreView> view;
  Handle<ItemPurchasingView> purchasingView;
  Handle<ItemFactory> itemFactory;
};

}  // namespace vorrak
