/*
 * Registers the authored shape of an area and works out how a hit weakens across it. FalloffData
 * reads itself from a single value instead of from named fields, and Calculate later applies what
 * was read.
 */
#include "skills/actions/area_targeting.h"

#include "engine/engine.h"
#include "skills/effects/authored_amount.h"

namespace vorrak {

void LineData::Describe(Type<LineData>& type) {
  type.Field("width", &LineData::Width)
      .Field("orientation", &LineData::Orientation)
      .Field("turn", &LineData::AngleAdjustment)
      .Field("centred", &LineData::OriginIsCenter);
}

void FalloffData::ReadFrom(const Value& value, Reader&) {
  const AuthoredAmount amount = AuthoredAmount::Read(value);
  Minimum = amount.number;
  IsPercentage = amount.isPercentage;
}

// A straight blend from the full amount at the centre to Minimum at the rim. With a full amount of
// 200 and 20%, the rim gets 40 and a target halfway out gets 120. With a flat 20, halfway gives
// 110.
float FalloffData::Calculate(float fullAmount, float distance) const {
  return Lerp(fullAmount, IsPercentage ? Minimum / 100 * fullAmount : Minimum, distance);
}

void AoeTargetingData::Describe(Type<AoeTargetingData>& type) {
  type.Field("radius", &AoeTargetingData::Radius)
      .Field("source", &AoeTargetingData::Source)
      .Field("limit", &AoeTargetingData::TargetLimit)
      .Field("shuffle", &AoeTargetingData::ShuffleTargets)
      .Field("includeSource", &AoeTargetingData::IncludeSourceAsTarget)
      .Field("individual", &AoeTargetingData::IndividualHits)
      .Field("line", &AoeTargetingData::Line)
      .Field("cone", &AoeTargetingData::ConeAngle)
      .Field("falloff", &AoeTargetingData::Falloff)
      .Field("splash", &AoeTargetingData::Splash);
}

}  // namespace vorrak
