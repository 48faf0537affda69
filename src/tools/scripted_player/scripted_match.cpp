#include "tools/scripted_player/scripted_match.h"

#include "engine/engine.h"
#include "match/protocol/match_server_config.h"
#include "net/http/http.h"
#include "net/network.h"
#include "net/service_access.h"
#include "tools/scripted_player/match_lineup.h"

namespace vorrak {
namespace {

// The links never leave this process, so this guards nothing.
constexpr auto kTokenSecret = "scripted match";
constexpr std::int64_t kWorldsPerSeed = 100;

// Answers each request with the document of that file name.
class DocumentFiles : public HttpTransport {
  void Start(const HttpRequest& request, Finish finish) override {
    const std::string name = request.url.substr(request.url.rfind('/') + 1);
    const std::optional<std::string> text = Assets::ReadFile("backend/documents/shared/" + name);
    const HttpResponse response =
        text ? HttpResponse{200, *text, ""} : HttpResponse{404, "", "no document " + name};
    answers.emplace_back([finish = std::move(finish), response] { finish(response); });
  }

  void Poll() override {
    for (const auto& answer : std::exchange(answers, {})) answer();
  }

  std::vector<std::function<void()>> answers;
};

}  // namespace

ScriptedMatch::ScriptedMatch(const std::vector<Seat>& seats, std::int64_t seed, LogSink serverLog)
    : network(seed), nextSeed(seed * kWorldsPerSeed) {
  server = MakeWorld({.isServer = true, .isHeadless = true, .log = std::move(serverLog)});
  const World::Scope serverScope(*server);

  // The server draws the card levels of these accounts, and asks no backend.
  std::vector<PlayerLoadoutData> loadouts;
  MatchLineup lineup{.isPractice = true};
  for (const Seat& seat : seats) {
    const std::string name = fmt::format("{}{}", seat.strategy ? "FastMatch" : "BOT", loadouts.size());
    const PlayerLoadoutData& loadout = loadouts.emplace_back(StockLoadout(name, name, seat.loadout));
    lineup.slots.emplace_back(seat.strategy ? name : MatchServerConfig::kBotSlot);
    if (!seat.strategy) lineup.bots.push_back(loadout);
  }
  server->options.arguments = lineup.Arguments();
  ServiceAccess::Current().tokenKey = kTokenSecret;
  Scenes::LoadNow("Match_Server");
  const Endpoint address{"127.0.0.1", Network::ListenPort()};

  for (std::size_t lane = 0; lane < seats.size(); ++lane) {
    if (!seats[lane].strategy) continue;
    const World::Scope scope(*playerWorlds.emplace_back(MakeWorld({.omitsClientData = true})));
    const ConnectToken token =
        ConnectToken::Issue(TokenKey::FromSecret(kTokenSecret), loadouts[lane].AccountID, Audience::Match,
                            Time::UtcNow() + std::chrono::minutes(1));
    players.emplace_back(ScriptedPlayer::Join({.loadout = loadouts[lane],
                                               .strategy = *seats[lane].strategy,
                                               .server = address,
                                               .lanes = static_cast<int>(seats.size()),
                                               .token = WithToken(token)}));
  }
}

std::unique_ptr<World> ScriptedMatch::MakeWorld(WorldOptions options) {
  options.seed = nextSeed++;
  options.startDate = std::chrono::sys_days(std::chrono::year(2030) / 1 / 1);
  options.log = [log = std::move(options.log)](LogLevel level, std::string_view line) {
    if (log) log(level, line);
    if (level == LogLevel::Error) fmt::print(stderr, "{}\n", line);
  };
  auto world = std::make_unique<World>(std::move(options));
  network.Join(*world);
  const World::Scope scope(*world);
  Http::UseTransport(std::make_unique<DocumentFiles>());
  return world;
}

void ScriptedMatch::StepPlayers() {
  for (const auto& world : playerWorlds) world->Step(kFrame);
}

}  // namespace vorrak
