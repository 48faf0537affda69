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

// A newcomer's first loadout against the bot's, which holds the same.
TEST(Balance, ANewcomerWhoOnlyBuildsAndUpgradesWinsAPracticeAndLosesToTheBotAtFullStrength) {
  for (const std::int64_t seed : {101, 104}) {
    for (const bool isPractice : {true, false}) {
      ScriptedMatch match({{.strategy = Strategy::Builder}, {}}, seed, {}, isPractice);
      const ScriptedMatch::Ending ending = match.PlayToTheEnd();
      SCOPED_TRACE(fmt::format("seed {}, {}: {}", seed, isPractice ? "practice" : "rated", Told(ending)));
      EXPECT_EQ(fmt::format("{}", ending.winner), isPractice ? "TeamA" : "TeamB");
      if (isPractice) {
        EXPECT_GE(ending.minutes, kShortestMinutes);
        EXPECT_LE(ending.minutes, kLongestMinutes);
      }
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

}  // namespace
}  // namespace vorrak
