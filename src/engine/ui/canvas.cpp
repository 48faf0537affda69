/*
 * Works out the scale and order of canvases, and lets groups alter the look handed down to their
 * children. A canvas joins a list kept per world when it wakes. InOrder filters and sorts that
 * list afresh, so a change of `order` needs no notice.
 */
#include "engine/ui/canvas.h"

#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/ui/pointers.h"

namespace vorrak {
namespace {

struct WokenCanvases {
  std::vector<Handle<Canvas>> all;
};

float ScaleFor(Vec2 screen) {
  const Vec2 ratio = screen / Canvas::kReferenceSize;
  // The smaller ratio lets the reference size fit on both axes: 2560 by 1080 gives min(1.33, 1) =
  // 1.
  return std::min(ratio.x, ratio.y);
}

}  // namespace

VORRAK_TYPE(Canvas);

void Canvas::Describe(Type<Canvas>& type) {
  type.Field("order", &Canvas::order);
}

float Canvas::Scale() {
  return ScaleFor(Screen::Size());
}

Vec2 Canvas::Size() {
  const Vec2 screen = Screen::Size();
  return screen / ScaleFor(screen);
}

std::vector<Canvas*> Canvas::InOrder() {
  std::vector<Canvas*> active;
  for (const Handle<Canvas>& canvas : PerWorld<WokenCanvases>().all) {
    if (canvas && canvas->IsActiveAndEnabled()) active.push_back(canvas.Get());
  }
  std::ranges::sort(active, {},
                    [](const Canvas* canvas) { return std::pair(canvas->order, canvas->Serial()); });
  return active;
}

void Canvas::Awake() {
  Widget::Awake();
  // Marks the rectangle as a root for Arranger, which then ignores its parents.
  GetRect().isCanvas = true;
  std::vector<Handle<Canvas>>& all = PerWorld<WokenCanvases>().all;
  std::erase(all, Handle<Canvas>());
  all.emplace_back(this);
  Pointers::StartRouting();
}

VORRAK_TYPE(CanvasGroup);

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
  type.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksPointers", &CanvasGroup::blocksPointers)
      .Field("dims", &CanvasGroup::dims)
      .Method("SetAlpha", &CanvasGroup::SetAlpha)
      .Method("SetInteractable", &CanvasGroup::SetInteractable)
      .Method("SetBlocksPointers", &CanvasGroup::SetBlocksPointers);
}

float CanvasGroup::Restyle(Look& look) const {
  // Nested groups combine: 0.5 inside 0.5 gives 0.25.
  look.alpha *= Clamp01(alpha);
  look.takesPointers &= blocksPointers;
  // With `dims` off only the look is spared; Control::IsInteractable reads the group itself and
  // still refuses presses.
  if (dims) look.isInteractable &= interactable;
  return 1;
}

}  // namespace vorrak
