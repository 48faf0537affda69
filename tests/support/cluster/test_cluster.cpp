#include "support/cluster/test_cluster.h"

#include "net/service_access.h"

namespace vorrak {
namespace {

bool IsRunning(const Handle<LoggedWorld>& process) {
  return process && !process->HasQuit();
}

}  // namespace

ClusterOptions TestCluster::DefaultOptions() {
  constexpr auto kProgram = "vorrak-match";
  return {.key = kKey,
          .port = kPort,
          .executables = {{"staging", kProgram}, {"release1", kProgram}, {"release2", kProgram}}};
}

void TestCluster::Admit(World& lobby) {
  lobby.Get<ServiceAccess>().clusterKey = kKey;
}

TestCluster::TestCluster(WorldGroup& group, Program program, ClusterOptions options)
    : world(group.Add({.isServer = true, .isHeadless = true})), group(group), program(std::move(program)) {
  const World::Scope scope(world);
  service = std::make_unique<ClusterService>(std::move(options), static_cast<Launcher&>(*this));
}

TestCluster::~TestCluster() {
  const World::Scope scope(world);
  service.reset();
}

std::vector<LoggedWorld*> TestCluster::Instances() const {
  std::vector<LoggedWorld*> running;
  for (const auto& [id, process] : processes) {
    if (IsRunning(process)) running.push_back(process.Get());
  }
  return running;
}

int TestCluster::Launch(const LaunchOrder& order) {
  WorldOptions options{.isServer = true, .isHeadless = true, .arguments = order.arguments};
  options.arguments.insert(options.arguments.begin(), order.executable);
  LoggedWorld& instance = group.Add(std::move(options));
  const World::Scope scope(instance);
  InstanceClient::Current().assignment = order.assignment;
  processes[++lastProcessId] = instance;
  program(instance);
  return lastProcessId;
}

void TestCluster::Terminate(int processId) {
  const Handle<LoggedWorld>& process = processes.at(processId);
  if (!IsRunning(process)) return;
  process->Quit();
  process->Step(0);
}

void TestCluster::Kill(int processId) {
  const Handle<LoggedWorld>& process = processes.at(processId);
  if (!IsRunning(process)) return;
  group.network.Cut(*process);
  process->Quit(EXIT_FAILURE);
}

std::vector<int> TestCluster::Reap() {
  std::vector<int> ended;
  std::erase_if(processes, [&](const auto& entry) {
    if (IsRunning(entry.second)) return false;
    ended.push_back(entry.first);
    return true;
  });
  return ended;
}

}  // namespace vorrak
