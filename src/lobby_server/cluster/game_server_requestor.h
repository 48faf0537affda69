#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/component.h"

namespace vorrak {

class IMasterServer;
class Room;
struct ClusterStartRequest;

// Where a room's match runs.
struct GameServer {
  std::shared_ptr<Room> room;
  std::string ip;
  int port = 0;
  int processId = 0;
};

// Asks the cluster for a match server for a room. Answers come in any order; a key on the command line
// ties each to its room.
class GameServerRequestor : public Component {
 public:
  static void Describe(Type<GameServerRequestor>& type);

  // Throws when a headless run does not say where the cluster is.
  void Init(IMasterServer& adapter);
  // Gives the request's key.
  std::string RequestGameInstance(Room& room, const std::string& deploymentEnv, int timeZoneOffset);
  std::size_t PendingCount() const { return roomDict.size(); }

  Event<const GameServer&> InstanceStarted;
  // A start failed, with that process id. The room's players are not told, and wait until they cancel.
  Event<int> InstanceStopped;

 private:
  void OnDestroy() override;
  void ReadCommandLine();
  void OnInstanceStarted(const ClusterStartRequest& request);
  void OnInstanceStopped(const ClusterStartRequest& request);
  // Each key gives its room once.
  std::shared_ptr<Room> GetRoomFromCmdArgs(const std::string& cmdArgs);

  // The cluster master, for a run that is not headless.
  std::string host;
  int port = 0;
  // Relative, with its closing slash.
  std::string logDir = "Linux_Vorrak_Match_Server_Cluster_Data/logs/";

  Handle<IMasterServer> masterServer;
  std::map<std::string, std::shared_ptr<Room>> roomDict;
};

}  // namespace vorrak
