#include "net/cluster/instance_client.h"

#include "engine/describe.h"
#include "engine/text.h"
#include "engine/world.h"
#include "net/cluster/cluster_tokens.h"
#include "net/service_access.h"

namespace vorrak {
namespace {

constexpr double kReconnectPauseSeconds = 2;

}  // namespace

std::string InstanceAssignment::ToText() const {
  return fmt::format("{},{},{},{},{}", instanceId, bindAddress, port, nodePort, nodeKey);
}

std::optional<InstanceAssignment> InstanceAssignment::FromText(std::string_view text) {
  const std::vector<std::string> fields = Split(text, ",");
  if (fields.size() != 5) return std::nullopt;
  const std::optional<int> id = ParseInt(fields[0]);
  const std::optional<int> port = ParseInt(fields[2]);
  const std::optional<int> nodePort = ParseInt(fields[3]);
  if (!id || !port || !nodePort) return std::nullopt;
  return InstanceAssignment{*id, fields[1], *port, *nodePort, fields[4]};
}

VORRAK_TYPE(InstanceClient);

void InstanceClient::Describe(Type<InstanceClient>& type) {
  type.Call("Stop", &InstanceClient::OnStop, From::Server);
}

InstanceClient& InstanceClient::Current() {
  return PerWorld<InstanceClient>();
}

InstanceClient::InstanceClient()
    : assignment(InstanceAssignment::FromText(EnvironmentSetting(InstanceAssignment::kVariable))) {
  link.AddListener(*this);
  link.Connected.Add(*this, &InstanceClient::OnConnected);
  link.FailedToConnect.Add(*this, &InstanceClient::OnFailedToConnect);
  link.Disconnected.Add(*this, &InstanceClient::OnDisconnected);
}

void InstanceClient::Initialize() {
  Connect();
}

void InstanceClient::ReportListening() {
  isListening = true;
  link.Call("Listening");
}

void InstanceClient::Connect() {
  ConnectionError error = ConnectionError::InvalidAddress;
  if (assignment) {
    error = link.Connect("127.0.0.1", assignment->nodePort,
                         ClusterTokens(assignment->nodeKey, std::to_string(assignment->instanceId)));
  }
  if (error != ConnectionError::NoError) After(0, [this, error] { OnFailedToConnect(error); });
}

void InstanceClient::OnConnected() {
  // The first report may have gone down with an earlier link.
  if (isListening) ReportListening();
  if (!std::exchange(isInitialized, true)) Initialized.Raise(assignment->instanceId);
}

void InstanceClient::OnFailedToConnect(ConnectionError error) {
  if (isInitialized) {
    After(kReconnectPauseSeconds, [this] { Connect(); });
  } else {
    FailedToInitialize.Raise(error);
  }
}

void InstanceClient::OnDisconnected() {
  After(kReconnectPauseSeconds, [this] { Connect(); });
  NodeLost.Raise();
}

void InstanceClient::OnStop() {
  StoppingSignal.Raise();
}

}  // namespace vorrak
