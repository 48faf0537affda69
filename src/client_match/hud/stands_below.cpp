#include "client_match/hud/stands_below.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "presentation/dialogs/close_on_escape.h"

namespace vorrak {

VORRAK_TYPE(StandsBelow);

void StandsBelow::Describe(Type<StandsBelow>& type) {
  type.Field("elements", &StandsBelow::elements).Field("spacing", &StandsBelow::spacing);
}

void StandsBelow::Start() {
  for (const std::string& name : elements) {
    if (const Handle<GameObject> element = FindObject(name))
      above.push_back(element->GetComponent<RectTransform>());
  }
}

void StandsBelow::LateUpdate() {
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
  if (!lowest) return;
  own.SetScreenPosition({own.ScreenPosition().x, *lowest - spacing * Canvas::Scale()});
}

}  // namespace vorrak
