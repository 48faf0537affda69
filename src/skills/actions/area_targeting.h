#pragma once

#include <optional>

#include "skills/actions/targeting.h"

namespace vorrak {

// What a circle is centred on, or where a line starts. `Zuvodiv` is the bastion nearest the main target.
enum class RadialAoeSource { TargetMain, TargetInput, Self, Zuvodiv };
VORRAK_ENUM(RadialAoeSource, TargetMain, TargetInput, Self, Zuvodiv)

struct LineData {
  static void Describe(Type<LineData>& type);

  float Width = 0;
  OrientationType Orientation = OrientationType::SourceFacing;
  float AngleAdjustment = 0;
  bool OriginIsCenter = false;
};

// The amount at the rim of an area. Authored as `20` hit points or as `20%` of the full amount.
struct FalloffData {
  void ReadFrom(const class Value& value, class Reader& reader);

  // `distance` is 0 at the centre and 1 at the rim.
  float Calculate(float fullAmount, float distance) const;

  float Minimum = 0;
  bool IsPercentage = false;
};

// The units that an effect hits besides its single target: a circle, unless a line or a cone is given.
struct AoeTargetingData {
  static void Describe(Type<AoeTargetingData>& type);

  // The caster's own radius is added.
  float Radius = 0;
  // A cone ignores this and starts at the caster.
  RadialAoeSource Source = RadialAoeSource::TargetMain;
  // 0 for no limit.
  int TargetLimit = 0;
  // Circles only: an order drawn from the cast's seed, rather than nearest first.
  bool ShuffleTargets = false;
  // Circles only.
  bool IncludeSourceAsTarget = false;
  // Runs the action once for each target. Falloff and splash then do not apply.
  bool IndividualHits = false;
  std::optional<LineData> Line;
  std::optional<float> ConeAngle;
  std::optional<FalloffData> Falloff;
  // The percentage of the amount that all but the single target receive.
  std::optional<float> Splash;
};

}  // namespace vorrak
