// vorrak-cluster as a process with real children.
#include <csignal>

#include "net/cluster/cluster_client.h"
#include "net/service_access.h"
#include "support/common/test_world.h"
#include "tools/process/child_process.h"

namespace vorrak {
namespace {

using testing::HasSubstr;
using testing::Not;

// Signal 0 delivers nothing and only asks whether the process can be signalled. A child that has
// ended but has not been waited for still counts as existing.
bool Exists(int processId) {
  return kill(processId, 0) == 0;
}

// The instances are echo_instance processes, whose printed lines come back in the cluster's own
// output. That output is how the test sees what arguments and environment a child was really
// given.
TEST(ClusterProgram, StartsReapsAndStopsRealProcesses) {
  const TempFolder folder;
  const std::string key(32, 'k');
  ChildProcess cluster("vorrak-cluster", {},
                       {{"VORRAK_CLUSTER_KEY", key},
                        {"VORRAK_CLUSTER_PORT", "0"},
                        {"VORRAK_CLUSTER_FOLDER", folder / "matches"},
                        {"VORRAK_PROGRAM_STAGING", "echo_instance"},
                        {"VORRAK_PROGRAM_RELEASE1", "absent"},
                        // What a match server reads, and secrets of the backend's that it does not.
                        {"VORRAK_TOKEN_KEY", "t"},
                        {"VORRAK_BACKEND_URL", "http://127.0.0.1:1"},
                        {"VORRAK_DATABASE", "postgresql://vorrak:hunter2@db/vorrak"},
                        {"VORRAK_SMTP_PASSWORD", "hunter2"},
                        {"VORRAK_OUTBOX", "/srv/outbox"}});
  // Port 0 lets the system choose a free port, so the number has to be read from the line the
  // cluster prints.
  const int port = std::stoi(cluster.AwaitLine("listening on 127.0.0.1:"));

  TestWorld lobby({.startDate = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())});
  // Steps the lobby's world before each look at the condition, so that the client can make
  // progress while the test waits for the other processes.
  const auto await = [&](const std::function<bool()>& done) {
    return PollUntil([&] { return lobby.Step(0.002), done(); });
  };
  ServiceAccess::Current().clusterKey = key;
  ClusterClient client;
  client.Connect("127.0.0.1", port, {}, {});
  ASSERT_TRUE(await([&] { return client.IsConnected(); }));

  // The line holds characters a shell would act on. It has to arrive split at the blanks and
  // otherwise untouched, as the four arguments expected below.
  const auto first = client.StartInstance("staging", "a=$(id);b '*' -logfile logs/deep/a.log");
  const auto second = client.StartInstance("staging", "b");
  // The type is known, but its program, "absent", does not exist, so the request must come back
  // with the system's error and not hang.
  const auto missing = client.StartInstance("release1", "c");
  ASSERT_TRUE(await([&] { return first->IsDone() && second->IsDone() && missing->IsDone(); }));
  ASSERT_TRUE(first->IsSuccessful() && second->IsSuccessful()) << cluster.Output();
  EXPECT_THAT(missing->error, HasSubstr("No such file"));
  EXPECT_THAT(cluster.Output(), HasSubstr("arguments: a=$(id);b|'*'|-logfile|logs/deep/a.log\n"));
  // The child prints the key it finds in its own service access, and the empty brackets show that
  // the cluster's key was not handed on.
  EXPECT_THAT(cluster.Output(), HasSubstr("cluster key: []"));
  // Cuts out the names printed by the first child to report, and at() throws if there is no such
  // line.
  const std::string environment = Split(Split(cluster.Output(), "environment: ").at(1), "\n").at(0);
  // The bars on both sides make each of these match a whole name.
  for (const char* passed : {"|PATH|", "|VORRAK_BACKEND_URL|", "|VORRAK_INSTANCE|", "|VORRAK_TOKEN_KEY|"})
    EXPECT_THAT(environment, HasSubstr(passed));
  // These are looked for without bars, so a beginning rules out a whole family: VORRAK_CLUSTER
  // covers the key, the port and the folder.
  for (const char* kept :
       {"VORRAK_CLUSTER", "VORRAK_DATABASE", "VORRAK_SMTP", "VORRAK_OUTBOX", "VORRAK_PROGRAM"})
    EXPECT_THAT(environment, Not(HasSubstr(kept)));
  // The relative log path is taken from the cluster's folder, and its missing folders are made on
  // the way.
  EXPECT_TRUE(std::filesystem::is_directory(folder / "matches/logs/deep"));

  // A child that is not reaped would go on existing.
  kill(first->instance->processId, SIGKILL);
  EXPECT_TRUE(await([&] { return !Exists(first->instance->processId); }));

  // The first instance was killed above, so the stop message has to come from the second. The
  // cluster may leave with 0 only once that child is gone too.
  cluster.Signal(SIGTERM);
  EXPECT_EQ(cluster.AwaitExit(), 0);
  EXPECT_THAT(cluster.Output(), HasSubstr("told to stop"));
  EXPECT_FALSE(Exists(second->instance->processId));
}

// All of a node's instances report from its own machine's address, and a burst of starts has them all in the
// middle of their handshakes at once.
TEST(ClusterProgram, StartsAsManyInstancesAtOnceAsItHasRoomFor) {
  constexpr int kBurst = 100;
  const TempFolder folder;
  const std::string key(32, 'k');
  ChildProcess cluster("vorrak-cluster", {},
                       {{"VORRAK_CLUSTER_KEY", key},
                        {"VORRAK_CLUSTER_PORT", "0"},
                        {"VORRAK_CLUSTER_CAPACITY", std::to_string(kBurst)},
                        {"VORRAK_CLUSTER_FOLDER", folder / "matches"},
                        {"VORRAK_PROGRAM_STAGING", "echo_instance"}});
  const int port = std::stoi(cluster.AwaitLine("listening on 127.0.0.1:"));

  TestWorld lobby;
  ServiceAccess::Current().clusterKey = key;
  ClusterClient client;
  client.Connect("127.0.0.1", port, {}, {});
  ASSERT_TRUE(PollUntil([&] { return lobby.Step(0.002), client.IsConnected(); }));
  std::vector<std::shared_ptr<const ClusterStartRequest>> starts;
  // The starts are requested without a step of the lobby in between, so they are under way
  // together.
  for (int i = 0; i < kBurst; ++i) starts.push_back(client.StartInstance("staging", "burst"));
  ASSERT_TRUE(PollUntil(
      [&] { return lobby.Step(0.002), std::ranges::all_of(starts, &ClusterStartRequest::IsDone); }, 120));
  // A request is also done when it has failed, so the successes are counted separately.
  EXPECT_EQ(std::ranges::count_if(starts, &ClusterStartRequest::IsSuccessful), kBurst) << cluster.Output();
}

}  // namespace
}  // namespace vorrak
