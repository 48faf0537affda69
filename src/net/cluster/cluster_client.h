#pragma once

#include <map>
#include <memory>
#include <vector>

#include "net/cluster/cluster_records.h"
#include "net/link_client.h"

namespace vorrak {

// A lobby's connection to the cluster service. It needs ServiceAccess::clusterKey. Everything it reports
// comes in a later frame than the call that caused it.
class ClusterClient : public Object {
 public:
  static void Describe(Type<ClusterClient>& type);

  ClusterClient();

  // Exactly one of the two is called.
  void Connect(const std::string& host, int port, Callback<ClusterConnection> success,
               Callback<ClusterConnection> failure);
  // Fails the pending starts, and raises nothing.
  void Disconnect();
  bool IsConnected() const { return link.IsConnected(); }

  const std::vector<ClusterNode>& Nodes() const { return nodes; }

  // The request is done once the instance listens, cannot be started, or the connection is lost.
  std::shared_ptr<const ClusterStartRequest> StartInstance(std::string instanceType, std::string commandLine);

  Event<> Disconnected;
  Event<ClusterNode> NodeConnected;
  Event<ClusterNode> NodeDisconnected;
  Event<ClusterNode, ClusterNodeState> NodeStateChanged;  // with the previous state
  // These three tell of the instances that this client asked for.
  Event<ClusterInstance> InstanceStarted;
  Event<ClusterInstance> InstanceStopped;
  Event<ClusterInstance, ClusterInstanceState> InstanceStateChanged;  // with the previous state

 private:
  void OnDisconnected();
  void OnNodeUpdated(const ClusterNode& node);
  void OnInstanceUpdated(const ClusterInstance& instance, ClusterInstanceState previous);
  void OnStartFinished(int requestId, const std::optional<ClusterInstance>& instance,
                       const std::string& error);
  void FailPendingStarts();

  LinkClient link;
  std::vector<ClusterNode> nodes;
  std::map<int, std::shared_ptr<ClusterStartRequest>> pendingStarts;
  int lastRequestId = 0;
  bool wantsConnection = false;
};

}  // namespace vorrak
