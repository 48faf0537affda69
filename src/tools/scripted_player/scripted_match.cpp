#include "tools/scripted_player/scripted_match.h"

#include "engine/engine.h"
#include "match/flow/server_game_logic.h"
#include "match/flow/tug_of_war.h"
#include "match/protocol/match_server_config.h"
#include "match/server/network_game_server.h"
#include "net/backend/backend_client.h"
#include "net/backend/json_codec.h"
#include "net/http/http.h"
#include "net/network.h"
#include "net/service_access.h"
#include "tools/scripted_player/match_lineup.h"

namespace vorrak {
namespace {

// The links never leave this process, so this guards nothing.
constexpr auto kTokenSecret = "scripted match";
constexpr std::int64_t kWorldsPerSeed = 100;
constexpr double kLongestMatchSeconds = 3600;

// Answers each request with the document of that file name, and a request for a connect token with this
// world's own, if it has one.
class DocumentFiles : public HttpTransport {
 public:
  explicit DocumentFiles(std::optional<ConnectToken> token = std::nullopt) : token(std::move(token)) {}

 private:
  void Start(const HttpRequest& request, Finish finish) override {
    const std::string name = request.url.substr(request.url.rfind('/') + 1);
    HttpResponse response{404, "", "no document " + name};
    if (request.url.ends_with(backend::GetConnectToken::kPath)) {
      if (token) response = {200, backend::EncodeJson(backend::IssuedToken{token->ToText()}), ""};
    } else if (const std::optional<std::string> text = Assets::ReadFile("backend/documents/shared/" + name)) {
      response = {200, *text, ""};
    }
    answers.emplace_back([finish = std::move(finish), response] { finish(response); });
  }

  void Poll() override {
    for (const auto& answer : std::exchange(answers, {})) answer();
  }

