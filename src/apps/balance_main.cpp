/*
 * Plays bot matches from the command line to show how balanced the game is, or runs the rating
 * simulation instead. Run takes the options out of the arguments, then calls Play once for each
 * seed; Play builds the seats, runs one ScriptedMatch to its end and prints a line. The endings
 * are collected for a closing summary of wins and of the median match. An exception from any step
 * reaches RunOrReportFailure, which makes it one line and a failing exit code.
 */
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "apps/failure_line.h"
#include "engine/engine.h"
#include "match/end/rating_simulator.h"
#include "tools/scripted_player/scripted_match.h"

namespace vorrak {
namespace {

constexpr auto kUsage = R"(Usage: vorrak-balance SEATS [MATCHES [FIRST_SEED]] [--rated] [--log]
Plays seeded matches without a window or a backend, and prints how they went.

  SEATS    one for each lane, joined by commas: Sensible, Builder, Unhurried, Deliberate, BuildsNothing
           or Bot.
           "Sensible:2" plays the third of the bots' loadouts; without a number, opposite lanes play the same
           one, and each seed the next.
  --rated  a rated match, whose bots play at full strength; without it, a practice, whose bots play calmly
  --log    also print the match server's log

`vorrak-balance --ratings` tries the rating settings on the players of assets/match/rating_simulator.yaml instead.
)";

// Zero passes, since seeds and loadout numbers start there; text that does not parse and negative
// numbers throw.
int Number(const std::string& text) {
  const std::optional<int> number = ParseInt(text);
  if (!number || *number < 0)
    throw std::runtime_error(fmt::format("\"{}\" is no whole number; try --help", text));
  return *number;
}

// Without a number of its own, a seat gets the seed plus half its index, rounded down, so seats 0
// and 1 share a loadout, as do 2 and 3. With seed 5, "Sensible,Bot,Builder:2,Bot" gives 5, 5, 2
// and 6.
std::vector<ScriptedMatch::Seat> ReadSeats(const std::string& list, int seed) {
  std::vector<ScriptedMatch::Seat> seats;
  for (const std::string& entry : Split(list, ",")) {
    const std::vector<std::string> halves = Split(entry, ":");
    const std::optional<Strategy> strategy = ParseEnum<Strategy>(halves.front(), true);
    // "Bot" is no Strategy: it goes on with an empty optional, which is how a seat asks for the
    // ordinary bot.
    if (!strategy && !EqualsIgnoreCase(halves.front(), "Bot")) {
      throw std::runtime_error(fmt::format("\"{}\" is no kind of player; try --help", entry));
    }
    seats.push_back(
        {strategy, halves.size() > 1 ? Number(halves[1]) : seed + static_cast<int>(seats.size()) / 2});
  }
  return seats;
}

// A match that throws is reported with its seed, so that it can be played again alone by giving
// that seed as FIRST_SEED.
ScriptedMatch::Ending Play(const std::string& seats, int seed, const LogSink& log, bool isRated) {
  ScriptedMatch match(ReadSeats(seats, seed), seed, log, !isRated);
  ScriptedMatch::Ending ending;
  try {
    ending = match.PlayToTheEnd();
  } catch (const std::runtime_error& stalled) {
    throw std::runtime_error(fmt::format("seed {}: {}", seed, stalled.what()));
  }
  fmt::print(
      "seed {:<4} winner {:<6} wave {:<3} resistance {:>4} : {:<4} {:>5.1f} min, longest combat {:.0f} s, "
      "heroes fell {} : {}\n",
      seed, ending.winner, ending.wave, ending.teamAResistance, ending.teamBResistance, ending.minutes,
      ending.longestCombatSeconds, ending.teamAHeroFalls, ending.teamBHeroFalls);
  // Shows each result as its match ends, even when the output goes to a pipe or file and would be
  // buffered.
  std::fflush(stdout);
  return ending;
}

// The template is instantiated without naming a world, so the scope has to be open before that.
void SimulateRatings() {
  World world;
  const World::Scope scope(world);
  const auto simulator = Instantiate(Template("match/rating_simulator")).GetComponent<RatingSimulator>();
  simulator->TestCalculation();
  simulator->RunSimulation();
}

void Run(std::vector<std::string> arguments) {
  if (arguments.empty() || std::ranges::count(arguments, "--help") > 0) return fmt::print("{}", kUsage);
  if (arguments.front() == "--ratings") return SimulateRatings();
  LogSink log;
  // Erasing the flags also closes the gaps, so the seats, count and first seed keep positions 0, 1
  // and 2 wherever the flags stood.
  if (std::erase(arguments, "--log") > 0)
    log = [](LogLevel, std::string_view line) { fmt::print("{}\n", line); };
  const bool isRated = std::erase(arguments, "--rated") > 0;
  // A count of 0 becomes 1, which keeps the outcomes from being empty when the median is taken.
  const int matches = std::max(arguments.size() > 1 ? Number(arguments[1]) : 1, 1);
  const int firstSeed = arguments.size() > 2 ? Number(arguments[2]) : 0;

  std::vector<ScriptedMatch::Ending> outcomes;
  for (int played = 0; played < matches; ++played)
    outcomes.push_back(Play(arguments.at(0), firstSeed + played, log, isRated));

  const auto wins = [&](TEAM_ID team) {
    return std::ranges::count(outcomes, team, &ScriptedMatch::Ending::winner);
  };
  std::ranges::sort(outcomes, {}, &ScriptedMatch::Ending::minutes);
  // Relies on the sort by minutes just above. An even count takes the upper of the middle two:
  // with 4 matches, index 2, the third shortest.
  const ScriptedMatch::Ending& median = outcomes[outcomes.size() / 2];
  fmt::print("TeamA {}, TeamB {}, draws {}; the median match ends in wave {} after {:.1f} min\n",
             wins(TEAM_ID::TeamA), wins(TEAM_ID::TeamB), wins(TEAM_ID::None), median.wave, median.minutes);
}

}  // namespace
}  // namespace vorrak

int main(int argc, char** argv) {
  return vorrak::RunOrReportFailure("vorrak-balance", [&] {
    vorrak::Run({argv + 1, argv + argc});
    return EXIT_SUCCESS;
  });
}
