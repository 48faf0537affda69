#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "ui/collection_store/items/selectable_item.h"
#include "ui/kit/settable_item.h"

namespace vorrak {

class Button;

// Steps through a list of items with a back and a next button, announcing each one it comes to.
class ItemSlideshowView : public Component,
                          public ISelectableItem,
                          public ISettableItem<std::vector<std::string>> {
 public:
  static void Describe(Type<ItemSlideshowView>& type);

  void Set(const std::vector<std::string>& ids) override;
  void Prev();
  void Next();
  int SlideCount() const { return slideCount; }

  Event<std::string>& ItemSelectedEvent() override { return ItemSelected; }
  Event<std::string> ItemSelected;

 private:
  void Show(const Handle<Button>& button, bool shown);

  bool startWithFirst = false;
  bool disableBtnsWhenMinMax = false;
  Handle<Button> prevBtn;
  Handle<Button> nextBtn;
  int slideCount = 0;
  std::vector<std::string> itemIds;
};

}  // namespace vorrak
