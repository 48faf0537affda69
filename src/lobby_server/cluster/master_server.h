#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "net/cluster/cluster_records.h"

namespace vorrak {

// The cluster service, as the lobby sees it.
class IMasterServer {
 public:
  virtual ~IMasterServer() = default;

  // Exactly one of Connected and Error follows.
  virtual void Connect(const std::string& host, int port) = 0;
  virtual void Disconnect() = 0;
  // Ends with RequestedInstanceSuccess or RequestedInstanceError.
  virtual Task StartGameInstance(std::string instanceType, std::string cmdArgs) = 0;
  virtual std::vector<ClusterNode> NodeList() const = 0;

  Event<> Connected;
  Event<std::string> Error;
  Event<> Disconnected;
  Event<const ClusterStartRequest&> RequestedInstanceSuccess;
  Event<const ClusterStartRequest&> RequestedInstanceError;
  Event<const ClusterInstance&> InstanceStarted;
  Event<const ClusterInstance&> InstanceStopped;
  Event<const ClusterNode&> NodeConnected;
  Event<const ClusterNode&> NodeDisconnected;
  // These two also give the previous state.
  Event<const ClusterInstance&, ClusterInstanceState> InstanceStateChanged;
  Event<const ClusterNode&, ClusterNodeState> NodeStateChanged;
};

}  // namespace vorrak
