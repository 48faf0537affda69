#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "ui/collection_store/items/item_records.h"
#include "ui/collection_store/items/selectable_item.h"

namespace vorrak {

class Button;

// The upgrade tiers of a unit as a row of buttons; button n stands for tier n.
class ItemTierView : public Component, public ISelectableItem {
 public:
  static void Describe(Type<ItemTierView>& type);

  struct TierUI {
    static void Describe(Type<TierUI>& type);

    Handle<Button> btn;
    Handle<GameObject> highlightImg;
  };

  // Nothing for no tiers. Raises nothing; the first tier shown becomes current.
  void Set(const std::optional<std::vector<Tier>>& tiers);
  int CurrentTier() const { return currentTier; }
  void HighlightTier(int tierNum);
  void DisableAll();

  Event<std::string>& ItemSelectedEvent() override { return ItemSelected; }
  // With a tier's unit or skin model.
  Event<std::string> ItemSelected;

 private:
  std::vector<TierUI> tierViews;
  int currentTier = 0;
};

}  // namespace vorrak
