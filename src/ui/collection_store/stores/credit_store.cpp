/*
 * Turns the catalogue's credit packs into tiles, and a tap on a tile into a sale. The controller
 * builds one model for each item the factory lists and hands them to the view, which fills its
 * tiles in order. A tapped tile raises its id, the view passes it on, and the controller gives the
 * matching sale to the purchasing panel. When the panel reports a purchase, the pack is looked up
 * again by id and its amount goes into the wallet.
 */
#include "ui/collection_store/stores/credit_store.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "services/data/cloud_data_store.h"
#include "services/player/catalogs.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"
#include "ui/collection_store/rewards/item_sprites.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

namespace {

// Null when there is no cache or no pack with that id. The pointer leads into the cache's own
// list, so callers use it at once and do not keep it.
const CatalogItem* FindPack(std::string_view id) {
  Handle<CloudDataStore> cache = Service::CloudData();
  if (!cache) return nullptr;
  const auto& packs = cache->Catalogs().ZuvodivCreditPacks;
  const auto pack = std::ranges::find(packs, id, &CatalogItem::id);
  return pack == packs.end() ? nullptr : &*pack;
}

}  // namespace

VORRAK_TYPE(ZuvodivCreditItemView);

void ZuvodivCreditItemView::Describe(Type<ZuvodivCreditItemView>& type) {
  type.Field("nameTxt", &ZuvodivCreditItemView::nameTxt)
      .Field("image", &ZuvodivCreditItemView::image)
      .Field("ammountTxt", &ZuvodivCreditItemView::ammountTxt)
      .Field("priceTxt", &ZuvodivCreditItemView::priceTxt)
      .Field("bonusTxt", &ZuvodivCreditItemView::bonusTxt)
      .Field("baseAmountTxt", &ZuvodivCreditItemView::baseAmountTxt)
      .Field("bonusRow", &ZuvodivCreditItemView::bonusRow)
      .Method("SelectItem", &ZuvodivCreditItemView::SelectItem);
}

// A null model leaves the tile as it was.
void ZuvodivCreditItemView::Set(const ZuvodivCreditItemModel* model) {
  if (!model) return;
  SetId(model->id);
  SetName(model->nameTxt);
  SetImage(model->image);
  SetAmount(model->ammount);
  SetBonusAmount(model->bonusAmount);
  SetPrice(model->price);
  SetBaseAmount(model->baseAmount);
  // With a description of "500,50" and a pack amount of 550, the bonus row and the base both show.
  // With a bare "500" there is no bonus, so both are hidden. A base equal to the amount stays
  // hidden even beside a bonus.
  const bool hasBonus = !model->bonusAmount.empty();
  SetShown(bonusRow, hasBonus);
  if (baseAmountTxt) baseAmountTxt->Host().SetActive(hasBonus && model->baseAmount != model->ammount);
}

void ZuvodivCreditItemView::SetName(std::string name) {
  ShowText(nameTxt, std::move(name));
}

void ZuvodivCreditItemView::SetImage(Sprite sprite) {
  // The controller's models carry no sprite, so without this check the scene's picture would be
  // replaced by an empty one.
  if (sprite) ShowSprite(image, std::move(sprite));
}

void ZuvodivCreditItemView::SetAmount(std::string amount) {
  ShowText(ammountTxt, std::move(amount));
}

void ZuvodivCreditItemView::SetBonusAmount(std::string amount) {
  ShowText(bonusTxt, std::move(amount));
}

void ZuvodivCreditItemView::SetPrice(std::string price) {
  ShowText(priceTxt, std::move(price));
}

void ZuvodivCreditItemView::SetBaseAmount(std::string amount) {
  ShowText(baseAmountTxt, std::move(amount));
}

VORRAK_TYPE(ZuvodivCreditStoreView);

void ZuvodivCreditStoreView::Describe(Type<ZuvodivCreditStoreView>& type) {
  type.Field("itemsViews", &ZuvodivCreditStoreView::itemsViews);
}

void ZuvodivCreditStoreView::Awake() {
  for (const Handle<ZuvodivCreditItemView>& tile : itemsViews) {
    if (tile) tile->OnItemSelected.Add(*this, [this](const std::string& id) { ItemSelected.Raise(id); });
  }
}

void ZuvodivCreditStoreView::SetModels(const std::vector<ZuvodivCreditItemModel>& models) {
  for (std::size_t i = 0; i < models.size() && i < itemsViews.size(); ++i) {
    if (itemsViews[i]) itemsViews[i]->Set(&models[i]);
  }
}

ZuvodivCreditStoreController::ZuvodivCreditStoreController(ZuvodivCreditStoreView* view,
                                                           ItemFactory& itemFactory,
                                                           ItemPurchasingView* purchasingView)
    : view(view), purchasingView(purchasingView), itemFactory(itemFactory) {
  // Works through the members, which the initialiser list has already set.
  SetModels();
  if (view) view->ItemSelected.Add(*this, &ZuvodivCreditStoreController::OnItemSelected);
  if (purchasingView) {
    purchasingView->PurchaseSuccessfull.Add(*this, &ZuvodivCreditStoreController::OnPurchaseSuccessfull);
  }
}

void ZuvodivCreditStoreController::SetModels() {
  if (!view || !itemFactory) return;
  std::vector<ZuvodivCreditItemModel> models;
  // A missing list counts as an empty one, and the tiles then keep what they show.
  for (const ScrollItem& item :
       itemFactory->GetScrollItems(ItemType::ZuvodivCreditPack).value_or(std::vector<ScrollItem>{})) {
    models.push_back(ToViewModel(item));
  }
  view->SetModels(models);
}

ZuvodivCreditItemModel ZuvodivCreditStoreController::ToViewModel(const ScrollItem& item) const {
  ZuvodivCreditItemModel model;
  const CatalogItem* pack = FindPack(item.id);
  // The description reads "base,bonus"; anything after a second comma is not shown.
  const std::size_t comma = item.description.find(',');
  // Without a comma the whole text is the base. For "500,50,x" the commas sit at 3 and 6, so the
  // base is "500" and the bonus takes 6 - 3 - 1 = 2 characters, "50".
  model.baseAmount = item.description.substr(0, comma);
  if (comma != std::string::npos) {
    const std::size_t next = item.description.find(',', comma + 1);
    model.bonusAmount =
        item.description.substr(comma + 1, next == std::string::npos ? next : next - comma - 1);
  }
  // An item whose pack is not in the cache still gets a model, with name and amount blank. Its
  // price comes from the factory and does not depend on the pack.
  model.nameTxt = pack ? ItemName(*pack) : "";
  model.id = item.id;
  model.ammount = pack ? std::to_string(pack->amount) : "";
  model.price = std::to_string(itemFactory ? itemFactory->GetPrice(ItemType::ZuvodivCreditPack, item.id) : 0);
  return model;
}

void ZuvodivCreditStoreController::OnItemSelected(const std::string& id) {
  LogInfo("{}", id);
  if (purchasingView && itemFactory)
    purchasingView->Set(itemFactory->GetSale(ItemType::ZuvodivCreditPack, id));
}

void ZuvodivCreditStoreController::OnPurchaseSuccessfull(const Sale& sale) {
  if (sale.type != ItemType::ZuvodivCreditPack) return;
  const CatalogItem* pack = FindPack(sale.itemId);
  if (!pack) return;
  // Adds the pack's amount alone: the bonus in the description is only text for the tile and is
  // not counted on top.
  if (Handle<Wallet> wallet = Service::Wallet()) wallet->AddCurrency(Currency::Standard, pack->amount);
}

}  // namespace vorrak
