/*
 * Binds the aiming and main target fields to their names in authored data, where Criteria is
 * "pick" and the nested TargetingType is "aim". Changing a name here means changing the data too.
 */
#include "skills/actions/targeting.h"

#include "engine/engine.h"

namespace vorrak {

void TargetingTypeData::Describe(Type<TargetingTypeData>& type) {
  type.Field("kind", &TargetingTypeData::typeSelected)
      .Field("radius", &TargetingTypeData::radius)
      .Field("width", &TargetingTypeData::lineWidth);
}

void MainTargetingData::Describe(Type<MainTargetingData>& type) {
  type.Field("range", &MainTargetingData::Range)
      .Field("unitType", &MainTargetingData::UnitType)
      .Field("faction", &MainTargetingData::Faction)
      .Field("pick", &MainTargetingData::Criteria)
      .Field("aim", &MainTargetingData::TargetingType);
}

}  // namespace vorrak
