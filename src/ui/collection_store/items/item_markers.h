// The small parts of an item page that follow the item on show: its state, the loadout marks and the
// buttons that act on it.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "ui/collection_store/items/item_records.h"
#include "ui/collection_store/items/selectable_item.h"
#include "ui/kit/settable_item.h"

namespace vorrak {

class Button;

// Shows whether an item is owned, free to try this week, locked or still to come.
class ItemAvailabilityView : public Component, public ISettableItem<Availability> {
 public:
  static void Describe(Type<ItemAvailabilityView>& type);

  void Set(const Availability& availability) override;
  void SetAllOff();

 private:
  Handle<Button> parentBtn;
  Handle<GameObject> locked;
  Handle<GameObject> freeToTry;
  Handle<GameObject> available;
  Handle<GameObject> comingSoon;
  // Hides every mark while the item is in the loadout.
  bool SetOffOnItemSelected = false;
};

// Marks an item, and for a hero its skin, as part of the loadout.
class ItemSelectedView : public Component {
 public:
  static void Describe(Type<ItemSelectedView>& type);

  void Set(const ItemSelectedModel& model);

 private:
  Handle<GameObject> itemSelectedObject;
  Handle<GameObject> skinSelectedObject;
};

// Buttons that act on the item last given to them, such as choosing or buying it.
class ItemSelectableButtonsView : public Component,
                                  public ISelectableItem,
                                  public ISettableItem<std::string> {
 public:
  static void Describe(Type<ItemSelectableButtonsView>& type);

  void Set(const std::string& itemId) override;
  void SetActiveAll(bool state);
  const std::string& ItemId() const { return itemId; }

  Event<std::string>& ItemSelectedEvent() override { return ItemSelected; }
  Event<std::string> ItemSelected;

 private:
  std::vector<Handle<Button>> selectBtns;
  std::string itemId;
};

// A message and a button that the page's own wiring shows and enables.
class RequirementView : public Component {
 public:
  static void Describe(Type<RequirementView>& type);

  void SetMessageStatus(bool status);
  void ButtonInteractability(bool interactable);

 private:
  Handle<GameObject> message;
  Handle<Button> button;
};

}  // namespace vorrak