  std::optional<ConnectToken> token;
  std::vector<std::function<void()>> answers;
};

ConnectToken TokenFor(const std::string& accountId) {
  return ConnectToken::Issue(TokenKey::FromSecret(kTokenSecret), accountId, Audience::Match,
                             Time::UtcNow() + std::chrono::minutes(1));
}

}  // namespace

ScriptedMatch::ScriptedMatch(const std::vector<Seat>& seats, std::int64_t seed, LogSink serverLog,
                             bool isPractice, ServerTape* tape)
    : ScriptedMatch(seats, seed, std::move(serverLog), nullptr, isPractice, tape,
                    tape ? Tape::Record : Tape::None) {}

std::unique_ptr<ScriptedMatch> ScriptedMatch::ServerAlone(const std::vector<Seat>& seats, std::int64_t seed,
                                                          ServerTape& tape, bool isPractice) {
  return std::unique_ptr<ScriptedMatch>(
      new ScriptedMatch(seats, seed, {}, nullptr, isPractice, &tape, Tape::Replay));
}

ScriptedMatch::ScriptedMatch(const std::vector<Seat>& seats, std::int64_t seed, World& shown)
    : ScriptedMatch(seats, seed, {}, &shown, true) {}

ScriptedMatch::ScriptedMatch(const std::vector<Seat>& seats, std::int64_t seed, LogSink serverLog,
                             World* shown, bool isPractice, ServerTape* tape, Tape use)
    : network(seed), nextSeed(seed * kWorldsPerSeed) {
  server = MakeWorld({.isServer = true, .isHeadless = true, .log = std::move(serverLog)});
  if (use == Tape::Record) tape->Record(*server);
  if (use == Tape::Replay) tape->Replay(*server);
  const World::Scope serverScope(*server);

  // The server draws the card levels of these accounts, and asks no backend.
  std::vector<PlayerLoadoutData> loadouts;
  MatchLineup lineup{.isPractice = isPractice};
  for (const Seat& seat : seats) {
    const bool isHuman = seat.strategy || seat.isOnScreen;
    const std::string name = fmt::format("{}{}", isHuman ? "FastMatch" : "BOT", loadouts.size());
    const PlayerLoadoutData& loadout = loadouts.emplace_back(StockLoadout(name, name, seat.loadout));
    lineup.slots.emplace_back(isHuman ? name : MatchServerConfig::kBotSlot);
    if (!isHuman) lineup.bots.push_back(loadout);
  }
  server->options.arguments = lineup.Arguments();
  ServiceAccess::Current().tokenKey = kTokenSecret;
  Scenes::LoadNow("Match_Server");
  const Endpoint address{"127.0.0.1", Network::ListenPort()};

  for (std::size_t lane = 0; lane < seats.size(); ++lane) {
    if (use == Tape::Replay) {
      if (seats[lane].isOnScreen) throw std::invalid_argument("a server alone shows no seat");
      continue;
    }
    if (seats[lane].isOnScreen) {
      if (screenWorld) throw std::invalid_argument("a scripted match shows one seat at most");
      const std::string& account = loadouts[lane].AccountID;
      if (shown) {
        Connect(*shown, TokenFor(account));
        screenWorld = shown;
      } else {
        ownScreenWorld = MakeWorld({}, TokenFor(account));
        screenWorld = ownScreenWorld.get();
      }
      const World::Scope scope(*screenWorld);
      BackendClient::Current().TakeSession({.playerId = account, .ticket = kTokenSecret});
      continue;
    }
    if (!seats[lane].strategy) continue;
    const World::Scope scope(*playerWorlds.emplace_back(MakeWorld({.omitsClientData = true})));
    players.emplace_back(ScriptedPlayer::Join({.loadout = loadouts[lane],
                                               .strategy = *seats[lane].strategy,
                                               .server = address,
                                               .lanes = static_cast<int>(seats.size()),
                                               .token = WithToken(TokenFor(loadouts[lane].AccountID))}));
  }
}

std::unique_ptr<World> ScriptedMatch::MakeWorld(WorldOptions options, std::optional<ConnectToken> token) {
  options.seed = nextSeed++;
  options.startDate = std::chrono::sys_days(std::chrono::year(2030) / 1 / 1);
  options.log = [log = std::move(options.log)](LogLevel level, std::string_view line) {
    if (log) log(level, line);
    if (level == LogLevel::Error) fmt::print(stderr, "{}\n", line);
  };
  auto world = std::make_unique<World>(std::move(options));
  Connect(*world, std::move(token));
  return world;
}

void ScriptedMatch::Connect(World& world, std::optional<ConnectToken> token) {
  network.Join(world);
  const World::Scope scope(world);
  Http::UseTransport(std::make_unique<DocumentFiles>(std::move(token)));
}

void ScriptedMatch::StepPlayers() {
  for (const auto& world : playerWorlds) world->Step(kFrame);
}

}  // namespace vorrak

namespace vorrak {

ScriptedMatch::Ending ScriptedMatch::PlayToTheEnd() {
  const World::Scope scope(*server);
  const ServerGameLogic& logic = *FindComponent<ServerGameLogic>();
  Ending ending;
  double combatSeconds = 0;
  while (!logic.HasMatchEnded()) {
    if (IsOver() || Time::Now() > kLongestMatchSeconds)
      throw std::runtime_error(fmt::format("the match got no further than wave {}", ServerGameLogic::Wave()));
    StepServer();
    StepPlayers();
    combatSeconds = MatchContext::Current().phase == MatchPhase::Combat ? combatSeconds + kFrame : 0;
    ending.longestCombatSeconds = std::max(ending.longestCombatSeconds, combatSeconds);
  }
  const TugOfWar& tugOfWar = *FindComponent<TugOfWar>();
  ending.winner = tugOfWar.DeterminePossibleWinningTeam(true);
  ending.wave = ServerGameLogic::Wave();
  ending.minutes = Time::Now() / 60;
  ending.teamAResistance = tugOfWar.teamAResistance;
  ending.teamBResistance = tugOfWar.teamBResistance;
  for (const auto& player : FindComponent<NetworkGameServer>()->PlayersInCurrentMatch()) {
    int& falls = player->TeamID() == TEAM_ID::TeamA ? ending.teamAHeroFalls : ending.teamBHeroFalls;
    falls += player->heroDeaths;
  }
  return ending;
}

}  // namespace vorrak
