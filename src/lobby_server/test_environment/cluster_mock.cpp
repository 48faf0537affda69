/*
 * Logs what the lobby asks of the cluster and answers a start request only with the
 * InstanceStarted event, raised instanceStartDelay seconds after the next frame.
 */
#include "lobby_server/test_environment/cluster_mock.h"

#include "core/log.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(ClusterMock);

void ClusterMock::Describe(Type<ClusterMock>& type) {
  type.Field("instanceStartDelay", &ClusterMock::instanceStartDelay);
}

void ClusterMock::Connect(const std::string& host, int port) {
  Log::Message("Mock cluster connected at {}:{}", host, port);
}

void ClusterMock::Disconnect() {
  Log::Message("Mock cluster unregistered");
}

Task ClusterMock::StartGameInstance(std::string instanceType, std::string cmdArgs) {
  const Handle<ClusterMock> self = this;
  Log::Message("Mock instance started:Environment: {}\nCommand Line Args:\n\t{}\n", instanceType, cmdArgs);
  co_await NextFrame();
  // The event carries a default value, so nothing in it tells which request it belongs to.
  self->After(instanceStartDelay, [this] { InstanceStarted.Raise({}); });
}

}  // namespace vorrak
