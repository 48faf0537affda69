/*
 * Starts lobby processes with good and bad settings and watches how they end. A lobby that cannot
 * serve has to log one telling line and exit with failure, and one that is running has to do the
 * same when its cluster connection goes. The last test loads the scene with simulated clients,
 * which runs without any cluster.
 */
#include "lobby_server/lobby_fixture.h"
#include "lobby_server/test_environment/lobby_server_mock.h"
#include "net/service_access.h"

namespace vorrak {
namespace {

TEST(LobbyStartUp, EndsWithOneClearLineWhenItCannotServe) {
  const std::string good = "Region=seoul DeploymentEnv=STAGING clusterIP=127.0.0.1 clusterPort=7200";
  // Each case departs from the good command line in one point. Names are case sensitive, so
  // "region" does not count, and 70000 is above the highest port, 65535. In the last case all
  // settings are in order, but no cluster master is there to answer.
  const std::tuple<std::string, bool, std::string> cases[] = {
      {Replace(good, "Region", "region"), true, "Region= must be one of Local, "},
      {Replace(good, "STAGING", "Release9"), true, "DeploymentEnv= must be one of"},
      {Replace(good, "7200", "soon"), true, "clusterPort=NUMBER"},
      {good + " port=70000", true, "InvalidAddress"},
      {good, false, "VORRAK_TOKEN_KEY"},
      {good, true, "connection to the cluster master"},
  };
  for (const auto& [commandLine, hasTokenKey, line] : cases) {
    WorldGroup group;
    LoggedWorld& world =
        group.Add({.isServer = true, .isHeadless = true, .arguments = Split(commandLine, " ")});
    TestCluster::Admit(world);
    world.Get<ServiceAccess>().tokenKey = hasTokenKey ? "a key" : "";
    In(world, [] { Scenes::LoadNow("Lobby_Server"); });
    group.StepSeconds(1);
    EXPECT_EQ(world.ExitCode(), EXIT_FAILURE) << commandLine;
    EXPECT_TRUE(world.TakeError(line)) << line;
  }
}

class LobbyProcess : public LobbyFixture {};

TEST_F(LobbyProcess, EndsWhenItLosesTheClusterAndTellsItsPlayers) {
  Visitor& ann = Join("ann");
  // Twenty quiet seconds first, so that the exit can be put down to the cut connection and not to
  // a slow failure at the start.
  group.StepSeconds(20);
  ASSERT_FALSE(lobby.world.HasQuit());

  group.network.Cut(lobby.cluster.world);
  Settle();
  EXPECT_EQ(lobby.world.ExitCode(), EXIT_FAILURE);
  EXPECT_EQ(ann.link.Status(), ConnectionStatus::Disconnected);
}

TEST(LobbyTestEnvironment, PlaysASimulatedClientFromRegistrationToItsMatch) {
  // The region would be refused by the real lobby scene; here it must not matter.
  TestWorld world({.isServer = true, .arguments = {"Region=not read"}});
  Scenes::LoadNow("Lobby_TestEnvironment");
  LobbyServerMock& mock = *FindComponent<LobbyServerMock>();
  LobbyServerBuilder& server = *FindComponent<LobbyServerBuilder>();
  mock.AddPlayer();
  mock.AddSamePlayer();
  mock.AddDifferentEndpoint();
  world.StepFrames(2);
  EXPECT_TRUE(world.HasLogged("Mock RPC DenyConnection Sent to Endpoint: 1.1."));
  // Three arrivals leave one user: the same player is not added twice, and the one from another
  // endpoint is turned away.
  ASSERT_EQ(server.users.Count(), 1u);

  UserMock& client = *FindComponent<UserMock>();
  client.Request3v3();
  // One client alone is enough for a room whose size is the full 6 of a three against three match.
  EXPECT_EQ(server.rooms.FindAllWithUser(client.GetUser()).at(0)->Size(), 6);
  client.ExitMatchmaking();
  client.RequestPractice();
  EXPECT_TRUE(world.StepUntil([&] { return client.GetUser().isInMatch; }, 4));

  client.Disconnect();
  EXPECT_EQ(server.users.Count() + server.rooms.Count(), 0u);
}

}  // namespace
}  // namespace vorrak
