// The four servers as real processes, on real sockets.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <list>

#include "lobby_server/lobby_fixture.h"
#include "net/backend/backend_client.h"
#include "net/backend/backend_server_client.h"
#include "net/network.h"
#include "net/service_access.h"
#include "support/common/server_processes.h"
#include "tools/scripted_player/match_lineup.h"
#include "tools/scripted_player/scripted_player.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Steps the test's world until `done` holds; false if it never does.
using Await = std::function<bool(const std::function<bool()>& done)>;

// Asks for an account to be made if the device has none. The combat test logs in with the same
// device from a second world and so reaches the same player, rather than a second account.
backend::LoginWithDevice AnnsDevice() {
  return {.deviceId = "ann", .createAccount = true, .titleId = "vorrak"};
}

// Logs "ann" in by her device, with an account made for it, and lets her into the lobby on `port`.
bool ComeToLobby(std::optional<Visitor>& ann, World& world, int port, const Await& await) {
  // The visitor needs the login's answer, so it is built in the callback. The port is copied
  // because the answer may come after this function has given up waiting and returned; ann and the
  // world belong to the caller.
  BackendClient::Current().Send(
      AnnsDevice(), {world, [&, port](const backend::Login& login) { ann.emplace(world, port, login); }});
  // The optional stays empty until the login is answered, so testing it first lets one wait cover
  // both the login and the connection.
  return await([&] { return ann && ann->link.Status() == ConnectionStatus::Connected; });
}

// Asks the lobby for a practice match and connects to the match server that it names.
bool JoinPracticeMatch(Visitor& ann, const ChildProcess& lobby, const Await& await) {
  // The lobby is told who has arrived before it is asked for anything. The request is for one
  // player, with the practice flag set and the onboarding flag clear.
  ann.Call("UserConnectedToLobby", ann.id, "ann");
  ann.Call("FindMatchForUser", ann.Loadout(), 1, true, false);
  // Until this call has been heard there is no address to read, so a lobby that never answers ends
  // the attempt here, with its output in the failure.
  if (!await([&] { return ann.Count("ConnectToGameServer") > 0; })) {
    ADD_FAILURE() << "no match server was named\n" << lobby.Output();
    return false;
  }
  const auto [address, matchPort] = ann.Last<std::string, int>("ConnectToGameServer");
  // This is a second connection, apart from ann's link to the lobby, and it shows the match server
  // a token made for matches. The tests that kill a match server rely on the two links failing
  // separately.
  Network::Connect(address, matchPort, BackendClient::Tokens(Audience::Match));
  return await([] { return Network::Status() == ConnectionStatus::Connected; });
}

TEST(LobbyProgram, SendsAPlayerToAMatchServerThatLetsThemIn) {
  // Locals are destroyed in reverse order, so the servers go before the folder they were given.
  const TempFolder folder;
  ServerProcesses servers(folder, 27300);
  ChildProcess& cluster = servers.cluster;
  ChildProcess& lobby = servers.lobby;
  const int port = servers.lobbyPort;

  TestWorld world;
  ServiceAccess::Current().backendUrl = servers.backendUrl;
  const auto await = [&](const std::function<bool()>& done) {
    // The comma steps the world by two milliseconds and then yields the condition. Without the
    // step no answer would ever be taken in, and the condition could not change.
    return PollUntil([&] { return world.Step(0.002), done(); });
  };
  std::optional<Visitor> ann;
  EXPECT_TRUE(ComeToLobby(ann, world, port, await));
  if (ann) EXPECT_TRUE(JoinPracticeMatch(*ann, lobby, await));

  // The cluster service alone is signalled. It ends in good order, while the lobby, which cannot
  // go on without it, ends by itself with a failure code, and that in turn drops the player's
  // link.
  cluster.Signal(SIGTERM);
  EXPECT_EQ(cluster.AwaitExit(), EXIT_SUCCESS);
  EXPECT_EQ(lobby.AwaitExit(), EXIT_FAILURE);
  EXPECT_TRUE(await([&] { return ann->link.Status() == ConnectionStatus::Disconnected; }));
}

