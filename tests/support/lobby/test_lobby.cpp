/*
 * Brings up a lobby world with a cluster behind it and steps the group until the two are
 * connected. The cluster is constructed first. The lobby's world is attached to the backend and
 * given the key before its scene loads.
 */
#include "support/lobby/test_lobby.h"

#include "net/cluster/instance_client.h"

namespace vorrak {

void TestLobbyOptions::IdleMatch(LoggedWorld& world) {
  InstanceClient& instance = InstanceClient::Current();
  // Added before Initialize is called, so that the handler is in place however soon the event
  // fires.
  instance.Initialized.Add(world, [&instance] { instance.ReportListening(); });
  instance.Initialize();
}

TestLobby::TestLobby(WorldGroup& group, TestBackend& backend, const TestLobbyOptions& options)
    : cluster(group, options.matchProgram),
      world(group.Add(
          {.isServer = true,
           .isHeadless = true,
           .arguments = {"vorrak-lobby", fmt::format("Region={}", options.region), "DeploymentEnv=Staging",
                         "clusterIP=127.0.0.1", fmt::format("clusterPort={}", TestCluster::kPort)}})) {
  backend.AttachServer(world);
  TestCluster::Admit(world);
  In(world, [&] {
    if (options.prepare) options.prepare();
    Scenes::LoadNow("Lobby_Server");
    server = FindComponent<LobbyServerBuilder>();
  });
  EXPECT_TRUE(group.StepUntil([this] { return world.HasLogged("Connected to the cluster master"); }));
}

}  // namespace vorrak
