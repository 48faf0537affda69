// A lobby in a process of its own, full of players who keep asking for matches.
#include <cstdio>
#include <deque>
#include <thread>

#include "content/records/friend_status.h"
#include "core/guid.h"
#include "engine/engine.h"
#include "engine/temp_folder.h"
#include "lobby_server/lobby_server_builder.h"
#include "net/connection.h"
#include "net/link_client.h"
#include "net/service_access.h"
#include "net/transport/transport.h"
#include "tools/bench/bench.h"
#include "tools/process/child_process.h"

namespace vorrak {
namespace {

constexpr int kPlayers = 16'000;
constexpr double kRequestsPerSecond = 200;
// Long enough for every link to have pinged.
constexpr double kRequestSeconds = 20;
constexpr double kPatienceSeconds = 90;

// The real lobby, but a ready room is sent to a fixed address and no match server is started.
constexpr auto kScene = R"(
children:
  - extends: lobby_server/lobby
    LobbyServerBuilder: {useTestEnvironment: true, sendLocalServer: true, clusterMock: .}
    ClusterMock: {}
)";

constexpr std::string_view kPortLine = "Bench lobby port: ";

// Serves the lobby until it is stopped, in a process of its own.
void ServeLobby() {
  const TempFolder folder;
  World world(
      {.isServer = true,
       .isHeadless = true,
       .arguments = Split("Region=Local DeploymentEnv=Staging clusterIP=none clusterPort=0 port=0", " "),
       .log = FileLogSink(folder.path / "lobby.log")});
  const World::Scope scope(world);
  Assets::Provide("scenes/Lobby_Bench", kScene);
  Scenes::LoadNow("Lobby_Bench");
  fmt::print("{}{}\n", kPortLine, FindComponent<LobbyServerBuilder>()->Port());
  std::fflush(stdout);
  world.Run();
}

[[maybe_unused]] const bool kIsLobbyServed = RegisterBenchServer("lobby", ServeLobby);

// The lobby in a fresh process, so that its memory is its own and not what this one held.
class LobbyProcess {
 public:
  explicit LobbyProcess(const std::string& tokenSecret)
      : process("vorrak-bench", {"--serve", "lobby"}, {{"VORRAK_TOKEN_KEY", tokenSecret}}),
        port(std::stoi(process.AwaitLine(std::string(kPortLine)))) {}

  double PeakMegabytes() const { return vorrak::PeakMegabytes(process.Id()); }
  int Port() const { return port; }

 private:
  const ChildProcess process;
  const int port;
};

// Lets all the players' links share one TCP transport. One each would take more files than a process has.
class SharedSockets : public Object {
 public:
  SharedSockets() {
    World& world = World::Current();
    world.Get<TransportOverride>().create = [this](Medium) { return std::make_unique<Line>(*this); };
    world.On(FramePhase::Receive).Add(*this, &SharedSockets::Sort);
  }

 private:
  using Inbox = std::shared_ptr<std::vector<TransportEvent>>;

  struct Line final : Transport {
    explicit Line(SharedSockets& shared) : shared(shared) {}

    ConnectionError Listen(const HostOptions&) override { return ConnectionError::CouldNotListen; }
    int Port() const override { return 0; }
    ConnectionError Connect(const Endpoint& server) override {
      shared.dialling.push_back(inbox);
      return shared.sockets->Connect(server);
    }
    void Send(ConnectionId connection, ByteSpan packet) override { shared.sockets->Send(connection, packet); }
    void Close(ConnectionId connection, double linger) override { shared.sockets->Close(connection, linger); }
    std::vector<TransportEvent> Poll() override { return std::exchange(*inbox, {}); }

    SharedSockets& shared;
    Inbox inbox = std::make_shared<std::vector<TransportEvent>>();
  };

  // All dial the same server, so any new connection will do for whoever has waited longest.
  void Sort() {
    for (TransportEvent& event : sockets->Poll()) {
      if (event.kind == TransportEvent::Kind::Opened) {
        inboxes[event.connection] = dialling.front();
        dialling.pop_front();
      }
      if (const Inbox& inbox = inboxes[event.connection]) inbox->push_back(std::move(event));
    }
  }