TEST(LobbyProgram, AfterItsMatchServerIsKilledAPlayerIsCutOffAndCanFindAnotherMatch) {
  const TempFolder folder;
  ServerProcesses servers(folder, 27400);
  ChildProcess& cluster = servers.cluster;
  ChildProcess& lobby = servers.lobby;
  const int port = servers.lobbyPort;

  TestWorld world;
  ServiceAccess::Current().backendUrl = servers.backendUrl;
  // Passed on as an Await, this is called with the condition alone, so the helpers above wait up
  // to 60 seconds; direct calls may ask for longer.
  const auto await = [&](const std::function<bool()>& done, double seconds = 60) {
    return PollUntil([&] { return world.Step(0.002), done(); }, seconds);
  };
  std::optional<Visitor> ann;
  ASSERT_TRUE(ComeToLobby(ann, world, port, await));
  ASSERT_TRUE(JoinPracticeMatch(*ann, lobby, await));

  // AwaitLine gives what follows the text it waits for, and the process number is the first word
  // of that: a rest of "4242 and more" would give 4242.
  const int match = std::stoi(Split(cluster.AwaitLine("Started instance 1 as process "), " ").front());
  // SIGKILL cannot be caught, so the match server has no chance to say goodbye to the player or to
  // the cluster service.
  ASSERT_EQ(kill(match, SIGKILL), 0);
  // The cluster service reaps it, and the player's link gives up on the silent server.
  cluster.AwaitLine("Instance 1 ended");
  // Signal 0 sends nothing and merely asks whether the process exists. A dead process that nobody
  // has waited for still exists, so the failure shows that it was reaped as well as killed.
  EXPECT_NE(kill(match, 0), 0);
  // Nothing announces the end to this side, so the link has to notice the silence, which gets more
  // than the usual 60 seconds.
  EXPECT_TRUE(await([] { return Network::Status() == ConnectionStatus::Disconnected; }, 90));

  ann->Call("FindMatchForUser", ann->Loadout(), 1, true, false);
  // The first match has already counted one such call, so a second is what shows a new server.
  EXPECT_TRUE(await([&] { return ann->Count("ConnectToGameServer") > 1; })) << lobby.Output();
  EXPECT_EQ(ann->link.Status(), ConnectionStatus::Connected);
}

// What the backend holds of a player that a match could change: currencies, items, statistics and data.
struct Holdings {
  // Lets one comparison cover the whole account. Items are compared in order, so the same items
  // listed differently would count as a change.
  bool operator==(const Holdings&) const = default;

  backend::Amounts currencies;
  std::vector<std::string> items;
  backend::Amounts statistics;
  backend::TextMap data;
};

