#pragma once

#include <map>

#include "cluster/launcher.h"
#include "engine/type_info.h"
#include "net/cluster/cluster_records.h"
#include "net/link_server.h"

namespace vorrak {

class InstanceDoor;

struct ClusterOptions {
  std::string key;
  std::string bindAddress = "127.0.0.1";  // where lobbies connect
  int port = 0;
  std::string publicAddress = "127.0.0.1";  // what players are told
  std::string instanceBindAddress = "127.0.0.1";
  int firstInstancePort = 7300;
  int lastInstancePort = 7799;
  int capacity = 64;
  std::map<std::string, std::filesystem::path> executables;  // by instance type
  std::filesystem::path workingFolder;                       // of the instances; their logs stay inside it
  double startTimeoutSeconds = 60;
  double stopTimeoutSeconds = 10;
};

// The master of a cluster and its only node: starts an instance whenever a lobby asks for one, and watches
// it until it ends. It runs on the frames of the world that is current when it is made.
class ClusterService : public Object {
 public:
  static void Describe(Type<ClusterService>& type);

  // Throws std::runtime_error when it cannot listen.
  ClusterService(ClusterOptions options, Launcher& launcher);
  ~ClusterService() override;

  int Port() const { return lobbies.Port(); }
  int InstanceCount() const { return static_cast<int>(instances.size()); }

  // Starts nothing more and tells every instance to stop. Those that have not in time are killed.
  void BeginShutdown();
  bool HasShutDown() const { return isShuttingDown && instances.empty(); }

 private:
  struct Instance {
    ClusterInstance info;
    Peer lobby;
    std::optional<int> unansweredRequest;
    Peer link;
    double deadline = 0;  // to be listening by, or to be gone by
  };

  void OnStartInstance(int requestId, const std::string& type, const std::string& commandLine, CallInfo call);
  void OnListening(int instanceId, Peer link);
  void Watch();
  void OnEnded(int processId);

  Instance& Launch(const std::string& type, const std::string& commandLine);
  int TakePort();
  void Stop(Instance& instance, const std::string& reason);
  void SetState(Instance& instance, ClusterInstanceState state);
  void Answer(Instance& instance, const std::string& error);
  void UpdateNode();

  ClusterOptions options;
  Launcher& launcher;
  ClusterNode node;
  LinkServer lobbies{Audience::Cluster};
  std::unique_ptr<InstanceDoor> door;
  std::map<int, Instance> instances;  // by id
  int lastInstanceId = 0;
  int nextPortOffset = 0;
  bool isShuttingDown = false;
};

}  // namespace vorrak
