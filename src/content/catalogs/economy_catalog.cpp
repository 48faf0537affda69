/*
 * Looks up plasma levels by their number counted from 1 and works out their rates, with fallbacks
 * for bad levels and an empty table.
 */
#include "content/catalogs/economy_catalog.h"

#include "core/log.h"
#include "engine/math.h"

namespace vorrak {

double PlasmaProductionLevel::GetProductionRate() const {
  if (Seconds <= 0) return 0;
  // Scaling by 10 before rounding keeps one decimal: 10 plasma in 3 seconds gives 33.3, then 33,
  // then 3.3. A tie such as 1 in 4 seconds gives 2.5, then 2, then 0.2.
  return RoundHalfToEven(static_cast<double>(Amount) / Seconds * 10) / 10.0;
}

const PlasmaProductionLevel* EconomyCatalog::GetPlasmaProductionLevel(int level) const {
  if (plasmaProductionLevels.empty()) {
    Log::Error(
        "Tried to retrieve plasma levels from an empty list.  "
        "Make sure to initialize the Plasma Production Levels first.");
    return nullptr;
  }
  if (level > MaxProductionLevel()) {
    Log::Warning("Tried to retrieve inexistent plasma level from the Resource Value Manager");
  } else if (level < 1) {
    Log::Error(
        "Tried to retrieve a level 0 or lower plasma production level which doesn't exist, returning 0 "
        "index");
  }
  // With five levels, 9 gives index 4 and 0 gives index 0. The empty case has to return earlier,
  // since clamp needs an upper bound of at least 1.
  return &plasmaProductionLevels[std::clamp(level, 1, MaxProductionLevel()) - 1];
}

float EconomyCatalog::GetPlasmaProductionRateMultiplier(int level) const {
  const PlasmaProductionLevel* first = GetPlasmaProductionLevel(1);
  // Avoids a division by zero. Past this line the table has a level, so the lookup below cannot
  // return null.
  if (!first || first->GetProductionRate() == 0) return 1;
  return static_cast<float>(GetPlasmaProductionLevel(level)->GetProductionRate() /
                            first->GetProductionRate());
}

}  // namespace vorrak