// Ann is present twice: as a visitor in the lobby, in one world, and as a scripted player in the
// match, in another. The account is read before the match and again after its server's death, and
// the two must be equal.
TEST(LobbyProgram, WhenItsMatchServerIsKilledInCombatThePlayerIsCutOffGetsNothingAndCanPlayAgain) {
  const TempFolder folder;
  ServerProcesses servers(folder, 27500);
  TestWorld world;
  ServiceAccess::Current().backendUrl = servers.backendUrl;
  ServiceAccess::Current().serverKey = servers.settings["VORRAK_SERVER_KEY"];
  // The match client has a world of its own, as the game's scenes need; both run on the machine's clock.
  LoggedWorld client(WorldOptions{.omitsClientData = true, .seed = 2});
  In(client, [&] { ServiceAccess::Current().backendUrl = servers.backendUrl; });
  const auto await = [&](const std::function<bool()>& done, double seconds = 60) {
    // Both worlds advance by the same elapsed time, so neither the lobby link nor the match link
    // starves while the test waits for something on the other.
    return StepInRealTime([&](double elapsed) { world.Step(elapsed), client.Step(elapsed); }, done, seconds);
  };
  // Turns a request into a plain call by stepping both worlds until its answer is in. If none
  // comes, value() throws and the test ends there instead of comparing something empty.
  const auto ask = [&]<class Operation>(const Operation& operation) {
    std::optional<typename Operation::Answer> answer;
    BackendServerClient::Current().Send(operation, {world, [&](const auto& given) { answer = given; }});
    EXPECT_TRUE(await([&] { return answer.has_value(); }));
    return answer.value();
  };

  std::optional<Visitor> ann;
  ASSERT_TRUE(ComeToLobby(ann, world, servers.lobbyPort, await));
  // This has to come before the first reading of the holdings, or the grant itself would look like
  // something the match had changed.
  ask(backend::GrantItem{ann->id, "noobie_items"});
  const auto holdings = [&] {
    Holdings held{.currencies = ask(backend::GetUserInventory{ann->id}).currencies,
                  .statistics = ask(backend::GetUserStatistics{ann->id}).statistics,
                  .data = ask(backend::GetUserData{ann->id}).data};
    // The instance id is kept beside the item id, so that one copy replaced by another of the same
    // item would show. The inventory returned here lives until the loop ends, because the loop
    // holds a reference into it.
    for (const backend::ItemInstance& item : ask(backend::GetUserInventory{ann->id}).items)
      held.items.push_back(item.instanceId + " " + item.itemId);
    return held;
  };
  const Holdings before = holdings();
  // The return type is spelled out since a lambda would otherwise return a copy, and the login
  // below must reach the client world's own object.
  BackendClient& account = In(client, []() -> BackendClient& { return BackendClient::Current(); });
  In(client, [&] { account.Send(AnnsDevice()); });
  ASSERT_TRUE(await([&] { return account.IsLoggedIn(); }));

  const PlayerLoadoutData loadout = StockLoadout(ann->id, "ann");
  ann->Call("UserConnectedToLobby", ann->id, "ann");
  ann->Call("FindMatchForUser", loadout, 2, false, false);
  ASSERT_TRUE(await([&] { return ann->Count("ConnectToGameServer") > 0; })) << servers.lobby.Output();
  const auto [address, matchPort] = ann->Last<std::string, int>("ConnectToGameServer");
  // The token is read inside the client's world, where the login above took place. The script
  // plays on as that world is stepped; the test just watches it.
  const ScriptedPlayer& player = In(client, [&]() -> ScriptedPlayer& {
    return ScriptedPlayer::Join({.loadout = loadout,
                                 .server = {address, matchPort},
                                 .token = BackendClient::Tokens(Audience::Match)});
  });
  // Until a wave is on the field and the player has built something of its own to meet it.
  const auto fighting = [&] {
    // The match context and the units are looked up in the current world, which has to be the
    // client's.
    return In(client, [&] {
      // The stage is tested first, so the match context is not consulted before the player is in
      // the match.
      if (player.stage != ScriptedPlayer::Stage::Playing ||
          MatchContext::Current().phase != MatchPhase::Combat)
        return false;
      bool built = false;
      bool attacked = false;
      for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
        // Heroes, units for which IsZuvodiv holds and units made by another lane do not count. The
        // two flags gather over all units, so one unit may set the first and another the second.
        built |= unit->faction == UnitFaction::Defender && !unit->IsHero() && !unit->IsZuvodiv() &&
                 unit->CreatorLaneID() == player.OwnLane();
        attacked |= unit->isWaveAttacker && unit->IsAlive();
      }
      return built && attacked;
    });
  };
  ASSERT_TRUE(await(fighting, 180)) << servers.lobby.Output();

  const int match =
      std::stoi(Split(servers.cluster.AwaitLine("Started instance 1 as process "), " ").front());
  ASSERT_EQ(kill(match, SIGKILL), 0);
  servers.cluster.AwaitLine("Instance 1 ended");
  EXPECT_NE(kill(match, 0), 0) << "the cluster service has not reaped it";
  EXPECT_TRUE(await([&] { return player.isCutOff; }, 90));
  // Being cut off is no ending: the script remains in its playing stage and has no results,
  // because none were sent.
  EXPECT_EQ(player.stage, ScriptedPlayer::Stage::Playing);
  EXPECT_TRUE(player.results.empty());

  // Still in the lobby, and free to play again; the dead match paid nothing and rated nothing.
  EXPECT_EQ(ann->link.Status(), ConnectionStatus::Connected);
  ann->Call("FindMatchForUser", loadout, 2, false, false);
  EXPECT_TRUE(await([&] { return ann->Count("ConnectToGameServer") > 1; })) << servers.lobby.Output();
  // Read last, after the wait for the second match, so that anything paid late for the first would
  // show too.
  EXPECT_EQ(holdings(), before);
}

