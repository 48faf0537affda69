#pragma once

#include <cstdint>
#include <vector>

namespace vorrak {

// One level of a player's plasma factory.
struct PlasmaProductionLevel {
  // Plasma per second, to one decimal with halves going to the even digit.
  double GetProductionRate() const;

  // Counts from 1.
  int Level = 0;
  // Plasma made every `Seconds`.
  float Amount = 0;
  float Seconds = 0;
  int InstantPlasma = 0;
  // The gold that it takes to reach this level.
  std::int16_t UpgradeCost = 0;
};

// The match server's gold multipliers and plasma levels, from the balance document.
class EconomyCatalog {
 public:
  int MaxProductionLevel() const { return static_cast<int>(plasmaProductionLevels.size()); }
  // A level out of range is logged and gives the nearest. Null only when there are no levels.
  const PlasmaProductionLevel* GetPlasmaProductionLevel(int level) const;
  // That level's rate as a multiple of the first's.
  float GetPlasmaProductionRateMultiplier(int level) const;

  float AurumGuardianWaveSurvivalBonusMultiplier = 0;
  float AurumSurviveEnemyWaveBonusMultiplier = 0;
  float AurumDestroyOpposingPlayerZuvodivMultiplier = 0;
  float AurumDestroyOpposingPlayerGuardianBonusMultiplier = 0;
  float AurumDestroyVoidUnitMultiplier = 0;
  float AurumGuardianSoldMultiplier = 0;
  std::vector<PlasmaProductionLevel> plasmaProductionLevels;
};

}  // namespace vorrak
