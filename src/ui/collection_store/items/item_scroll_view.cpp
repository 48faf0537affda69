/*
 * Builds a list of item buttons from records and keeps one of them highlighted. GenerateButtons
 * clones the template once per record; a tap then runs from the button's onClick through
 * SelectItem and its ItemSelected event to OnScrollButtonClicked, which announces the id for the
 * whole list. The list owns its clones and destroys them on a refill, so callers have to take the
 * new handles each time.
 */
#include "ui/collection_store/items/item_scroll_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(ItemButtonView);
VORRAK_TYPE(ItemScrollView);

void ItemButtonView::Describe(Type<ItemButtonView>& type) {
  type.Field("btn", &ItemButtonView::btn)
      .Field("image", &ItemButtonView::image)
      .Field("hightlight", &ItemButtonView::hightlight)
      .Method("SelectItem", &ItemButtonView::SelectItem);
}

void ItemButtonView::Set(const ScrollItem& item) {
  itemId = item.id;
  // An entry without a picture leaves the image as it was.
  if (item.sprite) ShowSprite(image, item.sprite);
  if (!btn) return;
  // Cleared first, so that a second Set does not make one tap announce twice. The handler reads
  // itemId when tapped, so an id given later through SetItemID is the one announced.
  btn->onClick.Clear();
  btn->onClick.Add(*this, [this] { SelectItem(); });
}

void ItemButtonView::ToggleHighlight(bool on) {
  SetShown(hightlight, on);
}

void ItemButtonView::SetInteracability(bool interactable) {
  if (btn) btn->SetInteractable(interactable);
}

void ItemButtonView::SelectItem() {
  ItemSelected.Raise(itemId);
}

void ItemScrollView::Describe(Type<ItemScrollView>& type) {
  type.Field("initWithFirst", &ItemScrollView::initWithFirst)
      .Field("buttonPrefab", &ItemScrollView::buttonPrefab)
      .Field("buttonParent", &ItemScrollView::buttonParent)
      .Field("emptyLook", &ItemScrollView::emptyLook)
      .Field("ScrollItemSelected", &ItemScrollView::ScrollItemSelected);
}

void ItemScrollView::Awake() {
  SetShown(buttonPrefab, false);
}

std::optional<std::vector<Handle<ItemButtonView>>> ItemScrollView::GenerateButtons(
    const std::vector<ScrollItem>& items) {
  DeleteButtons();
  // DeleteButtons has already put up emptyLook, so an empty list can leave here.
  if (items.empty()) return std::nullopt;
  for (const ScrollItem& item : items) AddButtonToGrid(item);
  SetShown(emptyLook, buttons.empty());
  // This calls the list's handler directly, so the button's own ItemSelected stays silent for the
  // first pick.
  if (initWithFirst && !buttons.empty() && buttons.front())
    OnScrollButtonClicked(buttons.front(), buttons.front()->ItemID());
  return buttons;
}

Handle<ItemButtonView> ItemScrollView::AddButtonToGrid(const ScrollItem& item) {
  if (!buttonPrefab) return {};
  GameObject& copy =
      Instantiate(*buttonPrefab, {.parent = buttonParent ? buttonParent : buttonPrefab->Parent()});
  copy.SetLocalPosition(Vec3(0));
  copy.SetLocalScale(Vec3(1));
  copy.SetName(buttonPrefab->Name() + " " + item.id);
  // Awake switches the template off, so its clone has to be switched on.
  copy.SetActive(true);
  Handle<ItemButtonView> button = copy.GetComponent<ItemButtonView>();
  if (!button) return {};
  button->ItemSelected.Add(*this,
                           [this, button](const std::string& id) { OnScrollButtonClicked(button, id); });
  button->Set(item);
  buttons.push_back(button);
  return button;
}

void ItemScrollView::OnScrollButtonClicked(Handle<ItemButtonView> button, const std::string& id) {
  ItemSelected.Raise(id);
  ScrollItemSelected.Raise();
  // Off before on, so that tapping the highlighted button again leaves it lit.
  if (currentSelected) currentSelected->ToggleHighlight(false);
  if (button) button->ToggleHighlight(true);
  currentSelected = button;
}

Handle<ItemButtonView> ItemScrollView::GetButtonById(std::string_view id) const {
  for (const Handle<ItemButtonView>& button : buttons)
    if (button && button->ItemID() == id) return button;
  return {};
}

void ItemScrollView::DeleteButtons() {
  for (const Handle<ItemButtonView>& button : buttons)
    if (button) button->Host().Destroy();
  buttons.clear();
  currentSelected = {};
  SetShown(emptyLook, true);
}

}  // namespace vorrak