// Two lobby processes serve one account at once and share one backend, so neither can know from
// its own memory what the other has just granted. Answers are counted over both, then the stored
// account is checked.
TEST(LobbyProgram, OneAccountInTwoLobbiesGetsEachOnceOnlyRewardOnce) {
  const TempFolder folder;
  ServerProcesses servers(folder, 27800);
  ChildProcess other("vorrak-lobby",
                     {"Region=Local", "DeploymentEnv=Staging", "port=0", "clusterIP=127.0.0.1",
                      "clusterPort=" + servers.clusterPort},
                     servers.settings);
  // Port 0 lets the system pick a free port, so the real number has to be read from the lobby's
  // own output.
  const int otherPort = std::stoi(other.AwaitLine("Lobby listening on 127.0.0.1:"));
  TestWorld world;
  ServiceAccess::Current().backendUrl = servers.backendUrl;
  ServiceAccess::Current().serverKey = servers.settings["VORRAK_SERVER_KEY"];
  const auto await = [&](const std::function<bool()>& done, double seconds = 60) {
    return PollUntil([&] { return world.Step(0.002), done(); }, seconds);
  };
  std::optional<backend::Login> login;
  BackendClient::Current().Send(AnnsDevice(), {world, [&](const backend::Login& given) { login = given; }});
  ASSERT_TRUE(await([&] { return login.has_value(); }));
  // A list never moves its elements, so the first visitor stays where it is when the second is
  // added. Both are built from the same login and are therefore the same player.
  std::list<Visitor> ann;
  for (int port : {servers.lobbyPort, otherPort}) {
    Visitor& visitor = ann.emplace_back(world, port, *login);
    ASSERT_TRUE(await([&] { return visitor.link.Status() == ConnectionStatus::Connected; }));
    visitor.Call("UserConnectedToLobby", visitor.id, "ann");
  }
  const std::string& id = login->playerId;
  int bonus = 0;
  for (Visitor& visitor : ann) {
    // The sum runs over both lobbies, whichever of them grants. The arguments arrive const, so the
    // number is read from a copy.
    visitor.Heard.Add(world, [&](const std::string& callName, const BitStream& arguments) {
      if (callName == "GrantedVP") bonus += BitStream(arguments).Read<int>();
    });
  }

  // Each round asks both lobbies at the same moment, so that each decides before the other has written.
  constexpr int kRounds = 5;
  // Five rounds over two lobbies make ten requests of each kind. A round ends with a wait whose
  // condition never holds, which steps the world for a full second so that the answers are in
  // before the next.
  for (int round = 0; round < kRounds; ++round) {
    for (Visitor& visitor : ann) {
      visitor.Call("GrantNoobieItems", id);
      visitor.Call("GrantAdReward", id);
      visitor.Call("UnlockBooster", id);
      visitor.Call("GrantDailyLoginReward", id);
      visitor.Call("UserInvited", 2, id);
    }
    (void)await([] { return false; }, 1);
  }

  const auto answers = [&](std::string_view callName) {
    return ann.front().Count(callName) + ann.back().Count(callName);
  };
  // Which lobby answers is left open; the sum is what counts. Of ten requests of each kind, one,
  // three, one and one may succeed.
  EXPECT_EQ(answers("GrantedNoobieItems"), 1);
  EXPECT_EQ(answers("ShowAdReward"), 3);
  EXPECT_EQ(answers("ShowUnlockedBooster"), 1);
  EXPECT_EQ(answers("ShowDailyLoginReward"), 1);
  EXPECT_EQ(bonus, 100);

  std::optional<backend::Inventory> inventory;
  std::optional<backend::Data> data;
  BackendServerClient::Current().Send(backend::GetUserInventory{id},
                                      {world, [&](const backend::Inventory& given) { inventory = given; }});
  BackendServerClient::Current().Send(backend::GetUserData{id},
                                      {world, [&](const backend::Data& given) { data = given; }});
  ASSERT_TRUE(await([&] { return inventory && data; }));
  // Counts copies by item id, so an item granted twice would give 2 even where the player was told
  // of it once.
  const auto held = [&](const std::string& itemId) {
    return std::ranges::count(inventory->items, itemId, &backend::ItemInstance::itemId);
  };
  EXPECT_EQ(held("noobie_items"), 1);
  EXPECT_EQ(held("guardian_delta_watch"), 1);
  EXPECT_EQ(data->data["AdsWatched"], "3");
  EXPECT_EQ(data->data["LoginCount"], "1");
  // Ten reports of the same 2 leave 2, not 20: the number is taken as a total and is not added up.
  EXPECT_EQ(data->data["InviteCount"], "2");
}

