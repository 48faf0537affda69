#pragma once

#include <string>
#include <string_view>

#include "client_match/model/prototype_logic.h"
#include "content/player/player.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"

namespace vorrak {

// A client's match model with the player's record, and the panels of the match interface on a canvas,
// played through real input.
class HudTest : public testing::Test {
 protected:
  HudTest() {
    Screen::SetResolution(1920, 1080);
    world.StepFrames();
  }

  // The player's record, which the model polls each frame.
  Player& Own() { return *PrototypeLogic::PlayerMatchData(); }

  void SetGold(int gold) {
    Own().SetCurrentGold(gold);
    world.StepFrames();
  }

  void Enter(MatchPhase phase) {
    logic.SetCurrentMatchPhase(phase);
    logic.MatchPhaseChanged.Raise(phase);
  }

  // A panel of the match interface, on a canvas of its own.
  GameObject& Panel(std::string_view panel) {
    GameObject& canvas = world.Build("Canvas: {}\nchildren:\n  - extends: " + std::string(panel));
    world.StepFrames();
    return canvas.Child(0);
  }

  TestWorld world;
  GameObject& record = world.Build("NetworkView: {observed: .}\nPlayerDataSynchronizer: {}");
  PrototypeLogic& logic = *world
                               .Build(R"(
name: Logic
PrototypeLogic: {waveTextEmitterPrefab: match/feedback/wave_text_emitter}
)")
                               .GetComponent<PrototypeLogic>();
  PlayerDriver player{world};
};

}  // namespace vorrak
