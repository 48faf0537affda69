/*
 * Plays a match between a server world and scripted players, each in a world of its own, all in
 * one group. The constructor turns the plan into the server's command line, creating the accounts
 * on the way, and then loads the server's scene. Join adds the clients after that. The RunUntil
 * methods step the whole group while they watch the server's log or its match state.
 */
#include "support/match/test_match.h"

#include "engine/files.h"
#include "match/protocol/match_server_config.h"
#include "net/backend/backend_client.h"
#include "net/network.h"
#include "units/match_context.h"

namespace vorrak {
namespace {

// Begins with a line break, so that it can follow straight after the `extends:` line.
constexpr auto kBriskTimers = R"(
Logic/MatchStarter: {matchStartBuildPhaseTime: 0}
Logic/ServerGameLogic: {buildPhaseMaxTime: 5}
)";

Value Formation(const std::vector<std::vector<std::string>>& rows) {
  Value grid = Value::List();
  for (const auto& row : rows) grid.Append(Value::List({row.begin(), row.end()}));
  return grid;
}

}  // namespace

// ServerOptions runs while `server` is being initialized. It reads `plan`, uses `backend` and sets
// `startingBalance`, so the header must declare all three before `server`.
TestMatch::TestMatch(MatchPlan matchPlan)
    : plan(std::move(matchPlan)), group(plan.seed), server(group.Add(ServerOptions())) {
  if (!plan.waves.empty()) backend.Substitute("/formation_", FormationDocument(plan));
  RunServer(server, backend, plan);
}

WorldOptions TestMatch::ServerOptions() {
  MatchLineup lineup{.bots = plan.bots, .isPractice = plan.isPractice, .isOnboarding = plan.isOnboarding};
  for (const std::string& name : plan.lanes) {
    if (name == MatchServerConfig::kBotSlot) {
      lineup.slots.push_back(name);
    } else {
      // The account id goes into the lineup and the grant at once, through the reference that
      // emplace_back returns.
      backend.Ask(backend::GrantItem{lineup.slots.emplace_back(AccountOf(name)), "noobie_items"});
      // Overwritten for each human, so the last one's balance stays.
      startingBalance = backend.Balance(lineup.slots.back(), "VP");
    }
  }
  return {.isServer = true, .isHeadless = !plan.isLocal, .arguments = lineup.Arguments()};
}

// Both scenes must be provided before the load. The test's scene extends the brisk one, which
// extends the game's, so a plan's overrides are laid over the brisk timers too.
void TestMatch::RunServer(World& world, TestBackend& backend, const MatchPlan& plan) {
  backend.AttachServer(world);
  const World::Scope scope(world);
  Assets::Provide("scenes/Brisk_Match_Server",
                  std::string("extends: scenes/Match_Server") + (plan.isBrisk ? kBriskTimers : ""));
  Assets::Provide("scenes/Test_Match_Server", "extends: scenes/Brisk_Match_Server\n" + plan.sceneOverrides);
  Scenes::LoadNow("Test_Match_Server");
}

// Needs at least one wave, because the last one is repeated to fill the extra place. Two waves
// give a count of 3 and the formations 1, 2, 2.
std::string TestMatch::FormationDocument(const MatchPlan& plan) {
  Value waves = Value::List();
  Value bonuses = Value::Map();
  // The rules read one formation past the last that is played.
  const std::size_t count = plan.waves.size() + 1;
  for (std::size_t wave = 1; wave <= count; ++wave) {
    waves.Append(Formation(plan.waves[std::min(wave, plan.waves.size()) - 1]));
    bonuses.Set(std::to_string(wave), Value::Map({{"aurumbonus", "50"}, {"plasmabonus", "0"}}));
  }
  const Value setup = Value::Map({{"totalwaves", std::to_string(count)},
                                  {"fowardoffset", "2.5"},
                                  {"endlesswavestart", std::to_string(count)},
                                  {"randomizeendlesswaves", "false"},
                                  {"endlesswavelist", "1"},
                                  {"bosswaves", "4"}});
  return Value::Map(
             {{"MapSetup", Value::Map({{"values", setup}})}, {"WaveVariables", bonuses}, {"Waves", waves}})
      .ToJson();
}