// Sockets that connect to the port and then say nothing, from the test's own address. -1 for one that the
// system would not make.
std::vector<int> OpenIdleSockets(int port, int count) {
  sockaddr_in lobby{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
  inet_pton(AF_INET, "127.0.0.1", &lobby.sin_addr);
  std::vector<int> sockets;
  for (int made = 0; made < count; ++made) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The socket does not block, so connect returns at once, normally with the connection still
    // under way; its result therefore says nothing useful here.
    if (socket >= 0) connect(socket, reinterpret_cast<const sockaddr*>(&lobby), sizeof lobby);
    sockets.push_back(socket);
  }
  return sockets;
}

TEST(LobbyProgram, ThousandsOfIdleSocketsNeitherKeepAVisitorOutNorFillTheLog) {
  constexpr int kIdle = 3000;
  const TempFolder folder;
  ServerProcesses servers(folder, 27900);
  // Fewer open files than there are idle sockets, as a lobby at its limit has.
  const rlimit lobbyFiles{.rlim_cur = 1024, .rlim_max = 1024};
  // Lowers the limit of the running lobby process from outside, before the first idle socket
  // arrives.
  ASSERT_EQ(prlimit(servers.lobby.Id(), RLIMIT_NOFILE, &lobbyFiles, nullptr), 0);
  rlimit ownFiles{};
  getrlimit(RLIMIT_NOFILE, &ownFiles);
  // A process may raise its soft limit as far as its hard one without privileges. The test holds
  // 3000 sockets itself, more than a common soft limit allows.
  ownFiles.rlim_cur = ownFiles.rlim_max;
  setrlimit(RLIMIT_NOFILE, &ownFiles);

  TestWorld world;
  ServiceAccess::Current().backendUrl = servers.backendUrl;
  const std::vector<int> idle = OpenIdleSockets(servers.lobbyPort, kIdle);
  ASSERT_EQ(std::ranges::count(idle, -1), 0) << "the test may not open that many files";
  // Less than the time a handshake has, after which the lobby would drop the idle ones anyway.
  constexpr double kPatience = 5;
  const auto await = [&](const std::function<bool()>& done) {
    return PollUntil([&] { return world.Step(0.002), done(); }, kPatience);
  };
  // The condition is never true, so this steps the world for the whole time given.
  const auto stepFor = [&](double seconds) {
    (void)PollUntil([&] { return world.Step(0.002), false; }, seconds);
  };
  // Gives the idle sockets a second to reach the lobby first, so that Ann arrives at one that is
  // already crowded.
  stepFor(1);
  std::optional<Visitor> ann;
  EXPECT_TRUE(ComeToLobby(ann, world, servers.lobbyPort, await)) << servers.lobby.Output();
  // Past the time that a handshake has, so that those still open are dropped too.
  stepFor(kHandshakeSeconds + 2 - kPatience);
  for (int socket : idle) close(socket);
  const std::vector<std::string> lines = Split(servers.lobby.Output(), "\n");
  // A line for each dropped connection would make thousands, so two at most leaves room for a
  // summary.
  EXPECT_LE(std::ranges::count_if(
                lines, [](const std::string& line) { return line.find("handshake") != std::string::npos; }),
            2)
      << "dropped connections are counted, not listed";
}

