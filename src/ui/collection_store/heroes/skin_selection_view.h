#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"
#include "ui/collection_store/items/item_records.h"

namespace vorrak {

class ItemAvailabilityView;
class ItemButtonView;

struct SkinButtonModel {
  std::string id;
  Availability availability;
  bool isDisabled = false;
  ScrollItem item;
};

// The skins of one hero.
struct SkinSelectionModel {
  std::string id;
  std::vector<SkinButtonModel> buttonModels;
};

// One skin of the strip.
class SkinButtonView : public Component {
 public:
  static void Describe(Type<SkinButtonView>& type);

  void Set(const SkinButtonModel& model);
  void SetState(bool disabled);
  void SetButtonStatus(bool status);
  void TurnOnHighlight();
  void TurnOfHighlight();
  const std::string& ID() const { return id; }

  Event<std::string> ItemSelected;

 private:
  void Awake() override;

  Handle<ItemButtonView> buttonsView;
  Handle<ItemAvailabilityView> availabilityView;
  Handle<GameObject> disabled;
  Handle<GameObject> number;
  std::string id;
};

// The strip of a hero's skins. It says which one is tapped; the hero page decides what that means.
class SkinSelectionView : public Component {
 public:
  static void Describe(Type<SkinSelectionView>& type);

  void Set(const SkinSelectionModel& model);
  // Buttons beyond the models are disabled.
  void SetButtonModels(const std::vector<SkinButtonModel>& models);
  void TurnOffAllHighlights();
  void TurnOnById(std::string_view skinId);
  void TurnOnFirst();
  void SkinAddedToLoadout() { OnSkinAddedToLoadout.Raise(); }
  const std::string& HeroId() const { return id; }

  // The hero shown, and the skin.
  Event<std::string, std::string> ItemSelected;
  SceneEvent OnSkinAddedToLoadout;

 private:
  void Awake() override;
  void OnButtonTapped(const std::string& skinId);

  std::vector<Handle<SkinButtonView>> buttons;
  std::string id;
};

}  // namespace vorrak
