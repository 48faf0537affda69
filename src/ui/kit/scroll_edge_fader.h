#pragma once

#include <optional>

#include "core/range.h"
#include "engine/component.h"

namespace vorrak {

// Hints at the ends of the scroll area on its object that there is more to see.
class ScrollEdgeFader : public Component {
 public:
  static void Describe(Type<ScrollEdgeFader>& type);

 private:
  void Update() override;

  bool isHorizontal = false;
  // `edge1` shows from the normalised position `min` upwards, and `edge2` up to `max`.
  Range fadeRange;
  Handle<GameObject> edge1;
  Handle<GameObject> edge2;
  std::optional<float> currentValue;
};

}  // namespace vorrak
