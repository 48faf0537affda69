/*
 * Turns item state already worked out elsewhere into visible marks and button states. The
 * availability and selection views keep no copy of the model they are given, so a change shows
 * only after another call to Set. The button view does store an id, which its click listeners read
 * and pass on through ItemSelected.
 */
#include "ui/collection_store/items/item_markers.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(ItemAvailabilityView);
VORRAK_TYPE(ItemSelectedView);
VORRAK_TYPE(ItemSelectableButtonsView);
VORRAK_TYPE(RequirementView);

void ItemAvailabilityView::Describe(Type<ItemAvailabilityView>& type) {
  type.Field("parentBtn", &ItemAvailabilityView::parentBtn)
      .Field("locked", &ItemAvailabilityView::locked)
      .Field("freeToTry", &ItemAvailabilityView::freeToTry)
      .Field("available", &ItemAvailabilityView::available)
      .Field("comingSoon", &ItemAvailabilityView::comingSoon)
      .Field("SetOffOnItemSelected", &ItemAvailabilityView::SetOffOnItemSelected);
}

void ItemAvailabilityView::Set(const Availability& availability) {
  if (availability.isSelected && SetOffOnItemSelected) {
    SetAllOff();
    return;
  }
  // Owned outranks free: an item that is both shows only the available mark, and locked needs
  // neither flag. The coming-soon mark is independent, so an unowned, non-free item still to come
  // shows both locked and comingSoon.
  SetShown(available, availability.isOwned);
  SetShown(freeToTry, availability.isFree && !availability.isOwned);
  SetShown(locked, !availability.isOwned && !availability.isFree);
  SetShown(comingSoon, availability.isComingSoon);
  if (parentBtn) parentBtn->SetInteractable(!availability.isComingSoon);
}

void ItemAvailabilityView::SetAllOff() {
  for (const Handle<GameObject>& mark : {locked, freeToTry, available, comingSoon}) SetShown(mark, false);
}

void ItemSelectedView::Describe(Type<ItemSelectedView>& type) {
  type.Field("itemSelectedObject", &ItemSelectedView::itemSelectedObject)
      .Field("skinSelectedObject", &ItemSelectedView::skinSelectedObject);
}

void ItemSelectedView::Set(const ItemSelectedModel& model) {
  SetShown(itemSelectedObject, model.isSelected);
  // The skin mark depends on the item mark: with isSelected false and skinSelected true, both stay
  // off.
  SetShown(skinSelectedObject, model.isSelected && model.skinSelected);
}

void ItemSelectableButtonsView::Describe(Type<ItemSelectableButtonsView>& type) {
  type.Field("selectBtns", &ItemSelectableButtonsView::selectBtns);
}

void ItemSelectableButtonsView::Set(const std::string& id) {
  itemId = id;
  for (const Handle<Button>& button : selectBtns) {
    if (!button) continue;
    // Set may run many times on the same buttons; without clearing, one click would raise the
    // event once per earlier call. This also drops listeners added to onClick from elsewhere.
    button->onClick.Clear();
    button->onClick.Add(*this, [this] { ItemSelected.Raise(itemId); });
  }
}

void ItemSelectableButtonsView::SetActiveAll(bool state) {
  // Acts on the button's host and leaves the stored id and click listeners in place.
  for (const Handle<Button>& button : selectBtns)
    if (button) button->Host().SetActive(state);
}

void RequirementView::Describe(Type<RequirementView>& type) {
  type.Field("message", &RequirementView::message)
      .Field("button", &RequirementView::button)
      .Method("SetMessageStatus", &RequirementView::SetMessageStatus)
      .Method("ButtonInteractability", &RequirementView::ButtonInteractability);
}

void RequirementView::SetMessageStatus(bool status) {
  SetShown(message, status);
}

void RequirementView::ButtonInteractability(bool interactable) {
  if (button) button->SetInteractable(interactable);
}

}  // namespace vorrak
