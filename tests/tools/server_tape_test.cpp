// A match server fed again what reached it in a scripted match, with nobody at the other end of its links.
#include "engine/engine.h"
#include "match/flow/server_game_logic.h"
#include "tools/scripted_player/scripted_match.h"

namespace vorrak {
namespace {

constexpr std::int64_t kSeed = 3;
// Two minutes of the match: the players join, build, and the first waves fight.
constexpr int kFrames = 3600;
constexpr int kSampleEvery = 100;

const std::vector<ScriptedMatch::Seat> kSeats = {{.strategy = Strategy::Sensible, .loadout = 0},
                                                 {.strategy = Strategy::Sensible, .loadout = 1}};

struct Played {
  ServerTape::Traffic traffic;
  // Alive on the server, every `kSampleEvery` frames.
  std::vector<std::size_t> units;
};

// Steps the server, and the players if there are any; taken before the match goes, which says goodbye.
Played PlayFrames(ScriptedMatch& match, const ServerTape& tape, bool isReplay) {
  const World::Scope scope(match.Server());
  Played played;
  for (int frame = 0; frame < kFrames; ++frame) {
    match.StepServer();
    match.StepPlayers();
    if (isReplay) tape.CheckReplay();
    if (frame % kSampleEvery == 0) played.units.push_back(ServerGameLogic::AliveUnits().size());
  }
  played.traffic = isReplay ? tape.Replayed() : tape.Recorded();
  return played;
}

Played Record(ServerTape& tape) {
  ScriptedMatch match(kSeats, kSeed, {}, true, &tape);
  return PlayFrames(match, tape, false);
}

TEST(ServerTape, TheServerAlonePlaysTheRecordedMatchAgainAsOftenAsAsked) {
  ServerTape tape;
  const Played recorded = Record(tape);
  ASSERT_GT(std::ranges::max(recorded.units), 10u) << "the waves fought";
  ASSERT_GT(recorded.traffic.bytes, 100'000);

  for (int replay = 0; replay < 2; ++replay) {
    const std::unique_ptr<ScriptedMatch> alone = ScriptedMatch::ServerAlone(kSeats, kSeed, tape);
    EXPECT_TRUE(alone->Players().empty());
    const Played replayed = PlayFrames(*alone, tape, true);
    EXPECT_EQ(replayed.units, recorded.units) << "replay " << replay;
    EXPECT_EQ(replayed.traffic, recorded.traffic) << "replay " << replay;
  }
}

TEST(ServerTape, AServerThatPlaysAnotherMatchIsToldApart) {
  ServerTape tape;
  const Played recorded = Record(tape);
  struct Other {
    const char* what;
    std::vector<ScriptedMatch::Seat> seats;
    std::int64_t seed;
  };
  const std::vector<Other> others = {
      {"another seed", kSeats, kSeed + 1},
      {"a bot in the second lane", {kSeats[0], {.loadout = 1}}, kSeed},
  };
  for (const Other& other : others) {
    const std::unique_ptr<ScriptedMatch> alone = ScriptedMatch::ServerAlone(other.seats, other.seed, tape);
    const World::Scope scope(alone->Server());
    for (int frame = 0; frame < kFrames; ++frame) alone->StepServer();
    EXPECT_NE(tape.Replayed(), recorded.traffic) << other.what;
  }
}

}  // namespace
}  // namespace vorrak
