#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"
#include "ui/collection_store/items/item_records.h"
#include "ui/collection_store/items/selectable_item.h"

namespace vorrak {

class Button;
class Image;

// One button of an item list. It shows the entry's picture; a page adds its own parts for the rest.
class ItemButtonView : public Component, public ISelectableItem {
 public:
  static void Describe(Type<ItemButtonView>& type);

  void Set(const ScrollItem& item);
  const std::string& ItemID() const { return itemId; }
  void SetItemID(std::string id) { itemId = std::move(id); }
  void ToggleHighlight(bool on);
  void SetInteracability(bool interactable);
  // What a tap does.
  void SelectItem();

  Event<std::string>& ItemSelectedEvent() override { return ItemSelected; }
  Event<std::string> ItemSelected;

 private:
  Handle<Button> btn;
  Handle<Image> image;
  Handle<GameObject> hightlight;
  std::string itemId;
};

// A list of item buttons, cloned from a template under a container.
class ItemScrollView : public Component, public ISelectableItem {
 public:
  static void Describe(Type<ItemScrollView>& type);

  // Replaces the buttons; nothing for an empty list. With `initWithFirst` the first is announced at once.
  std::optional<std::vector<Handle<ItemButtonView>>> GenerateButtons(const std::vector<ScrollItem>& items);
  Handle<ItemButtonView> AddButtonToGrid(const ScrollItem& item);
  void OnScrollButtonClicked(Handle<ItemButtonView> button, const std::string& id);
  Handle<ItemButtonView> GetButtonById(std::string_view id) const;
  void DeleteButtons();
  const std::vector<Handle<ItemButtonView>>& Buttons() const { return buttons; }
  // Where the buttons go.
  const Handle<GameObject>& Container() const { return buttonParent; }

  Event<std::string>& ItemSelectedEvent() override { return ItemSelected; }
  Event<std::string> ItemSelected;
  SceneEvent ScrollItemSelected;

 private:
  void Awake() override;

  bool initWithFirst = false;
  Handle<GameObject> buttonPrefab;
  Handle<GameObject> buttonParent;
  // Says why the list is empty, while it is.
  Handle<GameObject> emptyLook;
  Handle<ItemButtonView> currentSelected;
  std::vector<Handle<ItemButtonView>> buttons;
};

}  // namespace vorrak
