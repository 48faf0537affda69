/*
 * Walks an index through a list of ids and announces the id at each new position. Set restarts at
 * the front and rebinds both buttons; Next and Prev move one step and stop at the ends without
 * wrapping round.
 */
#include "ui/collection_store/items/item_slideshow_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {

VORRAK_TYPE(ItemSlideshowView);

void ItemSlideshowView::Describe(Type<ItemSlideshowView>& type) {
  type.Field("startWithFirst", &ItemSlideshowView::startWithFirst)
      .Field("disableBtnsWhenMinMax", &ItemSlideshowView::disableBtnsWhenMinMax)
      .Field("prevBtn", &ItemSlideshowView::prevBtn)
      .Field("nextBtn", &ItemSlideshowView::nextBtn);
}

void ItemSlideshowView::Show(const Handle<Button>& button, bool shown) {
  if (button) button->Host().SetActive(shown);
}

void ItemSlideshowView::Set(const std::vector<std::string>& ids) {
  slideCount = 0;
  itemIds = ids;
  if (prevBtn) {
    prevBtn->onClick.Clear();
    prevBtn->onClick.Add(*this, [this] { Prev(); });
  }
  if (nextBtn) {
    nextBtn->onClick.Clear();
    nextBtn->onClick.Add(*this, [this] { Next(); });
  }
  Show(prevBtn, false);
  Show(nextBtn, true);
  if (startWithFirst && !itemIds.empty()) ItemSelected.Raise(itemIds.front());
}

void ItemSlideshowView::Next() {
  // Cast before subtracting, so an empty list gives -1 and not a huge unsigned number, and nothing
  // is announced.
  const int last = static_cast<int>(itemIds.size()) - 1;
  if (slideCount < last) {
    ++slideCount;
    Show(prevBtn, true);
    ItemSelected.Raise(itemIds[static_cast<std::size_t>(slideCount)]);
  }
  // With three ids last is 2: the second tap moves slideCount from 1 to 2, announces the third id
  // and hides the button.
  if (disableBtnsWhenMinMax && slideCount >= last) Show(nextBtn, false);
}

void ItemSlideshowView::Prev() {
  if (slideCount > 0) {
    --slideCount;
    Show(nextBtn, true);
    ItemSelected.Raise(itemIds[static_cast<std::size_t>(slideCount)]);
  }
  if (disableBtnsWhenMinMax && slideCount == 0) Show(prevBtn, false);
}

}  // namespace vorrak
