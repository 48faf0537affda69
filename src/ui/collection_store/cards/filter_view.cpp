/*
 * Holds the small widgets around the deck page's card list: the button that cycles the filter, the
 * table of page sizes and the grid spacing for the screen's shape. A press moves the filter on and
 * raises its new index, while SetCurrent moves it quietly, so a listener can reset the filter from
 * inside the event without a loop. The two ratio tables are searched from the top, and the first
 * row for the ratio counts.
 */
#include "ui/collection_store/cards/filter_view.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "skills/cards/card_group.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

void SpriteByCardType::Describe(Type<SpriteByCardType>& type) {
  type.Field("img", &SpriteByCardType::img).Field("type", &SpriteByCardType::type);
}

VORRAK_TYPE(FilterView);

void FilterView::Describe(Type<FilterView>& type) {
  type.Field("filterButton", &FilterView::filterButton)
      .Field("currentText", &FilterView::currentText)
      .Field("filterSprites", &FilterView::filterSprites)
      .Field("current", &FilterView::current)
      .Field("max", &FilterView::max)
      .Method("FilterButtonPressed", &FilterView::FilterButtonPressed);
}

void FilterView::FilterButtonPressed() {
  // With the default max of 5 the presses run 5, 0, 1 and so on up to 5 again. The sprite changes
  // before the event, so listeners find the button already up to date.
  current = current == max ? 0 : current + 1;
  ShowSprite();
  OnFilterButtonClicked.Raise(current);
}

void FilterView::SetCurrent(int index) {
  current = index;
  ShowSprite();
}

void FilterView::SetText(std::string text) {
  ShowText(currentText, std::move(text));
}

void FilterView::ShowSprite() {
  // An index without a sprite leaves the last picture in place. The namespace must be spelled out,
  // because this method hides the free function of the same name.
  if (current >= 0 && current < std::ssize(filterSprites))
    vorrak::ShowSprite(filterButton, filterSprites[current]);
}

void AspectRatioItems::Describe(Type<AspectRatioItems>& type) {
  type.Field("ratio", &AspectRatioItems::ratio).Field("itemCount", &AspectRatioItems::itemCount);
}

VORRAK_TYPE(ItemsPerAspectRatio);

void ItemsPerAspectRatio::Describe(Type<ItemsPerAspectRatio>& type) {
  type.Field("aspectRatioItems", &ItemsPerAspectRatio::aspectRatioItems);
}

int ItemsPerAspectRatio::GetItemCountForRatio(AspectRatio ratio) const {
  const auto row = std::ranges::find(aspectRatioItems, ratio, &AspectRatioItems::ratio);
  return row == aspectRatioItems.end() ? 0 : row->itemCount;
}

void SpacingByAspectRatio::Describe(Type<SpacingByAspectRatio>& type) {
  type.Field("ratio", &SpacingByAspectRatio::ratio)
      .Field("cellsize", &SpacingByAspectRatio::cellsize)
      .Field("spacing", &SpacingByAspectRatio::spacing);
}

VORRAK_TYPE(SpacingByRatio);

void SpacingByRatio::Describe(Type<SpacingByRatio>& type) {
  type.Field("layoutGroup", &SpacingByRatio::layoutGroup)
      .Field("spacingByRatio", &SpacingByRatio::spacingByRatio);
}

void SpacingByRatio::Awake() {
  const auto row = std::ranges::find(spacingByRatio, ResolutionManager::CurrentAspectRatio(),
                                     &SpacingByAspectRatio::ratio);
  // A screen shape with no row leaves the grid's own layout.
  if (row == spacingByRatio.end() || !layoutGroup) return;
  layoutGroup->spacing = row->spacing;
  // A cellsize left at zero keeps the grid's cell; x alone decides.
  if (row->cellsize.x > 0) layoutGroup->cell = row->cellsize;
}

}  // namespace vorrak
