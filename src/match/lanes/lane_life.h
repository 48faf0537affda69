#pragma once

#include <cstdint>

namespace vorrak {

class BitStream;
class UnitCollection;

// How much of a lane's defence still stands.
struct LaneLife {
  // Travels as one Base64 text.
  void Write(BitStream& stream) const;
  static LaneLife Read(BitStream& stream);

  std::int8_t LaneID = 0;
  // From 0 to 1; not-a-number for a lane without defenders.
  float Life = 0;
};

class MatchLaneLifeCalculator {
 public:
  // The defenders' hit points over their maximum, with the fallen and without the bastion.
  static float CalculateHpStatsForLane(const UnitCollection& unitCollection);
};

}  // namespace vorrak
