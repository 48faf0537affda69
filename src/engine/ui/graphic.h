#pragma once

#include "engine/ui/widget.h"

namespace vorrak {

// A widget that is drawn.
class Graphic : public Widget {
 public:
  static void Describe(Type<Graphic>& type);

  void SetColor(Color newColor) { color = newColor; }
  bool IsSolid() const override { return blocks; }

  Color color;
  // Stops pointers, even when transparent. Controls need no such graphic: their whole rectangle counts.
  bool blocks = false;
};

}  // namespace vorrak
