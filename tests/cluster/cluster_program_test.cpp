// vorrak-cluster as a process with real children.
#include <csignal>

#include "net/cluster/cluster_client.h"
#include "net/service_access.h"
#include "support/common/test_world.h"
#include "tools/process/child_process.h"

namespace vorrak {
namespace {

using testing::HasSubstr;

bool Exists(int processId) {
  return kill(processId, 0) == 0;
}

TEST(ClusterProgram, StartsReapsAndStopsRealProcesses) {
  const TempFolder folder;
  const std::string key(32, 'k');
  ChildProcess cluster("vorrak-cluster", {},
                       {{"VORRAK_CLUSTER_KEY", key},
                        {"VORRAK_CLUSTER_PORT", "0"},
                        {"VORRAK_CLUSTER_FOLDER", folder / "matches"},
                        {"VORRAK_PROGRAM_STAGING", "echo_instance"},
                        {"VORRAK_PROGRAM_RELEASE1", "absent"}});
  const int port = std::stoi(cluster.AwaitLine("listening on 127.0.0.1:"));

  TestWorld lobby({.startDate = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())});
  const auto await = [&](const std::function<bool()>& done) {
    return PollUntil([&] { return lobby.Step(0.002), done(); });
  };
  ServiceAccess::Current().clusterKey = key;
  ClusterClient client;
  client.Connect("127.0.0.1", port, {}, {});
  ASSERT_TRUE(await([&] { return client.IsConnected(); }));

  const auto first = client.StartInstance("staging", "a=$(id);b '*' -logfile logs/deep/a.log");
  const auto second = client.StartInstance("staging", "b");
  const auto missing = client.StartInstance("release1", "c");
  ASSERT_TRUE(await([&] { return first->IsDone() && second->IsDone() && missing->IsDone(); }));
  ASSERT_TRUE(first->IsSuccessful() && second->IsSuccessful()) << cluster.Output();
  EXPECT_THAT(missing->error, HasSubstr("No such file"));
  EXPECT_THAT(cluster.Output(), HasSubstr("arguments: a=$(id);b|'*'|-logfile|logs/deep/a.log\n"));
  EXPECT_THAT(cluster.Output(), HasSubstr("cluster key: []"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "matches/logs/deep"));

  // A child that is not reaped would go on existing.
  kill(first->instance->processId, SIGKILL);
  EXPECT_TRUE(await([&] { return !Exists(first->instance->processId); }));

  cluster.Signal(SIGTERM);
  EXPECT_EQ(cluster.AwaitExit(), 0);
  EXPECT_THAT(cluster.Output(), HasSubstr("told to stop"));
  EXPECT_FALSE(Exists(second->instance->processId));
}

}  // namespace
}  // namespace vorrak
