#pragma once

#include "engine/component.h"
#include "lobby_server/cluster/master_server.h"
#include "net/cluster/cluster_client.h"

namespace vorrak {

// The real cluster service, with a log line for all that it reports. Ends the process when no connection
// stands a while after Connect.
class ClusterAdapter : public Component, public IMasterServer {
 public:
  ClusterAdapter();

  void Connect(const std::string& host, int port) override;
  void Disconnect() override { client.Disconnect(); }
  Task StartGameInstance(std::string instanceType, std::string cmdArgs) override;
  std::vector<ClusterNode> NodeList() const override { return client.Nodes(); }

 private:
  void CheckForConnection();
  void OnConnected(const ClusterConnection& connection);
  void OnError(const ClusterConnection& connection);
  void OnDisconnected();
  void OnInstanceStarted(const ClusterInstance& instance);
  void OnInstanceStopped(const ClusterInstance& instance);
  void OnInstanceStateChanged(const ClusterInstance& instance, ClusterInstanceState previous);
  void OnNodeConnected(const ClusterNode& node);
  void OnNodeDisconnected(const ClusterNode& node);
  void OnNodeStateChanged(const ClusterNode& node, ClusterNodeState previous);

  ClusterClient client;
};

}  // namespace vorrak
