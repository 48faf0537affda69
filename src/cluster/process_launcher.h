#pragma once

#include <set>

#include "cluster/launcher.h"

namespace vorrak {

// Runs instances as child processes, without a shell. They get only the part of the environment that a
// match server reads, which leaves out the cluster key, and no open file but the standard streams. None
// outlives it.
class ProcessLauncher : public Launcher {
 public:
  ~ProcessLauncher() override;

  bool IsPortFree(const std::string& address, int port) override;
  int Launch(const LaunchOrder& order) override;
  void Terminate(int processId) override;
  void Kill(int processId) override;
  std::vector<int> Reap() override;

 private:
  std::set<int> children;
};

}  // namespace vorrak
