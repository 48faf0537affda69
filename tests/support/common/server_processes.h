#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/temp_folder.h"
#include "tools/process/child_process.h"

namespace vorrak {

// Steps by the time that has really passed since the last step, at most once a frame, until `done` comes
// true, and gives whether it did within that many seconds. For worlds that talk to real processes.
[[nodiscard]] bool StepInRealTime(const std::function<void(double seconds)>& step,
                                  const std::function<bool()>& done, double seconds = 60);

// What a backend alone needs to start on a port of its own: its keys and a database in that folder.
std::map<std::string, std::string> BackendSettings(const TempFolder& folder);

// A backend, a cluster service and a lobby that uses them, as processes on loopback with keys, a database
// and a hundred match ports of their own.
struct ServerProcesses {
  static std::map<std::string, std::string> Settings(const TempFolder& folder, int firstMatchPort);

  // Any settings given are added to those, or take their place, for every process.
  ServerProcesses(const TempFolder& folder, int firstMatchPort,
                  const std::map<std::string, std::string>& overrides = {});

  // With the backend's address.
  std::map<std::string, std::string> settings;
  ChildProcess backend;
  std::string backendUrl;
  ChildProcess cluster;
  // For another lobby.
  std::string clusterPort;
  ChildProcess lobby;
  int lobbyPort;
};

}  // namespace vorrak
