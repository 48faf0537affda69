#include "client_match/hud/stands_below.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "presentation/dialogs/close_on_escape.h"

namespace vorrak {

VORRAK_TYPE(StandsBelow);

void StandsBelow::Describe(Type<StandsBelow>& type) {
  type.Field("elements", &StandsBelow::elements)
      .Field("spacing", &StandsBelow::spacing)
      .Field("floor", &StandsBelow::floor);
}

void StandsBelow::Start() {
  above.resize(elements.size());
  FindElements();
}

void StandsBelow::FindElements() {
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (above[i]) continue;
    if (const Handle<GameObject> element = FindObject(elements[i]))
      above[i] = element->GetComponent<RectTransform>();
  }
}

void StandsBelow::LateUpdate() {
  // One hidden until it is needed is only found once it shows.
  FindElements();
  RectTransform& own = RectTransform::Of(Host());
  const Rect column = own.ScreenRect();
  std::vector<Handle<RectTransform>> over = above;
  for (const Handle<KeepsItsPlace>& panel : FindComponents<KeepsItsPlace>())
    over.push_back(panel->GetComponent<RectTransform>());
  // Screen pixels run up from the bottom, so the lowest bottom is the least.
  std::optional<float> lowest;
  for (const Handle<RectTransform>& element : over) {
    if (!element || !element->Host().IsActive()) continue;
    const Rect rect = element->ScreenRect();
    if (rect.max.x <= column.min.x || rect.min.x >= column.max.x) continue;
    lowest = std::min(lowest.value_or(rect.min.y), rect.min.y);
  }
  if (lowest) own.SetScreenPosition({own.ScreenPosition().x, *lowest - spacing * Canvas::Scale()});
  KeepAboveFloor();
}

void StandsBelow::KeepAboveFloor() {
  if (floor <= 0) return;
  const float line = RectTransform::Of(*Host().Parent()).ScreenRect().max.y - floor * Canvas::Scale();
  std::vector<Handle<GameObject>> shown;
  for (const Handle<GameObject>& child : Host().Children()) {
    if (child->IsActive()) shown.push_back(child);
  }
  if (shown.size() < 2 || RectTransform::Of(*shown.back()).ScreenRect().min.y >= line) return;
  // The layout closes the gap by the next frame.
  shown.front()->SetActive(false);
}

}  // namespace vorrak
