/*
 * Shows which tiers a unit has and announces the one tapped. Set first switches the whole row off,
 * then arms a button for each tier given and highlights the first.
 */
#include "ui/collection_store/items/item_tier_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(ItemTierView);

void ItemTierView::Describe(Type<ItemTierView>& type) {
  type.Field("tierViews", &ItemTierView::tierViews);
}

void ItemTierView::TierUI::Describe(Type<TierUI>& type) {
  type.Field("btn", &TierUI::btn).Field("highlightImg", &TierUI::highlightImg);
}

void ItemTierView::DisableAll() {
  for (TierUI& tier : tierViews) {
    if (tier.btn) {
      tier.btn->onClick.Clear();
      tier.btn->SetInteractable(false);
    }
    SetShown(tier.highlightImg, false);
  }
}

void ItemTierView::Set(const std::optional<std::vector<Tier>>& tiers) {
  DisableAll();
  if (!tiers) return;
  bool first = true;
  for (const Tier& tier : *tiers) {
    // Tier 3 uses index 2. Numbers outside the row are skipped before the first tier is chosen, so
    // a skipped one never becomes current.
    if (tier.tierNum < 1 || tier.tierNum > static_cast<int>(tierViews.size())) continue;
    TierUI& ui = tierViews[static_cast<std::size_t>(tier.tierNum - 1)];
    if (ui.btn) {
      // The tier is captured by value, since the caller's list may be gone by the time of a tap.
      ui.btn->onClick.Add(*this, [this, tier] {
        if (tier.tierNum == currentTier) return;
        HighlightTier(tier.tierNum);
        // Set before the event, so a handler that reads CurrentTier sees the new tier.
        currentTier = tier.tierNum;
        ItemSelected.Raise(tier.itemId);
      });
      ui.btn->SetInteractable(true);
    }
    if (std::exchange(first, false)) {
      HighlightTier(tier.tierNum);
      currentTier = tier.tierNum;
    }
  }
}

void ItemTierView::HighlightTier(int tierNum) {
  for (std::size_t i = 0; i < tierViews.size(); ++i)
    SetShown(tierViews[i].highlightImg, static_cast<int>(i) + 1 == tierNum);
}

}  // namespace vorrak