// The folder must not hold any of these files yet: without an overwrite option, the copy throws on
// a file that exists.
std::filesystem::path TestMatch::CopyShortMatchAssets(const std::filesystem::path& folder) {
  std::filesystem::copy(DefaultAssetFolder(), folder, std::filesystem::copy_options::recursive);
  WriteFileAtomically(folder / "backend/documents/shared/formation_causeway.json",
                      FormationDocument({.waves = {{{"void_skitter"}}}}));
  const auto scene = folder / "scenes/Match_Server.yaml";
  // The key is appended as text, so the scene file has to end with a line break.
  WriteFileAtomically(scene, *ReadWholeFile(scene) + "Logic/MatchStarter: {matchStartBuildPhaseTime: 0}\n");
  return folder;
}

Endpoint TestMatch::Address() const {
  return {"127.0.0.1", In(server, Network::ListenPort)};
}

PlayerLoadoutData TestMatch::LoadoutOf(const std::string& name) {
  return In(server, [&] { return StockLoadout(AccountOf(name), name); });
}

MatchSeat TestMatch::Join(const std::string& name, Strategy strategy,
                          std::optional<PlayerLoadoutData> loadout) {
  LoggedWorld& world = group.Add({.omitsClientData = true});
  backend.LogIn(world, name);
  const World::Scope scope(world);
  // The client's world is logged in and current by now, as its tokens are taken from there. A
  // local match gets an empty token source.
  return {world, ScriptedPlayer::Join(
                     {.loadout = loadout ? *loadout : LoadoutOf(name),
                      .strategy = strategy,
                      .server = Address(),
                      .lanes = static_cast<int>(plan.lanes.size()),
                      .token = plan.isLocal ? TokenSource() : BackendClient::Tokens(Audience::Match)})};
}

std::vector<MatchSeat> TestMatch::JoinAll(Strategy strategy) {
  std::vector<MatchSeat> seats;
  for (const std::string& name : plan.lanes) {
    if (name != MatchServerConfig::kBotSlot) seats.push_back(Join(name, strategy));
  }
  return seats;
}

bool TestMatch::RunUntilLogged(std::string_view text, double seconds) {
  // Starts at the first line of the log, so text logged before the call counts as well. Keeping
  // the position between checks means that no line is searched twice.
  std::size_t next = 0;
  const auto isLogged = [&] {
    for (; next < server.Lines().size(); ++next) {
      if (Contains(server.Lines()[next], text)) return true;
    }
    return false;
  };
  return group.StepUntil(isLogged, seconds);
}

bool TestMatch::RunUntilBuildPhase(int wave, double seconds) {
  const MatchContext& match = In(server, MatchContext::Current);
  // The wave must match exactly. If it has already gone by, this steps until the time runs out and
  // gives false.
  return group.StepUntil([&] { return match.wave == wave && match.phase == MatchPhase::Build; }, seconds);
}

bool TestMatch::RunUntilCombat(double seconds) {
  const MatchContext& match = In(server, MatchContext::Current);
  return group.StepUntil([&] { return match.phase == MatchPhase::Combat; }, seconds);
}

bool TestMatch::RunUntilServerQuits(double seconds) {
  // A world that has quit stays in the group, so it can still be asked here.
  return group.StepUntil([&] { return server.HasQuit(); }, seconds);
}

std::vector<std::string> TestMatch::EventLog() const {
  std::vector<std::string> events;
  std::ranges::copy_if(server.Lines(), std::back_inserter(events),
                       [](const auto& line) { return line.starts_with("["); });
  return events;
}

}  // namespace vorrak
