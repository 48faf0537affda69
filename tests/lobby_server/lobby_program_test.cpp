// The four servers as real processes, on real sockets.
#include <csignal>

#include "lobby_server/lobby_fixture.h"
#include "net/backend/backend_client.h"
#include "net/network.h"
#include "net/service_access.h"
#include "tools/process/child_process.h"

namespace vorrak {
namespace {

TEST(LobbyProgram, SendsAPlayerToAMatchServerThatLetsThemIn) {
  const TempFolder folder;
  std::map<std::string, std::string> settings{{"VORRAK_SERVER_KEY", std::string(32, 's')},
                                              {"VORRAK_TOKEN_KEY", std::string(32, 't')},
                                              {"VORRAK_CLUSTER_KEY", std::string(32, 'c')},
                                              {"VORRAK_DATABASE", "sqlite:" + (folder / "test.db").string()},
                                              {"VORRAK_CLUSTER_FOLDER", folder / "matches"},
                                              {"VORRAK_BACKEND_PORT", "0"},
                                              {"VORRAK_CLUSTER_PORT", "0"},
                                              {"VORRAK_MATCH_FIRST_PORT", "27300"},
                                              {"VORRAK_MATCH_LAST_PORT", "27399"}};
  const ChildProcess backendProcess("vorrak-backend", {}, settings);
  settings["VORRAK_BACKEND_URL"] = backendProcess.AwaitLine("listening on ");
  ChildProcess cluster("vorrak-cluster", {}, settings);
  ChildProcess lobby("vorrak-lobby",
                     {"Region=Local", "DeploymentEnv=Staging", "port=0", "clusterIP=127.0.0.1",
                      "clusterPort=" + cluster.AwaitLine("listening on 127.0.0.1:")},
                     settings);
  const int port = std::stoi(lobby.AwaitLine("Lobby listening on 127.0.0.1:"));
  lobby.AwaitLine("Connected to the cluster master");

  TestWorld world;
  ServiceAccess::Current().backendUrl = settings["VORRAK_BACKEND_URL"];
  const auto await = [&](const std::function<bool()>& done) {
    return PollUntil([&] { return world.Step(0.002), done(); });
  };
  std::optional<Visitor> ann;
  BackendClient::Current().Send(
      backend::LoginWithDevice{.deviceId = "ann", .createAccount = true, .titleId = "vorrak"},
      {world, [&](const backend::Login& login) { ann.emplace(world, port, login); }});
  EXPECT_TRUE(await([&] { return ann && ann->link.Status() == ConnectionStatus::Connected; }));
  ann.value().Call("UserConnectedToLobby", ann->id, "ann");
  ann->Call("FindMatchForUser", ann->Loadout(), 1, true, false);
  EXPECT_TRUE(await([&] { return ann->Count("ConnectToGameServer") > 0; })) << lobby.Output();

  if (!testing::Test::HasFailure()) {
    const auto [address, matchPort] = ann->Last<std::string, int>("ConnectToGameServer");
    Network::Connect(address, matchPort, BackendClient::Tokens(Audience::Match));
    EXPECT_TRUE(await([] { return Network::Status() == ConnectionStatus::Connected; }));
  }

  cluster.Signal(SIGTERM);
  EXPECT_EQ(cluster.AwaitExit(), EXIT_SUCCESS);
  EXPECT_EQ(lobby.AwaitExit(), EXIT_FAILURE);
  EXPECT_TRUE(await([&] { return ann->link.Status() == ConnectionStatus::Disconnected; }));
}

TEST(LobbyProgram, AfterItsMatchServerIsKilledAPlayerIsCutOffAndCanFindAnotherMatch) {
  const TempFolder folder;
  std::map<std::string, std::string> settings{{"VORRAK_SERVER_KEY", std::string(32, 's')},
                                              {"VORRAK_TOKEN_KEY", std::string(32, 't')},
                                              {"VORRAK_CLUSTER_KEY", std::string(32, 'c')},
                                              {"VORRAK_DATABASE", "sqlite:" + (folder / "test.db").string()},
                                              {"VORRAK_CLUSTER_FOLDER", folder / "matches"},
                                              {"VORRAK_BACKEND_PORT", "0"},
                                              {"VORRAK_CLUSTER_PORT", "0"},
                                              {"VORRAK_MATCH_FIRST_PORT", "27400"},
                                              {"VORRAK_MATCH_LAST_PORT", "27499"}};
  const ChildProcess backendProcess("vorrak-backend", {}, settings);
  settings["VORRAK_BACKEND_URL"] = backendProcess.AwaitLine("listening on ");
  ChildProcess cluster("vorrak-cluster", {}, settings);
  ChildProcess lobby("vorrak-lobby",
                     {"Region=Local", "DeploymentEnv=Staging", "port=0", "clusterIP=127.0.0.1",
                      "clusterPort=" + cluster.AwaitLine("listening on 127.0.0.1:")},
                     settings);
  const int port = std::stoi(lobby.AwaitLine("Lobby listening on 127.0.0.1:"));
  lobby.AwaitLine("Connected to the cluster master");

  TestWorld world;
  ServiceAccess::Current().backendUrl = settings["VORRAK_BACKEND_URL"];
  const auto await = [&](const std::function<bool()>& done, double seconds = 60) {
    return PollUntil([&] { return world.Step(0.002), done(); }, seconds);
  };
  std::optional<Visitor> ann;
  BackendClient::Current().Send(
      backend::LoginWithDevice{.deviceId = "ann", .createAccount = true, .titleId = "vorrak"},
      {world, [&](const backend::Login& login) { ann.emplace(world, port, login); }});
  ASSERT_TRUE(await([&] { return ann && ann->link.Status() == ConnectionStatus::Connected; }));
  ann->Call("UserConnectedToLobby", ann->id, "ann");
  ann->Call("FindMatchForUser", ann->Loadout(), 1, true, false);
  ASSERT_TRUE(await([&] { return ann->Count("ConnectToGameServer") > 0; })) << lobby.Output();
  const auto [address, matchPort] = ann->Last<std::string, int>("ConnectToGameServer");
  Network::Connect(address, matchPort, BackendClient::Tokens(Audience::Match));
  ASSERT_TRUE(await([] { return Network::Status() == ConnectionStatus::Connected; }));

  const int match = std::stoi(Split(cluster.AwaitLine("Started instance 1 as process "), " ").front());
  ASSERT_EQ(kill(match, SIGKILL), 0);
  // The cluster service reaps it, and the player's link gives up on the silent server.
  cluster.AwaitLine("Instance 1 ended");
  EXPECT_NE(kill(match, 0), 0);
  EXPECT_TRUE(await([] { return Network::Status() == ConnectionStatus::Disconnected; }, 90));

  ann->Call("FindMatchForUser", ann->Loadout(), 1, true, false);
  EXPECT_TRUE(await([&] { return ann->Count("ConnectToGameServer") > 1; })) << lobby.Output();
  EXPECT_EQ(ann->link.Status(), ConnectionStatus::Connected);
}

TEST(LobbyProgram, WhenTheLobbyIsKilledAPartyLeaderIsToldAndCanStartAfreshOnTheNext) {
  const TempFolder folder;
  std::map<std::string, std::string> settings{{"VORRAK_SERVER_KEY", std::string(32, 's')},
                                              {"VORRAK_TOKEN_KEY", std::string(32, 't')},
                                              {"VORRAK_CLUSTER_KEY", std::string(32, 'c')},
                                              {"VORRAK_DATABASE", "sqlite:" + (folder / "test.db").string()},
                                              {"VORRAK_CLUSTER_FOLDER", folder / "matches"},
                                              {"VORRAK_BACKEND_PORT", "0"},
                                              {"VORRAK_CLUSTER_PORT", "0"}};
  const ChildProcess backendProcess("vorrak-backend", {}, settings);
  settings["VORRAK_BACKEND_URL"] = backendProcess.AwaitLine("listening on ");
  ChildProcess cluster("vorrak-cluster", {}, settings);
  const std::string clusterPort = cluster.AwaitLine("listening on 127.0.0.1:");
  std::optional<ChildProcess> lobby;
  const auto startLobby = [&](const std::string& port) {
    lobby.emplace("vorrak-lobby",
                  std::vector<std::string>{"Region=Local", "DeploymentEnv=Staging", "port=" + port,
                                           "clusterIP=127.0.0.1", "clusterPort=" + clusterPort},
                  settings);
    const std::string listening = lobby->AwaitLine("Lobby listening on 127.0.0.1:");
    lobby->AwaitLine("Connected to the cluster master");
    return listening;
  };
  const std::string port = startLobby("0");

  TestWorld world;
  ServiceAccess::Current().backendUrl = settings["VORRAK_BACKEND_URL"];
  const auto await = [&](const std::function<bool()>& done) {
    return PollUntil([&] { return world.Step(0.002), done(); });
  };
  std::optional<backend::Login> login;
  BackendClient::Current().Send(
      backend::LoginWithDevice{.deviceId = "ann", .createAccount = true, .titleId = "vorrak"},
      {world, [&](const backend::Login& given) { login = given; }});
  ASSERT_TRUE(await([&] { return login.has_value(); }));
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
  EXPECT_EQ(lobby->AwaitExit(), 128 + SIGKILL);
  EXPECT_TRUE(await([&] { return before->link.Status() == ConnectionStatus::Disconnected; }));

  // The next lobby knows nothing of the old party, and lets its leader in and make a new one.
  EXPECT_EQ(startLobby(port), port);
  std::optional<Visitor> after;
  visit(after);
  EXPECT_NE(after->First("PartyCreatedCallback"), before->First("PartyCreatedCallback"));
}

}  // namespace
}  // namespace vorrak
