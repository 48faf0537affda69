/*
 * Adds plasma to each player below their cap on every frame, at the rate set for the current wave,
 * scaled by the frame's length so that the frame rate does not matter.
 */
#include "match/flow/plasma_generator.h"

#include <algorithm>

#include "engine/engine.h"
#include "match/server/network_game_server.h"
#include "units/match_context.h"

namespace vorrak {

VORRAK_TYPE(PlasmaGenerator);

void PlasmaGenRateRange::Describe(Type<PlasmaGenRateRange>& type) {
  type.Field("range", &PlasmaGenRateRange::range).Field("rate", &PlasmaGenRateRange::rate);
}

void PlasmaGenerator::Describe(Type<PlasmaGenerator>& type) {
  type.Field("plasmaGenRateRanges", &PlasmaGenerator::plasmaGenRateRanges)
      .Field("usePlasmaLevel", &PlasmaGenerator::usePlasmaLevel)
      .Field("plasmaCap", &PlasmaGenerator::plasmaCap);
}

void PlasmaGenerator::Update() {
  const MatchContext& match = MatchContext::Current();
  // During this phase plasma is held at 0, so enabling the generator before the match starts gives
  // no one a head start.
  const bool isFirstBuildPhase = match.wave == 1 && match.phase == MatchPhase::Build;
  const float gain = RateForWave(match.wave) * Time::Delta();
  for (const auto& player : Server().PlayersInCurrentMatch()) {
    // With levels in use, a player at level 3 stops gaining at 4.
    const auto cap = static_cast<float>(usePlasmaLevel ? player->CurrentPlasmaLevel() + 1 : plasmaCap);
    if (player->CurrentPlasma() >= cap) continue;
    // The lower bound turns a negative rate into no gain, so plasma never drains here.
    player->SetPlasma(isFirstBuildPhase ? 0 : player->CurrentPlasma() + std::clamp(gain, 0.0f, cap));
  }
}

float PlasmaGenerator::RateForWave(int wave) const {
  float rate = 0;
  for (const PlasmaGenRateRange& entry : plasmaGenRateRanges) {
    if (entry.range.IsInRange(static_cast<float>(wave))) rate = entry.rate;
  }
  return rate;
}

}  // namespace vorrak
