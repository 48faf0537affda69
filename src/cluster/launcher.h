#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "net/cluster/instance_client.h"

namespace vorrak {

struct LaunchOrder {
  std::filesystem::path executable;
  std::vector<std::string> arguments;  // without the program's own name
  std::filesystem::path workingFolder;
  std::filesystem::path logFile;  // the one that the arguments name, below the working folder; or empty
  InstanceAssignment assignment;
};

// How the cluster service runs its instances: as processes, or in tests as worlds.
class Launcher {
 public:
  virtual ~Launcher() = default;

  virtual bool IsPortFree(const std::string& address, int port) = 0;
  // Returns the process id. Throws std::runtime_error when it cannot be started.
  virtual int Launch(const LaunchOrder& order) = 0;
  // Asks the process to end, and makes it end.
  virtual void Terminate(int processId) = 0;
  virtual void Kill(int processId) = 0;
  // The processes that have ended since the last call.
  virtual std::vector<int> Reap() = 0;
};

}  // namespace vorrak
