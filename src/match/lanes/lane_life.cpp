/*
 * Works out the share of hit points that a lane's defenders have left, and packs it with the
 * lane's id for sending.
 */
#include "match/lanes/lane_life.h"

#include "core/base64.h"
#include "engine/engine.h"
#include "match/lanes/unit_collection.h"
#include "units/unit_info.h"

namespace vorrak {

void LaneLife::Write(BitStream& stream) const {
  stream.Write(ToBase64(BitStream::Of(LaneID, Life).Bytes()));
}

LaneLife LaneLife::Read(BitStream& stream) {
  const auto bytes = FromBase64(stream.Read<std::string>());
  if (!bytes) throw WireError("a lane's life is not Base64");
  BitStream fields(*bytes);
  // Braces evaluate from left to right, so the id is read before the life, in the order in which
  // Write packs them.
  return {fields.Read<LaneId>(), fields.Read<float>()};
}

float MatchLaneLifeCalculator::CalculateHpStatsForLane(const UnitCollection& unitCollection) {
  float max = 0;
  float current = 0;
  for (const Handle<UnitInfo>& unit : unitCollection.GetUnits()) {
    if (!unit || unit->faction == UnitFaction::Attacker || unit->IsZuvodiv()) continue;
    const UnitStats& stats = unit->Stats();
    max += stats.RecalculateMaxHp();
    // A disabled unit adds only to the maximum: one at 50 of 100 beside a disabled one of 100
    // gives 50 / 200 = 0.25.
    if (unit->IsEnabled()) current += stats.CurrentHp();
    if (std::isnan(current / max)) {
      LogError("NAN - Last unit processed was {}; {}/{}", unit->Host().Name(), stats.CurrentHp(),
               stats.RecalculateMaxHp());
    }
  }
  return current / max;
}

}  // namespace vorrak
