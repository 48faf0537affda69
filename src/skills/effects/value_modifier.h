#pragma once

#include "engine/assets.h"
#include "engine/curve.h"

namespace vorrak {

// Reshapes an authored amount before it is used.
class ValueModifier : public Asset {
 public:
  virtual float ModifyValue(float input) const = 0;
};

// Leaves the amount as it is.
class ConstantValueModifier : public ValueModifier {
 public:
  float ModifyValue(float input) const override { return input; }
};

// Scales the amount by, or adds to it, a curve over the match's current wave.
class WaveValueModifier : public ValueModifier {
 public:
  static void Describe(Type<WaveValueModifier>& type);

  float ModifyValue(float input) const override;

 private:
  bool isWaveMultiplier = false;
  // Both axes are in units of `maxWaves`.
  Curve waveCurve;
  float maxWaves = 20;
};

}  // namespace vorrak
