#pragma once

#include <functional>
#include <map>

#include "cluster/cluster_service.h"
#include "support/net/world_group.h"

namespace vorrak {

// The real cluster service in a world of the group, starting its instances as further worlds of the group.
// The world of an instance that has ended stays in the group, so that its log can be read.
class TestCluster : private Launcher {
 public:
  static constexpr auto kKey = "test cluster key";
  static constexpr int kPort = 7200;

  // An instance's `main`. Its world is current, is a headless server, and has the command line as arguments.
  using Program = std::function<void(LoggedWorld& world)>;

  // The three instance types, on kPort.
  static ClusterOptions DefaultOptions();
  // Gives a lobby's world the key.
  static void Admit(World& lobby);

  TestCluster(WorldGroup& group, Program program, ClusterOptions options = DefaultOptions());
  ~TestCluster() override;

  // The worlds of the instances that have not ended, oldest first.
  std::vector<LoggedWorld*> Instances() const;

  LoggedWorld& world;
  std::unique_ptr<ClusterService> service;

 private:
  bool IsPortFree(const std::string&, int) override { return true; }
  int Launch(const LaunchOrder& order) override;
  void Terminate(int processId) override;
  void Kill(int processId) override;
  std::vector<int> Reap() override;

  WorldGroup& group;
  Program program;
  std::map<int, Handle<LoggedWorld>> processes;
  int lastProcessId = 1000;
};

}  // namespace vorrak
