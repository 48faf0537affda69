#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "ui/collection_store/items/item_records.h"
#include "ui/collection_store/items/selectable_item.h"
#include "ui/kit/settable_item.h"

namespace vorrak {

class Button;
class Image;

// A row of slots that items go into, such as a loadout's three guardians. Tapping a filled slot reports its
// item and then empties it.
class ItemSlotterView : public Component, public ISelectableItem, public ISettableItem<Slot> {
 public:
  static void Describe(Type<ItemSlotterView>& type);

  struct SlotUI {
    static void Describe(Type<SlotUI>& type);

    Handle<Image> img;
    Handle<Button> btn;
    std::string ItemID;
    bool IsSlotted = false;
  };

  // Into the first empty slot, or with `canOverride` the first slot.
  void Set(const Slot& slot) override;
  void SlotAt(int position, const Slot& slot);
  void UnSlot(std::string_view id);
  const std::vector<SlotUI>& Slots() const { return slots; }

  Event<std::string>& ItemSelectedEvent() override { return ItemSelected; }
  // A filled slot was tapped; it is still filled while this runs.
  Event<std::string> ItemSelected;
  Event<std::string> ItemSlotted;

 private:
  void Bind(std::size_t index, const Slot& slot);
  void Empty(SlotUI& slot);
  void ShowFilledHint();

  bool canSlotMultiple = false;
  bool canOverride = false;
  Sprite emptySprite;
  std::vector<SlotUI> slots;
  // Says how to take an item out: shown only while some slot holds one.
  Handle<GameObject> filledHint;
};

}  // namespace vorrak
