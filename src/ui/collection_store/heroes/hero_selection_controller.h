#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "ui/collection_store/items/item_records.h"
#include "ui/collection_store/skills/skill_models.h"

namespace vorrak {

class HeroInformationView;
class Item3dView;
class ItemAvailabilityView;
class ItemButtonView;
class ItemFactory;
class ItemPurchasingView;
class ItemScrollView;
class ItemSelectableButtonsView;
class NumberView;
class PassiveAbilitiesView;
class SkillAbilitiesView;
class SkinSelectionView;
class UnitDataStore;
struct HeroInformationViewModel;

// The widgets of the hero page, as the scene lays them out.
struct HeroSelectionViews {
  static void Describe(Type<HeroSelectionViews>& type);

  Handle<HeroInformationView> informationView;
  Handle<ItemScrollView> heroScrollView;
  Handle<Item3dView> threeDView;
  Handle<ItemAvailabilityView> availabilityView;
  Handle<ItemAvailabilityView> skinAvialability;
  Handle<ItemSelectableButtonsView> purchaseSkin;
  Handle<NumberView> skinPrice;
  Handle<GameObject> skineBaseNotOwned;
  Handle<GameObject> skinPurchaseButton;
  Handle<NumberView> currencyView;
  Handle<ItemSelectableButtonsView> selectionView;
  Handle<SkinSelectionView> skinSelectionView;
  Handle<ItemSelectableButtonsView> purchaseSelectionView;
  Handle<ItemPurchasingView> purchasingView;
  Handle<SkillAbilitiesView> skillAbilitiesView;
  Handle<PassiveAbilitiesView> passiveAbilitiesView;
  Handle<GameObject> heroPurchasedParty;
  Handle<GameObject> heroSkinPurchasedParty;
};

// The hero page: browse the heroes and their skins, read their skills, and choose the hero, with one of its
// owned skins, for the next match. Choices go straight into the saved loadout.
class HeroSelectionController : public Object {
 public:
  HeroSelectionController(UnitDataStore& unitDataStore, ItemFactory& factory, HeroSelectionViews views);

  // After a purchase of a hero or one of its skins.
  void OnPurchased(const Sale& sale);

 private:
  void SetSkinBuyPressable(bool isPressable);
  void OpenPurchase(ItemType type, const std::string& id);
  void OnPageOpened();
  void ShowHero(const std::string& id);
  void ChooseHero(const std::string& heroId);
  void ChooseFirstPlayableHero();
  enum class Panel { None, Skill, Passive };
  void ShowAbilityPanel(Panel panel);
  void OnSkinTapped(const std::string& unitId, const std::string& skinId);
  // `position` is the skill button's place in the row.
  void ShowSkillDetails(const std::string& heroId, const std::string& skillId, int position);
  void StoreSkillIcons(const std::string& heroId);
  void RefreshButtons();
  void Highlight();
  void ShowPrice(const Handle<NumberView>& label, int price);
  HeroInformationViewModel InformationOf(const std::string& id);
  std::optional<PassiveAbilitiesModel> PassiveOf(const std::string& heroId, const Ability& ability);
  std::optional<PassiveAbilitiesModel> AutoAttackOf(const std::string& heroId, const Ability& ability);
  std::optional<SkillAbilitiesModel> ActiveOf(const std::string& heroId, const Ability& ability);

  ItemFactory& factory;
  UnitDataStore& unitDataStore;
  HeroSelectionViews views;
  std::vector<Handle<ItemButtonView>> heroButtons;
  bool buttonsMade = false;
  std::string selectedId;
  std::string selectedSkinId;
};

// Keeps durations and distances as written and makes "p" a percentage: "15p" reads "15%".
std::string NormalisedHeroValue(std::string value);

}  // namespace vorrak
