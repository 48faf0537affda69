// Whole matches on the game's own waves, units and loadouts, between scripted players and bots: who wins, and
// how long it takes.
#include "tools/scripted_player/scripted_match.h"

namespace vorrak {
namespace {

constexpr double kShortestMinutes = 8;
constexpr double kLongestMinutes = 15;

std::string Told(const ScriptedMatch::Ending& ending) {
  return fmt::format("{} won in wave {} after {:.1f} min, resistance {} : {}", ending.winner, ending.wave,
                     ending.minutes, ending.teamAResistance, ending.teamBResistance);
}

// A newcomer's first loadout against the bot's, which holds the same. The bot at full strength wins, but is
// pressed on the way: on these seeds, as in seven of ten over twenty, it keeps no more than three quarters
// of its resistance.
TEST(Balance, ANewcomerWhoOnlyBuildsAndUpgradesWinsAPracticeAndLosesToTheBotAtFullStrength) {
  constexpr int kMostThatTheBotKeeps = 150;
  for (const std::int64_t seed : {4, 10}) {
    for (const bool isPractice : {true, false}) {
      ScriptedMatch match({{.strategy = Strategy::Builder}, {}}, seed, {}, isPractice);
      const ScriptedMatch::Ending ending = match.PlayToTheEnd();
      SCOPED_TRACE(fmt::format("seed {}, {}: {}", seed, isPractice ? "practice" : "rated", Told(ending)));
      EXPECT_EQ(fmt::format("{}", ending.winner), isPractice ? "TeamA" : "TeamB");
      if (!isPractice) EXPECT_LE(ending.teamBResistance, kMostThatTheBotKeeps);
      EXPECT_GE(ending.minutes, kShortestMinutes);
      EXPECT_LE(ending.minutes, kLongestMinutes);
    }
  }
}

TEST(Balance, EvenSidesPlayEightToFifteenMinutes) {
  for (const std::int64_t seed : {206, 209}) {
    ScriptedMatch match({{.strategy = Strategy::Sensible, .loadout = static_cast<int>(seed)},
                         {.strategy = Strategy::Sensible, .loadout = static_cast<int>(seed)}},
                        seed);
    const ScriptedMatch::Ending ending = match.PlayToTheEnd();
    SCOPED_TRACE(fmt::format("seed {}: {}", seed, Told(ending)));
    EXPECT_GE(ending.minutes, kShortestMinutes);
    EXPECT_LE(ending.minutes, kLongestMinutes);
  }
}

// A scripted player who also fights with its hero and cards beats the bot at full strength more often than
// not, but not always: of these two seeds it wins one and loses the other.
TEST(Balance, AScriptedPlayerWhoFightsBeatsTheBotAtFullStrengthOftenButNotAlways) {
  for (const auto& [seed, winner] : {std::pair<std::int64_t, const char*>{8, "TeamB"}, {12, "TeamA"}}) {
    const int loadout = static_cast<int>(seed);
    ScriptedMatch match({{.strategy = Strategy::Sensible, .loadout = loadout}, {.loadout = loadout}}, seed,
                        {}, false);
    const ScriptedMatch::Ending ending = match.PlayToTheEnd();
    SCOPED_TRACE(fmt::format("seed {}: {}", seed, Told(ending)));
    EXPECT_EQ(fmt::format("{}", ending.winner), winner);
    EXPECT_GE(ending.minutes, kShortestMinutes);
    EXPECT_LE(ending.minutes, kLongestMinutes);
  }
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
    EXPECT_GE(ending.minutes, kShortestMinutes);
    EXPECT_LE(ending.minutes, kLongestMinutes);
  }
}

// Two newcomers against two bots at full strength share one resistance, and each of their lanes leaks into
// it, while both bots' heroes and cards come into the weaker of their lanes. The bots win, but only after
// eight minutes and pressed on the way: on these seeds they keep no more than three fifths of their
// resistance.
TEST(Balance, TwoNewcomersLoseToTwoBotsAtFullStrengthClosely) {
  constexpr int kMostThatTheBotsKeep = 120;
  for (const std::int64_t seed : {3, 4, 8}) {
    std::vector<ScriptedMatch::Seat> seats;
    for (int lane = 0; lane < 4; ++lane) {
      seats.push_back({.strategy = lane % 2 == 0 ? std::optional(Strategy::Builder) : std::nullopt});
    }
    ScriptedMatch match(seats, seed, {}, false);
    const ScriptedMatch::Ending ending = match.PlayToTheEnd();
    SCOPED_TRACE(fmt::format("seed {}: {}", seed, Told(ending)));
    EXPECT_EQ(fmt::format("{}", ending.winner), "TeamB");
    EXPECT_LE(ending.teamBResistance, kMostThatTheBotsKeep);
    EXPECT_GE(ending.minutes, kShortestMinutes);
    EXPECT_LE(ending.minutes, kLongestMinutes);
  }
}

}  // namespace
}  // namespace vorrak
