// An instance for the cluster program's tests: prints what it was started with, and runs until it is stopped.
#include "engine/world.h"
#include "net/cluster/instance_client.h"
#include "net/service_access.h"

int main(int argc, char** argv) {
  using namespace vorrak;
  World world;
  const World::Scope scope(world);
  LogInfo("arguments: {}", fmt::join(argv + 1, argv + argc, "|"));
  LogInfo("cluster key: [{}]", ServiceAccess::Current().clusterKey);

  InstanceClient& node = InstanceClient::Current();
  node.Initialized.Add(world, [&] { node.ReportListening(); });
  node.FailedToInitialize.Add(world, [&] { world.Quit(1); });
  node.NodeLost.Add(world, [&] { world.Quit(1); });
  node.StoppingSignal.Add(world, [&] {
    LogInfo("told to stop");
    world.Quit();
  });
  node.Initialize();
  return world.Run();
}
