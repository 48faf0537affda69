#pragma once

#include <string>

#include "engine/object.h"

namespace vorrak {

// How hard a hit shakes the camera. No intensity, no shake.
struct ShakeParameters {
  static void Describe(Type<ShakeParameters>& type);

  std::string ToString() const;

  float shakeIntensity = 0;
  float shakeDecay = 0;
  bool shakeAddDecay = false;
  float shakeLimit = 0;
};

}  // namespace vorrak
