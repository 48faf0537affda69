#pragma once

#include <string_view>

#include "client_match/model/prototype_logic.h"
#include "content/player/player.h"
#include "engine/engine.h"
#include "match/protocol/player_data_synchronizer.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"

namespace vorrak {

// The client match model with this player's record, and a panel of the match interface over it.
class MatchHud : public testing::Test {
 protected:
  MatchHud() {
    Assets::Provide("test/emitter", "name: Wave Text Emitter");
    world.Build("{name: Logic, PrototypeLogic: {waveTextEmitterPrefab: test/emitter}}");
    world.Build("{name: Player Record, PlayerDataSynchronizer: {}}");
    world.StepFrames();
  }

  // The panel's own object, on a canvas of its own.
  GameObject& Panel(std::string_view path) {
    return *world.Build(fmt::format("{{Canvas: {{}}, children: [{{extends: {}}}]}}", path))
                .Children()
                .front();
  }
  PrototypeLogic& Logic() { return *PrototypeLogic::Instance(); }
  Player& Record() { return *PrototypeLogic::PlayerMatchData(); }

  // The model's phase, announced as the model announces it.
  void Enter(MatchPhase phase) {
    Logic().SetCurrentMatchPhase(phase);
    Logic().MatchPhaseChanged.Raise(phase);
  }

  TestWorld world;
  PlayerDriver player{world};
};

}  // namespace vorrak
