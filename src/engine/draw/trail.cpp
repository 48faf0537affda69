/*
 * Records where the object has been as timestamped points, which LateUpdate adds and expires and
 * disabling drops.
 */
#include "engine/draw/trail.h"

#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr float kPointSpacing = 0.1f;

}  // namespace

VORRAK_TYPE(Trail);

void Trail::Describe(Type<Trail>& type) {
  type.Field("time", &Trail::time)
      .Field("isEmitting", &Trail::isEmitting)
      .Field("startWidth", &Trail::startWidth)
      .Field("endWidth", &Trail::endWidth)
      .Field("color", &Trail::color)
      .Field("endColor", &Trail::endColor)
      .Field("picture", &Trail::picture)
      .Field("isAdditive", &Trail::isAdditive)
      .Method("Clear", &Trail::Clear);
}

void Trail::OnDisable() {
  Listed::OnDisable();
  Clear();
}

// Points go in at the back in time order, so expiry can stop at the first young one. With `time` 0
// a new point has age 0 and goes at once.
void Trail::LateUpdate() {
  const double now = Time::Now();
  if (isEmitting && (points.empty() || glm::distance(points.back().position, Position()) >= kPointSpacing)) {
    points.push_back({Position(), now});
  }
  while (!points.empty() && now - points.front().time >= time) points.pop_front();
}

}  // namespace vorrak