  std::unique_ptr<Transport> sockets = CreateTcpTransport();
  std::deque<Inbox> dialling;
  std::unordered_map<ConnectionId, Inbox> inboxes;
};

class BenchPlayer : public Object {
 public:
  static void Describe(Type<BenchPlayer>& type) {
    type.Call("RecievedFriendStatus", &BenchPlayer::OnFriendStatus, From::Server)
        .Call("RegisterLobbyRoom", &BenchPlayer::OnSeated, From::Server)
        .Call("ConnectToGameServer", &BenchPlayer::OnMatchAddress, From::Server);
  }

  BenchPlayer(std::string accountId, const TokenKey& key, int port) : id(std::move(accountId)) {
    link.AddListener(*this);
    link.Connected.Add(*this, [this] {
      link.Call("UserConnectedToLobby", id, id);
      // Only a registered user gets an answer to this.
      link.Call("RequestFriendsStatus", id, std::vector{id}, "", false);
    });
    const DateTime expires = Time::UtcNow() + std::chrono::minutes(5);
    link.Connect("127.0.0.1", port, WithToken(ConnectToken::Issue(key, id, Audience::Lobby, expires)));
  }

  void FindMatch(int players) {
    const PlayerLoadoutData loadout{.AccountID = id,
                                    .SelectedHero = "a_hero_of_the_usual_length",
                                    .SelectedCards = PlayerLoadoutData::Ids(7, "a_card_group_id"),
                                    .SelectedGuardians = PlayerLoadoutData::Ids(3, "a_guardians_asset_id"),
                                    .DisplayName = id};
    sinceRequest = {};
    link.Call("FindMatchForUser", loadout, players, false, false);
  }

  bool IsHeld() const { return isRegistered && link.IsConnected(); }

  std::optional<double> replySeconds;

 private:
  void OnFriendStatus(int, const std::vector<FriendStatus>&, const std::string&) { isRegistered = true; }
  void OnSeated(const std::string&) { replySeconds = sinceRequest.Seconds(); }
  void OnMatchAddress(const std::string&, int, const std::vector<PlayerLoadoutData>&) {
    link.Call("UserStartingMatch", id);
  }

  std::string id;
  LinkClient link;
  bool isRegistered = false;
  Stopwatch sinceRequest;
};
VORRAK_TYPE(BenchPlayer);

// Steps the world by the machine's clock.
void RunUntil(const std::function<bool()>& done) {
  const Stopwatch watch;
  for (double last = 0; !done();) {
    const double now = watch.Seconds();
    if (now > kPatienceSeconds) throw std::runtime_error("the lobby does not answer");
    World::Current().Step(now - std::exchange(last, now));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

Figures MeasureLobby() {
  const std::string tokenSecret = Guid::New().ToString();
  const LobbyProcess lobby(tokenSecret);

  World world;
  const World::Scope scope(world);
  SharedSockets sockets;
  const TokenKey key = TokenKey::FromSecret(tokenSecret);
  std::deque<BenchPlayer> players;
  // All come from one address, which the lobby lets hold only so many unproven connections at a time.
  const int arrivalsAtOnce = HostOptions{}.maxUnprovenPerAddress;
  while (std::ssize(players) < kPlayers) {
    for (int i = 0; i < arrivalsAtOnce && std::ssize(players) < kPlayers; ++i)
      players.emplace_back(fmt::format("P{:015}", players.size()), key, lobby.Port());
    RunUntil([&] { return std::ranges::all_of(players, &BenchPlayer::IsHeld); });
  }

  constexpr int kRequests = static_cast<int>(kRequestsPerSecond * kRequestSeconds);
  const auto askers = std::ranges::subrange(players.begin(), players.begin() + kRequests);
  const Stopwatch watch;
  int asked = 0;
  RunUntil([&] {
    for (; asked < kRequests && asked < watch.Seconds() * kRequestsPerSecond; ++asked) {
      askers[asked].FindMatch(2 * Random::Shared().Range(1, 4));
    }
    return std::ranges::all_of(askers,
                               [](const BenchPlayer& asker) { return asker.replySeconds.has_value(); });
  });

  std::vector<double> replies;
  for (const BenchPlayer& asker : askers) replies.push_back(*asker.replySeconds);
  std::ranges::sort(replies);
  return {{"users_held", static_cast<double>(std::ranges::count_if(players, &BenchPlayer::IsHeld))},
          {"rss_mb", lobby.PeakMegabytes()},
          {"reply_p99_ms", replies[replies.size() * 99 / 100] * 1000}};
}

VORRAK_BENCH_AREA("lobby", MeasureLobby);

}  // namespace
}  // namespace vorrak
