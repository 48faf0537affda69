#include "net/cluster/cluster_client.h"

#include "engine/describe.h"
#include "net/cluster/cluster_tokens.h"
#include "net/service_access.h"

namespace vorrak {
namespace {

constexpr auto kNotConnected = "Not connected to the cluster";

}  // namespace

VORRAK_TYPE(ClusterClient);

void ClusterClient::Describe(Type<ClusterClient>& type) {
  type.Call("NodeUpdated", &ClusterClient::OnNodeUpdated, From::Server)
      .Call("InstanceUpdated", &ClusterClient::OnInstanceUpdated, From::Server)
      .Call("StartFinished", &ClusterClient::OnStartFinished, From::Server);
}

ClusterClient::ClusterClient() {
  link.AddListener(*this);
  link.Disconnected.Add(*this, &ClusterClient::OnDisconnected);
}

void ClusterClient::Connect(const std::string& host, int port, Callback<ClusterConnection> success,
                            Callback<ClusterConnection> failure) {
  const auto fail = [=](ConnectionError error) {
    failure({.host = host, .port = port, .error = std::string(EnumName(error))});
  };
  const ConnectionError error =
      link.Connect(host, port, ClusterTokens(ServiceAccess::Current().clusterKey, "lobby"));
  if (error != ConnectionError::NoError) {
    After(0, [=] { fail(error); });
    return;
  }
  link.Connected.Clear();
  link.Connected.Add(*this, [=, this] { success({.host = host, .port = port, .clientId = link.Self().id}); });
  link.FailedToConnect.Clear();
  link.FailedToConnect.Add(*this, fail);
  wantsConnection = true;
}

void ClusterClient::Disconnect() {
  wantsConnection = false;
  link.Disconnect();
  nodes.clear();
  FailPendingStarts();
}

std::shared_ptr<const ClusterStartRequest> ClusterClient::StartInstance(std::string instanceType,
                                                                        std::string commandLine) {
  auto request = std::make_shared<ClusterStartRequest>(
      ClusterStartRequest{.instanceType = std::move(instanceType), .commandLine = std::move(commandLine)});
  const int id = ++lastRequestId;
  pendingStarts[id] = request;
  if (IsConnected()) {
    link.Call("StartInstance", id, request->instanceType, request->commandLine);
  } else {
    After(0, [this, id] { OnStartFinished(id, std::nullopt, kNotConnected); });
  }
  return request;
}

void ClusterClient::OnDisconnected() {
  if (!wantsConnection) return;
  FailPendingStarts();
  for (const ClusterNode& node : std::exchange(nodes, {})) NodeDisconnected.Raise(node);
  Disconnected.Raise();
}

void ClusterClient::OnNodeUpdated(const ClusterNode& node) {
  const auto known = std::ranges::find(nodes, node.id, &ClusterNode::id);
  if (known == nodes.end()) {
    nodes.push_back(node);
    NodeConnected.Raise(node);
  } else {
    NodeStateChanged.Raise(node, std::exchange(*known, node).state);
  }
}

void ClusterClient::OnInstanceUpdated(const ClusterInstance& instance, ClusterInstanceState previous) {
  InstanceStateChanged.Raise(instance, previous);
  if (instance.state == ClusterInstanceState::Running) InstanceStarted.Raise(instance);
  if (instance.state == ClusterInstanceState::Stopped) InstanceStopped.Raise(instance);
}

void ClusterClient::OnStartFinished(int requestId, const std::optional<ClusterInstance>& instance,
                                    const std::string& error) {
  const auto pending = pendingStarts.extract(requestId);
  if (!pending) return;
  ClusterStartRequest& request = *pending.mapped();
  using enum ClusterStartRequest::Status;
  request.status = instance && error.empty() ? Successful : Failed;
  request.instance = instance;
  request.error = error;
}

void ClusterClient::FailPendingStarts() {
  while (!pendingStarts.empty()) OnStartFinished(pendingStarts.begin()->first, std::nullopt, kNotConnected);
}

}  // namespace vorrak
