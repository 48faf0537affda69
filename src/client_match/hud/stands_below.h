#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class RectTransform;

// Keeps a column of short notices at the side of the view just under the elements above it there, however
// tall those are in this match, and under any panel that keeps its place over the column while it shows.
// Its rect is anchored by its top. With a floor, or elements below it at its side of the view, the oldest
// notices, first in the column, give way to the newer ones while the column would reach below the floor or
// onto those elements.
class StandsBelow : public Component {
 public:
  static void Describe(Type<StandsBelow>& type);

 private:
  void Start() override;
  void LateUpdate() override;
  void FindElements();
  void KeepAboveFloor();

  // By name or path: they may be in another scene, and hidden at first.
  std::vector<std::string> elements;
  // Canvas units between them and the column.
  float spacing = 8;
  // Canvas units from the top of the canvas; none when 0.
  float floor = 0;
  // By name or path, as the elements above: those below the column, which it keeps the spacing above.
  std::vector<std::string> standsOn;

  // By element, empty until found.
  std::vector<Handle<RectTransform>> above;
  std::vector<Handle<RectTransform>> below;
};

}  // namespace vorrak
