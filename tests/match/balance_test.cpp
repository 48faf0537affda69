// Whole matches on the game's own waves, units and loadouts, between scripted players and bots: who wins, and
// how long it takes. A single seed's result wanders with any change of content, so each test asks for what
// holds over several seeds.
#include <map>

#include "engine/engine.h"
#include "match/flow/server_game_logic.h"
#include "match/flow/tug_of_war.h"
#include "tools/scripted_player/scripted_match.h"

namespace vorrak {
namespace {

constexpr double kShortestMinutes = 8;
constexpr double kLongestMinutes = 15;
// A bot that keeps more than this of its 200 was never pressed.
constexpr int kMostThatAPressedBotKeeps = 150;

std::string Told(const ScriptedMatch::Ending& ending) {
  return fmt::format("{} won in wave {} after {:.1f} min, resistance {} : {}", ending.winner, ending.wave,
                     ending.minutes, ending.teamAResistance, ending.teamBResistance);
}

// Scripted players on the even lanes, bots on the odd ones.
std::vector<ScriptedMatch::Seat> PlayersAgainstBots(Strategy strategy, int lanes, int loadout = 0) {
  std::vector<ScriptedMatch::Seat> seats;
  for (int lane = 0; lane < lanes; ++lane) {
    seats.push_back({.strategy = lane % 2 == 0 ? std::optional(strategy) : std::nullopt, .loadout = loadout});
  }
  return seats;
}

void ExpectEightToFifteenMinutes(const ScriptedMatch::Ending& ending) {
  EXPECT_GE(ending.minutes, kShortestMinutes);
  EXPECT_LE(ending.minutes, kLongestMinutes);
}

// A newcomer's first loadout against the bot's, which holds the same. The newcomer wins nearly every
// practice; the bot at full strength, which also fights with its hero and cards, is pressed in its rated
// matches.
TEST(Balance, ANewcomerWhoOnlyBuildsAndUpgradesWinsAPracticeAndPressesTheBotAtFullStrength) {
  int practicesWon = 0;
  int botsPressed = 0;
  for (const std::int64_t seed : {0, 1, 2, 3}) {
    for (const bool isPractice : {true, false}) {
      ScriptedMatch match(PlayersAgainstBots(Strategy::Builder, 2), seed, {}, isPractice);
      const ScriptedMatch::Ending ending = match.PlayToTheEnd();
      SCOPED_TRACE(fmt::format("seed {}, {}: {}", seed, isPractice ? "practice" : "rated", Told(ending)));
      ExpectEightToFifteenMinutes(ending);
      if (isPractice) practicesWon += ending.winner == TEAM_ID::TeamA;
      if (!isPractice) botsPressed += ending.teamBResistance <= kMostThatAPressedBotKeeps;
    }
  }
  EXPECT_GE(practicesWon, 3);
  EXPECT_GE(botsPressed, 3);
}

// Alone against a newcomer who builds and upgrades without fighting, at a script's pace or a person's, the
// bot at full strength keeps to the newcomer's pace: each side wins at least a quarter of the rated matches,
// and the winner is pressed.
TEST(Balance, ARatedMatchOfANewcomerAgainstTheBotIsCloseAtEveryPace) {
  constexpr int kSeeds = 8;
  for (const Strategy strategy : {Strategy::Builder, Strategy::Unhurried, Strategy::Deliberate}) {
    int won = 0;
    for (std::int64_t seed = 0; seed < kSeeds; ++seed) {
      ScriptedMatch match(PlayersAgainstBots(strategy, 2), seed, {}, false);
      const ScriptedMatch::Ending ending = match.PlayToTheEnd();
      SCOPED_TRACE(fmt::format("{}, seed {}: {}", EnumName(strategy), seed, Told(ending)));
      ExpectEightToFifteenMinutes(ending);
      EXPECT_LE(std::max(ending.teamAResistance, ending.teamBResistance), kMostThatAPressedBotKeeps);
      won += ending.winner == TEAM_ID::TeamA;
    }
    EXPECT_GE(won, kSeeds / 4) << EnumName(strategy);
    EXPECT_LE(won, kSeeds - kSeeds / 4) << EnumName(strategy);
  }
}

TEST(Balance, EvenSidesPlayEightToFifteenMinutes) {
  for (const std::int64_t seed : {206, 209}) {
    ScriptedMatch match({{.strategy = Strategy::Sensible, .loadout = static_cast<int>(seed)},
                         {.strategy = Strategy::Sensible, .loadout = static_cast<int>(seed)}},
                        seed);
    const ScriptedMatch::Ending ending = match.PlayToTheEnd();
    SCOPED_TRACE(fmt::format("seed {}: {}", seed, Told(ending)));
    ExpectEightToFifteenMinutes(ending);
  }
}

// A scripted player who also fights with its hero and cards beats the bot at full strength more often than
// not, but not always.
TEST(Balance, AScriptedPlayerWhoFightsBeatsTheBotAtFullStrengthOftenButNotAlways) {
  constexpr int kSeeds = 8;
  int won = 0;
  for (std::int64_t seed = 0; seed < kSeeds; ++seed) {
    const int loadout = static_cast<int>(seed);
    ScriptedMatch match({{.strategy = Strategy::Sensible, .loadout = loadout}, {.loadout = loadout}}, seed,
                        {}, false);
    const ScriptedMatch::Ending ending = match.PlayToTheEnd();
    SCOPED_TRACE(fmt::format("seed {}: {}", seed, Told(ending)));
    ExpectEightToFifteenMinutes(ending);
    won += ending.winner == TEAM_ID::TeamA;
  }
  EXPECT_GT(won, kSeeds / 2);
  EXPECT_LT(won, kSeeds);
}

// Scripted players who fight with their heroes and cards, alone and with a partner, against bots at full
// strength, on seeds that ran past fifteen minutes while the late waves left two held lines standing.
TEST(Balance, RatedMatchesAgainstTheBotsPlayEightToFifteenMinutes) {
  for (const auto& [seed, lanes] : {std::pair<std::int64_t, int>{6, 2}, {14, 4}}) {
    // Each pair of opposite lanes holds the same loadout, and the next pair the next.
    std::vector<ScriptedMatch::Seat> seats;
    for (int lane = 0; lane < lanes; ++lane) {
      seats.push_back({.strategy = lane % 2 == 0 ? std::optional(Strategy::Sensible) : std::nullopt,
                       .loadout = static_cast<int>(seed) + lane / 2});
    }
    ScriptedMatch match(seats, seed, {}, false);
    const ScriptedMatch::Ending ending = match.PlayToTheEnd();
    SCOPED_TRACE(fmt::format("{} lanes, seed {}: {}", lanes, seed, Told(ending)));
    ExpectEightToFifteenMinutes(ending);
  }
}

// Two newcomers against two bots at full strength share one resistance, and each of their lanes leaks into
// it, while both bots' heroes and cards come into whichever of their lanes holds. At the pace of a script and
// at a person's, the match is close: either side may win it, the bots are pressed on the way, and it lasts
// up to fifteen minutes. A side whose lanes give way in the first boss wave can lose by the sixth wave, so
// one match in twelve may end before eight minutes.
TEST(Balance, TwoNewcomersAgainstTwoBotsAtFullStrengthPlayACloseMatch) {
  constexpr int kSeeds = 4;
  int newcomersWon = 0;
  int botsWon = 0;
  int endedEarly = 0;
  for (const Strategy strategy : {Strategy::Builder, Strategy::Unhurried, Strategy::Deliberate}) {
    int wonAtThatPace = 0;
    for (std::int64_t seed = 0; seed < kSeeds; ++seed) {
      ScriptedMatch match(PlayersAgainstBots(strategy, 4), seed, {}, false);
      const ScriptedMatch::Ending ending = match.PlayToTheEnd();
      SCOPED_TRACE(fmt::format("{}, seed {}: {}", EnumName(strategy), seed, Told(ending)));
      EXPECT_LE(ending.minutes, kLongestMinutes);
      EXPECT_LE(ending.teamBResistance, kMostThatAPressedBotKeeps);
      endedEarly += ending.minutes < kShortestMinutes;
      wonAtThatPace += ending.winner == TEAM_ID::TeamA;
      botsWon += ending.winner == TEAM_ID::TeamB;
    }
    EXPECT_GE(wonAtThatPace, 1) << EnumName(strategy);
    newcomersWon += wonAtThatPace;
  }
  EXPECT_LE(endedEarly, 1);
  EXPECT_GE(newcomersWon, 4);
  EXPECT_GE(botsWon, 3);
}

// Two bots side by side spread their gold over every line of their loadouts, as a player does, and field a
// full lane: spent on upgrades of their best two lines, it showed a lane of a few guardians against the
// people's full grids.
TEST(Balance, TwoBotsBesideEachOtherFieldAFullLane) {
  for (const std::int64_t seed : {0, 1}) {
    std::map<std::string, int> placedOnLane;
    const auto count = [&](LogLevel, std::string_view line) {
      if (line.find("Player Unit Placed") == std::string_view::npos) return;
      const std::size_t lane = line.find("playerLane=");
      if (lane != std::string_view::npos) ++placedOnLane[std::string(line.substr(lane + 11, 1))];
    };
    ScriptedMatch match(PlayersAgainstBots(Strategy::Deliberate, 4), seed, count, false);
    const ScriptedMatch::Ending ending = match.PlayToTheEnd();
    SCOPED_TRACE(fmt::format("seed {}: {}", seed, Told(ending)));
    for (const char* bot : {"1", "3"}) {
      EXPECT_GE(placedOnLane[bot], 9) << "the hero and eight guardians on lane " << bot;
    }
  }
}

// Three newcomers against three bots at full strength share one resistance, which all three of their lanes
// leak into, while the three bots' heroes and cards come into whichever lane gives way first. At the pace of
// a script and at a person's either side may win, and the match lasts up to fifteen minutes; a side whose
// three lanes give way together in the waves after the first boss can lose before eight, once in eight.
TEST(Balance, ThreeNewcomersAgainstThreeBotsAtFullStrengthPlayACloseMatch) {
  constexpr int kSeeds = 4;
  int botsWon = 0;
  int endedEarly = 0;
  for (const Strategy strategy : {Strategy::Builder, Strategy::Deliberate}) {
    int wonAtThatPace = 0;
    for (std::int64_t seed = 0; seed < kSeeds; ++seed) {
      ScriptedMatch match(PlayersAgainstBots(strategy, 6), seed, {}, false);
      const ScriptedMatch::Ending ending = match.PlayToTheEnd();
      SCOPED_TRACE(fmt::format("{}, seed {}: {}", EnumName(strategy), seed, Told(ending)));
      EXPECT_LE(ending.minutes, kLongestMinutes);
      endedEarly += ending.minutes < kShortestMinutes;
      wonAtThatPace += ending.winner == TEAM_ID::TeamA;
      botsWon += ending.winner == TEAM_ID::TeamB;
    }
    EXPECT_GE(wonAtThatPace, 1) << EnumName(strategy);
  }
  EXPECT_LE(endedEarly, 1);
  EXPECT_GE(botsWon, 1);
}

// A person looks over the grid and then makes the taps the look showed, one guardian or one upgrade, before
// looking again: at that pace the first build phase holds the hero and three guardians, and each later one
// at most three orders, however much gold is waiting.
TEST(Balance, ANewcomerAtAPersonsPaceMakesOneOrderInEachLook) {
  std::vector<int> ordersInEachPhase;
  bool isBuilding = false;
  const auto count = [&](LogLevel, std::string_view line) {
    const auto has = [line](std::string_view text) { return line.find(text) != std::string_view::npos; };
    if (has("Match Entering Build Phase") && !isBuilding) {
      isBuilding = true;
      ordersInEachPhase.push_back(0);
    } else if (has("Match Entering Combat Phase")) {
      isBuilding = false;
    } else if (isBuilding && has("playerLane=0,") &&
               (has("Player Unit Placed") || has("Player Unit Upgrade"))) {
      ++ordersInEachPhase.back();
    }
  };
  ScriptedMatch match(PlayersAgainstBots(Strategy::Deliberate, 2), 0, count);
  const ScriptedMatch::Ending ending = match.PlayToTheEnd();
  SCOPED_TRACE(Told(ending));
  ASSERT_GE(ordersInEachPhase.size(), 6U);
  EXPECT_EQ(ordersInEachPhase.front(), 4) << "the hero and three guardians";
  for (std::size_t phase = 1; phase < ordersInEachPhase.size(); ++phase) {
    EXPECT_LE(ordersInEachPhase[phase], 3) << "build phase " << phase + 1;
  }
}

// Team A's, once the second build phase opens.
int ResistanceAfterTheFirstWave(ScriptedMatch& match) {
  const World::Scope scope(match.Server());
  while (ServerGameLogic::Wave() < 2) {
    if (Time::Now() > 600) throw std::runtime_error("the first wave never ended");
    match.StepServer();
    match.StepPlayers();
  }
  return FindComponent<TugOfWar>()->teamAResistance;
}

// Two or three guardians, picked and placed at a person's pace in the first build phase, and the hero hold
// the first wave, alone against a practice bot and beside a partner against two bots.
TEST(Balance, NewcomersAtAPersonsPaceHoldTheFirstWave) {
  constexpr int kFullResistance = 200;
  for (const auto& [seed, lanes] : {std::pair<std::int64_t, int>{2, 2}, {3, 2}, {0, 4}, {2, 4}}) {
    const bool isPractice = lanes == 2;
    ScriptedMatch match(PlayersAgainstBots(Strategy::Unhurried, lanes), seed, {}, isPractice);
    EXPECT_EQ(ResistanceAfterTheFirstWave(match), kFullResistance) << lanes << " lanes, seed " << seed;
  }
}

}  // namespace
}  // namespace vorrak
