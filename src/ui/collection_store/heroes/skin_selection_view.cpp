/*
 * Fills a fixed strip of skin tiles from models and turns a tap on a tile into a selection. A tap
 * climbs from the item button through SkinButtonView to OnButtonTapped, which moves the highlight
 * and then raises the hero id together with the skin id. That hero id is the one stored by the
 * last Set, so Set has to run before a tap can name its hero. The tiles are reused from hero to
 * hero rather than created.
 */
#include "ui/collection_store/heroes/skin_selection_view.h"

#include "engine/engine.h"
#include "ui/collection_store/items/item_markers.h"
#include "ui/collection_store/items/item_scroll_view.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(SkinButtonView);
VORRAK_TYPE(SkinSelectionView);

void SkinButtonView::Describe(Type<SkinButtonView>& type) {
  type.Field("buttonsView", &SkinButtonView::buttonsView)
      .Field("availabilityView", &SkinButtonView::availabilityView)
      .Field("disabled", &SkinButtonView::disabled)
      .Field("number", &SkinButtonView::number);
}

void SkinButtonView::Awake() {
  if (buttonsView)
    buttonsView->ItemSelected.Add(*this, [this](const std::string& skinId) { ItemSelected.Raise(skinId); });
}

void SkinButtonView::Set(const SkinButtonModel& model) {
  if (buttonsView) buttonsView->Set(model.item);
  if (availabilityView) availabilityView->Set(model.availability);
  id = model.id;
  SetState(model.isDisabled);
}

// The overlay and the button's response change together, so a tile marked as disabled also stops
// taking taps.
void SkinButtonView::SetState(bool isDisabled) {
  SetShown(disabled, isDisabled);
  if (buttonsView) buttonsView->SetInteracability(!isDisabled);
}

void SkinButtonView::SetButtonStatus(bool status) {
  SetShown(number, status);
}

void SkinButtonView::TurnOnHighlight() {
  if (buttonsView) buttonsView->ToggleHighlight(true);
}

void SkinButtonView::TurnOfHighlight() {
  if (buttonsView) buttonsView->ToggleHighlight(false);
}

void SkinSelectionView::Describe(Type<SkinSelectionView>& type) {
  type.Field("buttons", &SkinSelectionView::buttons)
      .Field("OnSkinAddedToLoadout", &SkinSelectionView::OnSkinAddedToLoadout);
}

void SkinSelectionView::Awake() {
  for (const Handle<SkinButtonView>& button : buttons)
    if (button) button->ItemSelected.Add(*this, &SkinSelectionView::OnButtonTapped);
}

void SkinSelectionView::OnButtonTapped(const std::string& skinId) {
  TurnOffAllHighlights();
  // An empty id must not reach TurnOnById: a tile that was never filled has an empty id too and
  // would light up. The event is still raised, with an empty skin.
  if (!skinId.empty()) TurnOnById(skinId);
  ItemSelected.Raise(id, skinId);
}

void SkinSelectionView::Set(const SkinSelectionModel& model) {
  id = model.id;
  SetButtonModels(model.buttonModels);
}

void SkinSelectionView::SetButtonModels(const std::vector<SkinButtonModel>& models) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    // A hero with fewer skins than the strip has tiles shows only its own; the rest are left out.
    buttons[i]->Host().SetActive(i < models.size());
    // With 5 tiles and 3 models, tiles 0 to 2 are filled, and 3 and 4 end up inactive, disabled
    // and without their number. Models past the last tile are not shown.
    if (i < models.size()) {
      buttons[i]->Set(models[i]);
    } else {
      buttons[i]->SetState(true);
      buttons[i]->SetButtonStatus(false);
    }
  }
}

void SkinSelectionView::TurnOffAllHighlights() {
  for (const Handle<SkinButtonView>& button : buttons)
    if (button) button->TurnOfHighlight();
}

void SkinSelectionView::TurnOnById(std::string_view skinId) {
  for (const Handle<SkinButtonView>& button : buttons)
    if (button && button->ID() == skinId) button->TurnOnHighlight();
}

void SkinSelectionView::TurnOnFirst() {
  if (!buttons.empty() && buttons.front()) buttons.front()->TurnOnHighlight();
}

}  // namespace vorrak
