#pragma once

#include <vector>

#include "core/range.h"
#include "match/server/match_component.h"

namespace vorrak {

struct PlasmaGenRateRange {
  static void Describe(Type<PlasmaGenRateRange>& type);

  // Of waves.
  Range range;
  // Plasma a second.
  float rate = 0;
};

// Fills every participant's plasma, which cards cost, for as long as it is enabled.
class PlasmaGenerator : public MatchComponent {
 public:
  static void Describe(Type<PlasmaGenerator>& type);

 private:
  void Update() override;
  float RateForWave(int wave) const;

  // Where ranges overlap the later one counts. A wave outside them all makes no plasma.
  std::vector<PlasmaGenRateRange> plasmaGenRateRanges;
  // Caps each player at one more than their production level, in place of `plasmaCap`.
  bool usePlasmaLevel = false;
  int plasmaCap = 10;
};

}  // namespace vorrak
