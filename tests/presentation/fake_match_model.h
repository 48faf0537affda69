#pragma once

#include "content/player/player.h"
#include "presentation/match_model.h"
#include "units/hero/heroic_unit_controller.h"

namespace vorrak {

// A match whose phase and lanes the test sets.
struct FakeMatchModel : Object, IMatchModel {
  FakeMatchModel() { InstanceOf<IMatchModel>() = this; }

  void Enter(MatchPhase newPhase) { MatchPhaseChanged.Raise(phase = newPhase); }

  MatchPhase CurrentMatchPhase() override { return phase; }
  void SetCurrentMatchPhase(MatchPhase newPhase) override { phase = newPhase; }
  const Player* OwnPlayer() override { return player; }
  Handle<HeroicUnitController> PlayerHero() override { return {}; }
  bool WasLaneLostInLastWave() override { return false; }
  LaneId LanePlayerIsLookingAt() override { return watched; }
  void LaneSwitchTransitionFinish(LaneId lane) override { watched = lane; }

  MatchPhase phase = MatchPhase::Build;
  LaneId watched = 0;
  // Set to seat the client in the match.
  const Player* player = nullptr;
};

}  // namespace vorrak
