/*
 * Switches two edge hints on and off as the scroll position crosses the limits in `fadeRange`.
 */
#include "ui/kit/scroll_edge_fader.h"

#include "engine/engine.h"
#include "engine/ui/scroll_area.h"

namespace vorrak {

VORRAK_TYPE(ScrollEdgeFader);

void ScrollEdgeFader::Describe(Type<ScrollEdgeFader>& type) {
  type.Field("isHorizontal", &ScrollEdgeFader::isHorizontal)
      .Field("fadeRange", &ScrollEdgeFader::fadeRange)
      .Field("edge1", &ScrollEdgeFader::edge1)
      .Field("edge2", &ScrollEdgeFader::edge2);
}

void ScrollEdgeFader::Update() {
  const float position = GetComponent<ScrollArea>()->NormalizedPosition()[isHorizontal ? 0 : 1];
  // Stores the new position and stops if it has not changed. `currentValue` starts empty, which
  // equals no position, so the first Update always sets both edges.
  if (std::exchange(currentValue, position) == position) return;
  // With a range of 0.1 to 0.9, position 0 shows only `edge2`, 0.5 shows both and 1 shows only
  // `edge1`.
  edge1->SetActive(position >= fadeRange.min);
  edge2->SetActive(position <= fadeRange.max);
}

}  // namespace vorrak
