/*
 * Starts the match process, opens its network link, keeps the list of participants and ends the
 * process. Awake reads the settings first, because the connection limit and the need for a token
 * key depend on them, then opens the server at once or when the cluster has supplied a port. A
 * failed start goes through Fail, which quits with code 1, while a stop goes through Shutdown,
 * which first lets pending rewards drain.
 */
#include "match/server/network_game_server.h"

#include "units/match_context.h"

#include <algorithm>

#include "content/bots/bot_generator.h"
#include "core/log.h"
#include "core/waits.h"
#include "engine/engine.h"
#include "match/end/match_end_processor.h"
#include "match/protocol/card_level_verifier.h"
#include "match/server/match_setup.h"
#include "net/backend/backend_server_client.h"
#include "net/cluster/instance_client.h"
#include "net/network.h"
#include "net/service_access.h"

namespace vorrak {
namespace {

// The pointer is borrowed from the list, which shares ownership of the player. Later additions do
// not invalidate it, since the list holds shared pointers and not the players themselves.
template <class Condition>
Player* FindPlayer(const NetworkGameServer::Players& players, Condition condition) {
  const auto found = std::ranges::find_if(players, [&](const auto& player) { return condition(*player); });
  return found == players.end() ? nullptr : found->get();
}

}  // namespace

VORRAK_TYPE(NetworkGameServer);

void NetworkGameServer::Describe(Type<NetworkGameServer>& type) {
  type.Field("botGenerator", &NetworkGameServer::botGenerator).Field("config", &NetworkGameServer::config);
}

void NetworkGameServer::Awake() {
  // A second instance changes nothing and leaves the first in place.
  if (InstanceOf<NetworkGameServer>()) return;
  InstanceOf<NetworkGameServer>() = this;

  World& world = World::Current();
  world.qualityLevel = config->qualityLevel;
  world.targetFrameRate = config->frameRate;
  Network::SetSendRate(config->sendRate);
  // Cleared slots are made up again by ApplyLocalMatchSettings, or overwritten from the command
  // line.
  if (!config->usePresetSlots) config->slotsForPlayers.clear();

  hasCLIArgs = world.options.isHeadless;
  try {
    if (hasCLIArgs) {
      isOnboarding = ReadMatchCommandLine(*config);
      MatchContext::Current().heroesWaitToBeSent = isOnboarding;
    } else {
      ApplyLocalMatchSettings(*config, *botGenerator);
    }
  } catch (const DataError& error) {
    return Fail(error.what());
  }

  if (hasCLIArgs && InstanceClient::Current().IsStartedByCluster()) {
    JoinCluster();
  } else {
    OpenServer();
  }
}

void NetworkGameServer::JoinCluster() {
  InstanceClient& cluster = InstanceClient::Current();
  // The handlers are added before Initialize, so that none of its events can arrive unheard. The
  // server opens only in this one, once port and address are known, and the cluster is told only
  // if listening succeeded.
  cluster.Initialized.Add(*this, [this, &cluster] {
    config->gameServerPort = cluster.Port();
    config->bindAddress = cluster.BindAddress();
    if (OpenServer()) cluster.ReportListening();
  });
  cluster.FailedToInitialize.Add(*this, [this](ConnectionError error) {
    Fail(fmt::format("the cluster node cannot be reached ({})", error));
  });
  cluster.NodeLost.Add(*this, &NetworkGameServer::QuitUnlessNodeReturns);
  cluster.StoppingSignal.Add(*this, [this] {
    Log::Message("(NetworkGameServer) Received stop signal from vorrak-cluster.  Shutting down");
    Shutdown();
  });
  cluster.Initialize();
}

bool NetworkGameServer::OpenServer() {
  HostOptions host{.port = config->gameServerPort,
                   .maxConnections = config->numPlayers,
                   .bindAddress = config->bindAddress};
  if (!IsLocalMatch()) {
    host.key = ServiceAccess::Current().KeyForTokens();
    if (!host.key) {
      Fail("VORRAK_TOKEN_KEY is not set");
      return false;
    }
  }
  if (const ConnectionError error = Network::InitializeServer(host); error != ConnectionError::NoError) {
    Fail(fmt::format("it cannot listen on {}:{} ({})", host.bindAddress, host.port, error));
    return false;
  }
  LogServerInfo();
  return true;
}

void NetworkGameServer::LogServerInfo() const {
  const InstanceClient& cluster = InstanceClient::Current();
  const std::string standing = !cluster.IsStartedByCluster() ? "Not started by vorrak-cluster"
                               : cluster.IsConnected() ? fmt::format("Cluster peer id: {}", cluster.PeerId())
                                                       : "Cluster peer id not available yet";
  Log::Message("(NetworkGameServer) Info: \nNum of players : {}\n{}\nGame Server Port: {}", NumPlayers(),
               standing, Network::ListenPort());
}

void NetworkGameServer::Fail(std::string_view reason) {
  LogError("The match cannot start: {}", reason);
  World::Current().Quit(1);
}

Task NetworkGameServer::QuitUnlessNodeReturns() {
  Log::Warning("Disconnected from the cluster node; waiting for a reconnection");
  Log::Warning("Match shutdown in {} seconds if no reconnection happens", kLostNodeSeconds);
  // The link is looked at once, after the full 300 seconds; if it is up then, the match goes on.
  co_await Seconds(kLostNodeSeconds);
  if (InstanceClient::Current().IsConnected()) co_return;
  Log::Message("Shutting down match.");
  Shutdown();
}

void NetworkGameServer::Shutdown() {
  // Both a stop signal and a lost node can ask for the end; the first request starts the drain,
  // and one that comes while it runs does not start its 45 seconds anew.
  if (!draining.IsRunning()) draining = StartRoutine(DrainAndQuit());
}

Task NetworkGameServer::DrainAndQuit() {
  // Rewards count as owed only once the match end has begun, so a process stopped earlier quits
  // without waiting. The same test runs again after the wait, to tell a finished drain from one
  // that ran out of time.
  const auto isOwing = [this] {
    const MatchEndProcessor& matchEnd = Sibling<MatchEndProcessor>();
    return matchEnd.HasBegun() && (matchEnd.IsBusy() || BackendServerClient::Current().PendingRequests() > 0);
  };
  co_await WaitWhileWithTimeout(isOwing, kDrainSeconds);
  if (isOwing()) LogError("Quitting before the backend has taken all of the match's rewards");
  World::Current().Quit();
}

bool NetworkGameServer::ChecksOwnership(const std::string& accountID) const {
  return !IsLocalMatch() && !isOnboarding && !CardLevelVerifier::DrawsLevels(accountID);
}

ItemsForEveryone NetworkGameServer::ItemsEveryoneOwns() const {
  // The order must follow the fields of ItemsForEveryone: all four are lists of strings, so a swap
  // would still compile.
  return {config->heroesForEveryone, config->guardiansForEveryone, config->cardsForEveryone,
          config->portraitsForEveryone};
}

std::shared_ptr<Player> NetworkGameServer::AddPlayer(Peer networkPlayer) {
  const auto& player = playersInCurrentMatch.emplace_back(std::make_shared<Player>());
  player->networkPlayer = networkPlayer;
  return player;
}

Player* NetworkGameServer::GetPlayer(Peer networkPlayer) const {
  // Bots have an unassigned peer, so without this test such a peer would match the first bot.
  if (!networkPlayer.IsAssigned()) return nullptr;
  return FindPlayer(playersInCurrentMatch,
                    [&](const Player& player) { return player.networkPlayer == networkPlayer; });
}

Player* NetworkGameServer::GetPlayer(LaneId laneID) const {
  return FindPlayer(playersInCurrentMatch, [&](const Player& player) { return player.LaneID() == laneID; });
}

std::vector<Peer> NetworkGameServer::GetPlayersExcept(Peer networkPlayer) const {
  std::vector<Peer> peers;
  for (const auto& player : playersInCurrentMatch) {
    const Peer peer = player->networkPlayer;
    if (peer.IsAssigned() && peer != networkPlayer) peers.push_back(peer);
  }
  return peers;
}

bool NetworkGameServer::AreAnyPlayersConnected() const {
  // An unassigned peer leaves out no one, so this asks about every registered human's connection.
  return std::ranges::any_of(GetPlayersExcept({}), &Network::IsConnected);
}

}  // namespace vorrak
