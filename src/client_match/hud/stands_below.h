#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class RectTransform;

// Keeps a column of short notices at the side of the view just under the elements above it there, however
// tall those are in this match, and under any panel that keeps its place over the column while it shows.
// Its rect is anchored by its top.
class StandsBelow : public Component {
 public:
  static void Describe(Type<StandsBelow>& type);

 private:
  void Start() override;
  void LateUpdate() override;

  // By name: they may be in another scene.
  std::vector<std::string> elements;
  // Canvas units between them and the column.
  float spacing = 8;

  std::vector<Handle<RectTransform>> above;
};

}  // namespace vorrak
