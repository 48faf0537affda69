#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "apps/failure_line.h"
#include "engine/engine.h"
#include "match/end/rating_simulator.h"
#include "match/flow/server_game_logic.h"
#include "match/flow/tug_of_war.h"
#include "tools/scripted_player/scripted_match.h"

namespace vorrak {
namespace {

constexpr auto kUsage = R"(Usage: vorrak-balance SEATS [MATCHES [FIRST_SEED]] [--log]
Plays seeded matches without a window or a backend, and prints how they went.

  SEATS  one for each lane, joined by commas: Sensible, BuildsNothing or Bot. "Sensible:2" plays the third of
         the bots' loadouts; without a number, opposite lanes play the same one, and each seed the next.
  --log  also print the match server's log

`vorrak-balance --ratings` tries the rating settings on the players of assets/match/rating_simulator.yaml instead.
)";

constexpr double kLongestMatchSeconds = 3600;

struct Outcome {
  TEAM_ID winner = TEAM_ID::None;
  int wave = 0;
  double minutes = 0;
  double longestCombatSeconds = 0;
};

int Number(const std::string& text) {
  const std::optional<int> number = ParseInt(text);
  if (!number || *number < 0)
    throw std::runtime_error(fmt::format("\"{}\" is no whole number; try --help", text));
  return *number;
}

std::vector<ScriptedMatch::Seat> ReadSeats(const std::string& list, int seed) {
  std::vector<ScriptedMatch::Seat> seats;
  for (const std::string& entry : Split(list, ",")) {
    const std::vector<std::string> halves = Split(entry, ":");
    const std::optional<Strategy> strategy = ParseEnum<Strategy>(halves.front(), true);
    if (!strategy && !EqualsIgnoreCase(halves.front(), "Bot")) {
      throw std::runtime_error(fmt::format("\"{}\" is no kind of player; try --help", entry));
    }
    seats.push_back(
        {strategy, halves.size() > 1 ? Number(halves[1]) : seed + static_cast<int>(seats.size()) / 2});
  }
  return seats;
}

Outcome Play(const std::string& seats, int seed, const LogSink& log) {
  ScriptedMatch match(ReadSeats(seats, seed), seed, log);
  const World::Scope scope(match.Server());
  const ServerGameLogic& logic = *FindComponent<ServerGameLogic>();
  Outcome outcome;
  double combatSeconds = 0;
  while (!logic.HasMatchEnded()) {
    if (match.IsOver() || Time::Now() > kLongestMatchSeconds) {
      throw std::runtime_error(
          fmt::format("seed {} got no further than wave {}", seed, ServerGameLogic::Wave()));
    }
    match.StepServer();
    match.StepPlayers();
    combatSeconds =
        MatchContext::Current().phase == MatchPhase::Combat ? combatSeconds + ScriptedMatch::kFrame : 0;
    outcome.longestCombatSeconds = std::max(outcome.longestCombatSeconds, combatSeconds);
  }

  const TugOfWar& tugOfWar = *FindComponent<TugOfWar>();
  outcome.winner = tugOfWar.DeterminePossibleWinningTeam(true);
  outcome.wave = ServerGameLogic::Wave();
  outcome.minutes = Time::Now() / 60;
  fmt::print(
      "seed {:<4} winner {:<6} wave {:<3} resistance {:>4} : {:<4} {:>5.1f} min, longest combat {:.0f} s\n",
      seed, outcome.winner, outcome.wave, tugOfWar.teamAResistance, tugOfWar.teamBResistance, outcome.minutes,
      outcome.longestCombatSeconds);
  std::fflush(stdout);
  return outcome;
}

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
  if (std::erase(arguments, "--log") > 0)
    log = [](LogLevel, std::string_view line) { fmt::print("{}\n", line); };
  const int matches = std::max(arguments.size() > 1 ? Number(arguments[1]) : 1, 1);
  const int firstSeed = arguments.size() > 2 ? Number(arguments[2]) : 0;

  std::vector<Outcome> outcomes;
  for (int played = 0; played < matches; ++played)
    outcomes.push_back(Play(arguments.at(0), firstSeed + played, log));

  const auto wins = [&](TEAM_ID team) { return std::ranges::count(outcomes, team, &Outcome::winner); };
  std::ranges::sort(outcomes, {}, &Outcome::minutes);
  const Outcome& median = outcomes[outcomes.size() / 2];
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
