/*
 * Declares the detail sheet and the ability panel, two components that are filled through the same
 * ISettableItem interface. Their widgets are handles named in Describe, and the panel nests its
 * views in groups, one of which is on show at a time.
 */
#pragma once

#include <vector>

#include "engine/component.h"
#include "ui/collection_store/items/item_records.h"
#include "ui/kit/settable_item.h"

namespace vorrak {

class Image;
class Slider;
class Text;

// The detail sheet of an item: name, description, ratings and numbers.
class ItemDetailsView : public Component, public ISettableItem<ItemDeets> {
 public:
  static void Describe(Type<ItemDetailsView>& type);

  void Set(const ItemDeets& deets) override;

 private:
  Handle<Text> nameTxt;
  Handle<Text> descriptionTxt;
  Handle<Slider> baseAttackSlider;
  Handle<Slider> baseDefenseSlider;
  Handle<Slider> baseSupportSlider;
  Handle<Slider> maxAttackSlider;
  Handle<Slider> maxDefenseSlider;
  Handle<Slider> maxSupportSlider;
  Handle<Text> recommendedUseTxt;
  Handle<Text> roleTxt;
  Handle<Text> cooldownTxt;
  Handle<Image> unitIconImg;
  Handle<Text> costTxt;
  Handle<Text> plasmaCharges;
  Handle<Text> rangeTxt;
  Handle<Text> gridSpaceTxt;
};

// An item's abilities, in the first group whose size fits them.
class ItemAbilitiesView : public Component, public ISettableItem<std::vector<Ability>> {
 public:
  static void Describe(Type<ItemAbilitiesView>& type);

  // The widgets for one ability; the second icon is hidden when the ability has none.
  struct AbilityView {
    static void Describe(Type<AbilityView>& type);

    Handle<Text> nameTxt;
    Handle<Text> descriptionTxt;
    Handle<Image> mainIconImg;
    Handle<Image> secondIconImg;
  };

  struct AbilityGroup {
    static void Describe(Type<AbilityGroup>& type);
    // Set compares this with the number of abilities to choose a group.
    int Total() const { return static_cast<int>(views.size()); }

    std::vector<AbilityView> views;
    Handle<GameObject> parent;
  };

  // Nothing changes for no abilities.
  void Set(const std::vector<Ability>& abilities) override;

 private:
  // Order matters: the last group takes the abilities when they outnumber the groups, and the
  // first of two equally large groups wins.
  std::vector<AbilityGroup> abilityGroups;
};

}  // namespace vorrak
