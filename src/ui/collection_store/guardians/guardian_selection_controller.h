#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "ui/collection_store/items/item_records.h"

namespace vorrak {

class GuardianInformationView;
class Item3dView;
class ItemAvailabilityView;
class ItemButtonView;
class ItemFactory;
class ItemPurchasingView;
class ItemScrollView;
class ItemSelectableButtonsView;
class ItemSlotterView;
class ItemTierView;
class NumberView;
class UnitDataStore;
struct GuardianInformationModel;

// The widgets of the guardian page, as the scene lays them out.
struct GuardianSelectionViews {
  static void Describe(Type<GuardianSelectionViews>& type);

  Handle<GuardianInformationView> infromationView;
  Handle<ItemTierView> tierViews;
  Handle<Item3dView> threeD;
  Handle<ItemScrollView> scrollView;
  Handle<ItemSelectableButtonsView> selectableButtonsView;
  Handle<ItemSelectableButtonsView> purchaseButtons;
  std::vector<Handle<NumberView>> guardianCurrencyViews;
  Handle<ItemPurchasingView> purchasingView;
  Handle<ItemSlotterView> slotter;
  Handle<ItemAvailabilityView> availabilityView;
  Handle<GameObject> guardianPurchasedParty;
};

// The guardian page: browse the guardians and their tiers, and fill the loadout's three guardian slots,
// which are saved at each change.
class GuardianSelectionController : public Object {
 public:
  GuardianSelectionController(GuardianSelectionViews views, ItemFactory& factory,
                              UnitDataStore& unitDatastore);

  // After a purchase of a guardian.
  void OnPurchased(const Sale& sale);

 private:
  void ChooseFirstPlayableGuardians();
  void OpenPurchase(const std::string& id);
  void OnPageOpened();
  void RefreshList();
  void ShowGuardian(const std::string& guardianId);
  void AddToLoadout(const std::string& id);
  void OnSlotEmptied(const std::string& id);
  void OnTierChosen(const std::string& itemId);
  // None when neither the catalogue nor the unit data know the id.
  std::optional<GuardianInformationModel> InformationOf(const std::string& id);

  ItemFactory& factory;
  GuardianSelectionViews guardianSelectionViews;
  std::string selectedGuardian;
  std::vector<Handle<ItemButtonView>> buttons;
  bool buttonsMade = false;
  UnitDataStore& unitDatastore;
};

}  // namespace vorrak
