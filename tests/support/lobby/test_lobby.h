#pragma once

#include <functional>
#include <string>

#include "lobby_server/lobby_server_builder.h"
#include "support/backend/test_backend.h"
#include "support/cluster/test_cluster.h"

namespace vorrak {

struct TestLobbyOptions {
  // Listens, and plays no match.
  static void IdleMatch(LoggedWorld& world);

  // What the cluster runs for each room.
  TestCluster::Program matchProgram = IdleMatch;
  Region region = Region::Local;
  // Runs in the lobby's world before its scene is loaded: the place for Assets::Provide.
  std::function<void()> prepare;
};

// The real lobby server, from its own scene, with the real cluster service behind it, as worlds of a group.
// It listens where `settings/lobby_servers` says, so a client world attached to the same backend finds it.
// The constructor steps the group until the lobby has reached the cluster.
class TestLobby {
 public:
  TestLobby(WorldGroup& group, TestBackend& backend, const TestLobbyOptions& options = {});

  // With the registries of users, rooms, parties and invitations.
  LobbyServerBuilder& Server() const { return *server; }

  TestCluster cluster;
  LoggedWorld& world;

 private:
  Handle<LobbyServerBuilder> server;
};

}  // namespace vorrak
