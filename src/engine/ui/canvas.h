#pragma once

#include "engine/ui/widget.h"

namespace vorrak {

// The root of an interface, drawn over the cameras. It covers the screen, scaled so that it is at least
// 1920 by 1080 units: a wider screen adds width and a taller one height. Later children lie on top.
// A canvas inside another takes nothing from it.
class Canvas : public Widget {
 public:
  static constexpr Vec2 kReferenceSize{1920, 1080};

  static void Describe(Type<Canvas>& type);

  // Pixels per unit, and the size in units. Both are the same for every canvas.
  static float Scale();
  static Vec2 Size();
  // The active ones, from back to front.
  static std::vector<Canvas*> InOrder();

  // Higher ones lie on top; of equals, the younger.
  int order = 0;

 private:
  void Awake() override;
};

// Fades or disables everything on and below its object.
class CanvasGroup : public Widget {
 public:
  static void Describe(Type<CanvasGroup>& type);

  void SetAlpha(float newAlpha) { alpha = newAlpha; }
  void SetInteractable(bool on) { interactable = on; }
  void SetBlocksPointers(bool on) { blocksPointers = on; }
  float Restyle(Look& look) const override;

  float alpha = 1;
  bool interactable = true;
  // When off, pointers pass through as if nothing were there.
  bool blocksPointers = true;
  // When off, a group that takes no presses leaves its controls looking as they would otherwise.
  bool dims = true;
};

}  // namespace vorrak
