/*
 * Lists a widget with its object's rectangle on Awake and takes it out on destruction.
 */
#include "engine/ui/widget.h"

#include "engine/engine.h"

namespace vorrak {

Widget::~Widget() {
  if (rect) std::erase(rect->widgets, this);
}

RectTransform& Widget::GetRect() const {
  if (!rect) rect = RectTransform::Of(Host());
  return *rect;
}

void Widget::Awake() {
  GetRect().widgets.push_back(this);
}

}  // namespace vorrak
