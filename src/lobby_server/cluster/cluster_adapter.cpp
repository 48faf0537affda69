/*
 * Passes what the cluster client reports on to the lobby through the events of IMasterServer, and
 * writes it to the log on the way. The constructor subscribes to the client's lasting events,
 * while the outcome of a connection attempt comes back through the two callbacks given to Connect.
 * A start request is a coroutine that waits for its answer and then raises one of two events.
 */
#include "lobby_server/cluster/cluster_adapter.h"

#include <cstdlib>

#include "core/log.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr double kConnectSeconds = 15;

}  // namespace

VORRAK_TYPE(ClusterAdapter);

ClusterAdapter::ClusterAdapter() {
  client.Disconnected.Add(*this, &ClusterAdapter::OnDisconnected);
  client.NodeConnected.Add(*this, &ClusterAdapter::OnNodeConnected);
  client.NodeDisconnected.Add(*this, &ClusterAdapter::OnNodeDisconnected);
  client.NodeStateChanged.Add(*this, &ClusterAdapter::OnNodeStateChanged);
  client.InstanceStarted.Add(*this, &ClusterAdapter::OnInstanceStarted);
  client.InstanceStopped.Add(*this, &ClusterAdapter::OnInstanceStopped);
  client.InstanceStateChanged.Add(*this, &ClusterAdapter::OnInstanceStateChanged);
}

void ClusterAdapter::Connect(const std::string& host, int port) {
  // Set before the early return, so the check also runs after a Connect that finds the client
  // connected. It looks only at the state 15 seconds later: a connection that came and went by
  // then counts as none.
  After(kConnectSeconds, [this] { CheckForConnection(); });
  if (client.IsConnected()) return;
  client.Connect(host, port, {*this, &ClusterAdapter::OnConnected}, {*this, &ClusterAdapter::OnError});
}

// The strings are taken by value because a coroutine keeps its parameters in its own frame, so the
// caller's may be gone when it resumes.
Task ClusterAdapter::StartGameInstance(std::string instanceType, std::string cmdArgs) {
  const Handle<ClusterAdapter> self = this;
  const auto request = client.StartInstance(std::move(instanceType), std::move(cmdArgs));
  // Gives control back to the scheduler until the answer is in. The lambda holds its own copy of
  // the request pointer.
  co_await Until([request] { return request->IsDone(); });
  (request->IsSuccessful() ? self->RequestedInstanceSuccess : self->RequestedInstanceError).Raise(*request);
}

void ClusterAdapter::CheckForConnection() {
  if (client.IsConnected()) return;
  LogError("No connection to the cluster master could be established. Exiting.");
  World::Current().Quit(EXIT_FAILURE);
}

void ClusterAdapter::OnConnected(const ClusterConnection& connection) {
  Log::Message("Connected to the cluster master at {}:{} as client {}", connection.host, connection.port,
               connection.clientId);
  Connected.Raise();
}

// A failed attempt is only reported here. Ending the process is left to the subscribers of Error
// and to the timed check.
void ClusterAdapter::OnError(const ClusterConnection& connection) {
  Log::Error("The connection to the cluster master at {}:{} failed", connection.host, connection.port);
  Log::Message(connection.error);
  Error.Raise(connection.error);
}

void ClusterAdapter::OnDisconnected() {
  Log::Warning("Disconnected from the cluster master");
  Disconnected.Raise();
}

void ClusterAdapter::OnInstanceStarted(const ClusterInstance& instance) {
  Log::Message("Instance {} started", instance.processId);
  Log::Message("With command line arguments: {}", instance.commandLine);
  InstanceStarted.Raise(instance);
}

void ClusterAdapter::OnInstanceStopped(const ClusterInstance& instance) {
  Log::Message("Instance {} was stopped", instance.processId);
  InstanceStopped.Raise(instance);
}

// The record already holds the new state, so the old one has to come as a separate argument. Node
// changes work the same way.
void ClusterAdapter::OnInstanceStateChanged(const ClusterInstance& instance, ClusterInstanceState previous) {
  Log::Message("Instance {} state changed from {} to {}.\n", instance.processId, previous, instance.state);
  InstanceStateChanged.Raise(instance, previous);
}

void ClusterAdapter::OnNodeConnected(const ClusterNode& node) {
  Log::Message("Node {} connected\n", node.id);
  NodeConnected.Raise(node);
}

void ClusterAdapter::OnNodeDisconnected(const ClusterNode& node) {
  Log::Message("Node {} disconnected\n", node.id);
  NodeDisconnected.Raise(node);
}

void ClusterAdapter::OnNodeStateChanged(const ClusterNode& node, ClusterNodeState previous) {
  Log::Message("Node {} state changed from {} to {}", node.id, previous, node.state);
  NodeStateChanged.Raise(node, previous);
}

}  // namespace vorrak
