#pragma once

#include <optional>
#include <string>

#include "net/link_client.h"

namespace vorrak {

// What the cluster service tells a process that it starts. It travels in an environment variable.
struct InstanceAssignment {
  static constexpr auto kVariable = "VORRAK_INSTANCE";

  std::string ToText() const;
  static std::optional<InstanceAssignment> FromText(std::string_view text);

  int instanceId = 0;
  std::string bindAddress;
  int port = 0;
  int nodePort = 0;  // on loopback
  std::string nodeKey;
};

// An instance's connection to the cluster node that started it. A lost one is made again for as long as the
// process lives.
class InstanceClient : public Object {
 public:
  static void Describe(Type<InstanceClient>& type);
  static InstanceClient& Current();

  InstanceClient();

  bool IsStartedByCluster() const { return assignment.has_value(); }
  bool IsConnected() const { return link.IsConnected(); }
  int PeerId() const { return link.Self().id; }
  // Where to listen. These throw in a process that the cluster did not start.
  int Port() const { return assignment.value().port; }
  const std::string& BindAddress() const { return assignment.value().bindAddress; }

  // Exactly one of Initialized and FailedToInitialize follows, in a later frame.
  void Initialize();
  // Once the server is open: the lobby hears of the instance only then.
  void ReportListening();

  // From the environment, unless a test sets it.
  std::optional<InstanceAssignment> assignment;

  Event<int> Initialized;  // with the instance id
  Event<ConnectionError> FailedToInitialize;
  Event<> NodeLost;
  Event<> StoppingSignal;

 private:
  void Connect();
  void OnConnected();
  void OnFailedToConnect(ConnectionError error);
  void OnDisconnected();
  void OnStop();

  LinkClient link;
  bool isInitialized = false;
  bool isListening = false;
};

}  // namespace vorrak
