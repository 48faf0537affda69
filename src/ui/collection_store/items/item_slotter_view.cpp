/*
 * Puts items into a fixed row of slots and takes them out again. Set chooses a slot and SlotAt is
 * told one; both end in Bind, which fills it and arms its button. A tap or UnSlot leads to Empty,
 * which undoes that.
 */
#include "ui/collection_store/items/item_slotter_view.h"

#include <algorithm>

#include "core/log.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(ItemSlotterView);

void ItemSlotterView::Describe(Type<ItemSlotterView>& type) {
  type.Field("canSlotMultiple", &ItemSlotterView::canSlotMultiple)
      .Field("canOverride", &ItemSlotterView::canOverride)
      .Field("emptySprite", &ItemSlotterView::emptySprite)
      .Field("slots", &ItemSlotterView::slots)
      .Field("filledHint", &ItemSlotterView::filledHint);
}

void ItemSlotterView::SlotUI::Describe(Type<SlotUI>& type) {
  type.Field("img", &SlotUI::img).Field("btn", &SlotUI::btn);
}

void ItemSlotterView::Set(const Slot& slot) {
  // Only Set refuses an item that is already in the row; SlotAt does not check. When every slot is
  // filled and canOverride is off, the item is dropped silently.
  if (!canSlotMultiple &&
      std::ranges::any_of(slots, [&](const SlotUI& ui) { return ui.ItemID == slot.itemId; }))
    return;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i].IsSlotted || canOverride) {
      Bind(i, slot);
      return;
    }
  }
}

void ItemSlotterView::SlotAt(int position, const Slot& slot) {
  if (position < 0 || position >= static_cast<int>(slots.size())) {
    Log::Error("Slot passed in is out of bounds ({})", Host().Path());
    return;
  }
  Bind(static_cast<std::size_t>(position), slot);
}

void ItemSlotterView::Bind(std::size_t index, const Slot& slot) {
  SlotUI& ui = slots[index];
  ShowSprite(ui.img, slot.sprite);
  if (ui.btn) {
    ui.btn->onClick.Clear();
    // The id is copied because Empty clears the slot's own. An item replaced by another Bind is
    // not announced here, only a tapped one.
    ui.btn->onClick.Add(*this, [this, index] {
      // Announced while still filled, then emptied.
      const std::string id = slots[index].ItemID;
      ItemSelected.Raise(id);
      Empty(slots[index]);
    });
  }
  ui.IsSlotted = true;
  ui.ItemID = slot.itemId;
  ShowFilledHint();
  // Raised last, when the slot and the hint already show the new item.
  ItemSlotted.Raise(ui.ItemID);
}

void ItemSlotterView::Empty(SlotUI& slot) {
  ShowSprite(slot.img, emptySprite);
  if (slot.btn) slot.btn->onClick.Clear();
  slot.IsSlotted = false;
  slot.ItemID.clear();
  ShowFilledHint();
}

void ItemSlotterView::ShowFilledHint() {
  if (filledHint) filledHint->SetActive(std::ranges::any_of(slots, &SlotUI::IsSlotted));
}

// Empties the first match only and raises nothing.
void ItemSlotterView::UnSlot(std::string_view id) {
  const auto found = std::ranges::find(slots, id, &SlotUI::ItemID);
  if (found != slots.end()) Empty(*found);
}

}  // namespace vorrak
