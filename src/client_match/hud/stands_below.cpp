/*
 * Places a column of notices each frame from the screen rects of its neighbours. LateUpdate looks
 * up the named elements still unfound, moves the column under the lowest active one that overlaps
 * it sideways, and then hides its oldest notices while it reaches too low. The move has to come
 * first, since the second step measures the column where it now stands.
 */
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
      .Field("floor", &StandsBelow::floor)
      .Field("standsOn", &StandsBelow::standsOn);
}

void StandsBelow::Start() {
  // FindElements writes by the index of the name, so each list needs a slot per name before the
  // first search.
  above.resize(elements.size());
  below.resize(standsOn.size());
  FindElements();
}

void StandsBelow::FindElements() {
  const auto find = [](const std::vector<std::string>& names, std::vector<Handle<RectTransform>>& found) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (found[i]) continue;
      if (const Handle<GameObject> element = FindObject(names[i]))
        found[i] = element->GetComponent<RectTransform>();
    }
  };
  find(elements, above);
  find(standsOn, below);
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
    // Edges that merely touch don't count: a column from 0 to 200 ignores an element that starts
    // at 200.
    if (rect.max.x <= column.min.x || rect.min.x >= column.max.x) continue;
    lowest = std::min(lowest.value_or(rect.min.y), rect.min.y);
  }
  // A lowest bottom at 600, with a spacing of 8 and a scale of 2, puts the column at 584. With
  // nothing above, it stays where it was.
  if (lowest) own.SetScreenPosition({own.ScreenPosition().x, *lowest - spacing * Canvas::Scale()});
  KeepAboveFloor();
}

void StandsBelow::KeepAboveFloor() {
  const Rect column = RectTransform::Of(Host()).ScreenRect();
  std::optional<float> line;
  if (floor > 0) line = RectTransform::Of(*Host().Parent()).ScreenRect().max.y - floor * Canvas::Scale();
  for (const Handle<RectTransform>& element : below) {
    if (!element || !element->Host().IsActive()) continue;
    const Rect rect = element->ScreenRect();
    if (rect.max.x <= column.min.x || rect.min.x >= column.max.x) continue;
    // The highest limit wins, be it the floor or an element with its spacing.
    line = std::max(line.value_or(rect.max.y), rect.max.y + spacing * Canvas::Scale());
  }
  if (!line) return;
  std::vector<Handle<GameObject>> shown;
  for (const Handle<GameObject>& child : Host().Children()) {
    if (child->IsActive()) shown.push_back(child);
  }
  // Rects are worked out as they are asked for, so the column closes up at once as each gives way.
  for (auto oldest = shown.begin(); shown.end() - oldest >= 2; ++oldest) {
    // The newest notice is last and lowest, so its bottom stands for the column's. The loop ends
    // with one notice left, which stays even if it reaches below the line.
    if (RectTransform::Of(*shown.back()).ScreenRect().min.y >= *line) return;
    (*oldest)->SetActive(false);
  }
}

}  // namespace vorrak
