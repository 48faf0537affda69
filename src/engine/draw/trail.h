#pragma once

#include <deque>

#include "engine/data/names.h"
#include "engine/draw/listed.h"

namespace vorrak {

// A ribbon along the way that its object has come.
class Trail : public Listed<Trail> {
 public:
  struct Point {
    Vec3 position;
    double time = 0;
  };

  static void Describe(Type<Trail>& type);

  void Clear() { points.clear(); }
  // Oldest first.
  const std::deque<Point>& Points() const { return points; }

  // The length in seconds; 0 hides the trail.
  float time = 0.3f;
  bool isEmitting = true;
  float startWidth = 0.5f;
  float endWidth = 0;
  // It fades out towards its end, where it takes `endColor` if there is one.
  Color color;
  std::optional<Color> endColor;
  // Its middle column is drawn across the ribbon. A soft dot when empty.
  Sprite picture;
  bool isAdditive = true;

 private:
  void OnDisable() override;
  void LateUpdate() override;

  std::deque<Point> points;
};

}  // namespace vorrak