TEST(LobbyProgram, WhenTheLobbyIsKilledAPartyLeaderIsToldAndCanStartAfreshOnTheNext) {
  const TempFolder folder;
  // The servers are started one by one here, because the lobby has to be replaced while the
  // backend and the cluster service live on.
  std::map<std::string, std::string> settings = ServerProcesses::Settings(folder, 27700);
  const ChildProcess backendProcess("vorrak-backend", {}, settings);
  // The address has to be in the settings before the cluster service and the lobby are started
  // with them.
  settings["VORRAK_BACKEND_URL"] = backendProcess.AwaitLine("listening on ");
  ChildProcess cluster("vorrak-cluster", {}, settings);
  const std::string clusterPort = cluster.AwaitLine("listening on 127.0.0.1:");
  std::optional<ChildProcess> lobby;
  const auto startLobby = [&](const std::string& port) {
    // Replacing the value destroys the old process object before the new one is made.
    lobby.emplace("vorrak-lobby",
                  std::vector<std::string>{"Region=Local", "DeploymentEnv=Staging", "port=" + port,
                                           "clusterIP=127.0.0.1", "clusterPort=" + clusterPort},
                  settings);
    const std::string listening = lobby->AwaitLine("Lobby listening on 127.0.0.1:");
    lobby->AwaitLine("Connected to the cluster master");
    return listening;
  };
  // The system picks the port the first time. The second lobby is then asked for that very number,
  // since visitors go on using it.
  const std::string port = startLobby("0");

  TestWorld world;
  ServiceAccess::Current().backendUrl = settings["VORRAK_BACKEND_URL"];
  const auto await = [&](const std::function<bool()>& done) {
    return PollUntil([&] { return world.Step(0.002), done(); });
  };
  std::optional<backend::Login> login;
  BackendClient::Current().Send(AnnsDevice(), {world, [&](const backend::Login& given) { login = given; }});
  ASSERT_TRUE(await([&] { return login.has_value(); }));
  // Both visits use the one login, so the same player comes to the old lobby and to the new.
  const auto visit = [&](std::optional<Visitor>& ann) {
    ann.emplace(world, std::stoi(port), *login);
    EXPECT_TRUE(await([&] { return ann->link.Status() == ConnectionStatus::Connected; })) << lobby->Output();
    ann->Call("UserConnectedToLobby", ann->id, "ann");
    ann->Call("CreateParty", ann->id, MatchType::TwoVsTwo);
    EXPECT_TRUE(await([&] { return ann->Count("PartyCreatedCallback") > 0; })) << lobby->Output();
  };

  std::optional<Visitor> before;
  visit(before);
  lobby->Signal(SIGKILL);
  // Death by a signal is reported as 128 plus its number, as shells do: 128 + 9 = 137.
  EXPECT_EQ(lobby->AwaitExit(), 128 + SIGKILL);
  EXPECT_TRUE(await([&] { return before->link.Status() == ConnectionStatus::Disconnected; }));

  // The next lobby knows nothing of the old party, and lets its leader in and make a new one.
  EXPECT_EQ(startLobby(port), port);
  std::optional<Visitor> after;
  visit(after);
  // The first visitor is kept after its link is lost, so that what it heard can still be compared.
  // A different answer means a new party, not the old one handed back.
  EXPECT_NE(after->First("PartyCreatedCallback"), before->First("PartyCreatedCallback"));
}

}  // namespace
}  // namespace vorrak
