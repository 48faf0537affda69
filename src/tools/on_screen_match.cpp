#include "tools/on_screen_match.h"

#include "engine/engine.h"
#include "net/backend/backend_client.h"
#include "net/network.h"
#include "services/account/account.h"
#include "services/service.h"

namespace vorrak {
namespace {

constexpr int kMostLoaderFrames = 30 * 60;
constexpr auto kLocalScene = "scenes/Match_LocalClient.yaml";

// That scene's own text, with another server port, lane and server settings.
std::string LocalScene(int port, int lane, const std::string& config) {
  std::string scene = Assets::ReadFile(kLocalScene).value_or("");
  for (const auto& [from, to] :
       {std::pair{std::string("ServerHostPort: 9999"), fmt::format("ServerHostPort: {}", port)},
        std::pair{std::string("targetPlayerLane: 0"), fmt::format("targetPlayerLane: {}", lane)},
        std::pair{std::string("serverConfig: settings/match_server"), "serverConfig: " + config}}) {
    const std::size_t at = scene.find(from);
    if (at == std::string::npos) throw std::runtime_error(fmt::format("{} has no \"{}\"", kLocalScene, from));
    scene.replace(at, from.size(), to);
  }
  return scene;
}

// The loader names every lane after its player, as the server's settings would.
std::string ServerSettings(int lanes) {
  std::vector<std::string> slots(static_cast<std::size_t>(lanes), "player");
  return fmt::format(R"(
type: MatchServerConfig
frameRate: 30
sendRate: 20
matchStartTimeout: 60
bindAddress: 127.0.0.1
gameServerPort: 0
numPlayers: {0}
numTotalParticipants: {0}
isPracticeMatch: true
usePresetSlots: true
slotsForPlayers: [{1}]
)",
                     lanes, Join(slots, ", "));
}

}  // namespace

void ShowSeat(ScriptedMatch& match, int lane, int lanes) {
  World* screen = match.ScreenWorld();
  if (!screen) throw std::runtime_error("the scripted match has no seat on screen");
  int port = 0;
  {
    const World::Scope scope(match.Server());
    port = Network::ListenPort();
  }
  const World::Scope scope(*screen);
  // Under names of their own, since a world keeps what it has read once.
  const std::string config = fmt::format("settings/shown_match_server_{}", lanes);
  Assets::Provide(config, ServerSettings(lanes));
  // The server's port may come round again for a match of another size.
  const std::string scene = fmt::format("Shown_Match_{}_{}_of_{}", port, lane, lanes);
  Assets::Provide("scenes/" + scene, LocalScene(port, lane, config));
  // A world that has played a match already goes by the name of that one until the loader names it anew.
  if (Service::Account()) Service::Account()->UpdateUser("", "");
  Scenes::LoadNow(scene);
  // The server seats this lane by the account of its token, which the loader's made-up name must match.
  const std::string account = BackendClient::Current().PlayerId();
  for (int frame = 0; !Service::Account() || !Service::Account()->ID().starts_with("FastMatch"); ++frame) {
    if (frame > kMostLoaderFrames) throw std::runtime_error("the local match loader named no player");
    screen->Step(ScriptedMatch::kFrame);
  }
  Service::Account()->UpdateUser(account, account);
}

void StepShownMatch(ScriptedMatch& match) {
  match.StepServer();
  match.StepPlayers();
  if (World* screen = match.ScreenWorld()) screen->Step(ScriptedMatch::kFrame);
}

}  // namespace vorrak
