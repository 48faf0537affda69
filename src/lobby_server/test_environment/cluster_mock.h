#pragma once

#include "engine/component.h"
#include "lobby_server/cluster/master_server.h"

namespace vorrak {

// Stands in for the cluster service, and starts nothing. It never answers a request, so with it a room
// reaches a match only through the builder's `sendLocalServer`.
class ClusterMock : public Component, public IMasterServer {
 public:
  static void Describe(Type<ClusterMock>& type);

  void Connect(const std::string& host, int port) override;
  void Disconnect() override;
  Task StartGameInstance(std::string instanceType, std::string cmdArgs) override;
  std::vector<ClusterNode> NodeList() const override { return {}; }

 private:
  // Seconds.
  float instanceStartDelay = 0;
};

}  // namespace vorrak
