#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "ui/collection_store/items/item_records.h"

namespace vorrak {

class AssetLoader;
class CareerView;
class ItemButtonView;
class ItemFactory;
class ItemSelectionView;
class LobbyPartyCallbacks;

// The portrait page: pick the portrait that the profile and the party show, or buy one. The choice is kept
// in the player's data on the backend.
class PortraitController : public Object {
 public:
  PortraitController(Handle<ItemSelectionView> view, ItemFactory& factory, Handle<CareerView> careerView,
                     Handle<LobbyPartyCallbacks> partyCallbacks);

  void OnPurchased(const Sale& sale);
  // The portrait in use says so and offers no choosing; any other owned one offers it.
  void ShowWhetherInUse(const std::string& portraitId);
  void Destroy();

 private:
  void OnPortraitTapped(const std::string& itemId);
  void OnBuyPressed(const std::string& item);
  void ChoosePortrait(const std::string& portraitId);

  std::vector<Handle<ItemButtonView>> buttons;
  Handle<ItemSelectionView> view;
  ItemFactory* factory;
  Handle<CareerView> careerView;
  Handle<LobbyPartyCallbacks> partyCallbacks;
  Handle<AssetLoader> portraitLoader;
};

}  // namespace vorrak
