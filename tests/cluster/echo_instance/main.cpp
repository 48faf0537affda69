// An instance for the cluster program's tests: prints what it was started with and the names in its
// environment, and runs until it is stopped.
#include <unistd.h>

#include <algorithm>

#include "engine/world.h"
#include "net/cluster/instance_client.h"
#include "net/service_access.h"

int main(int argc, char** argv) {
  using namespace vorrak;
  World world;
  const World::Scope scope(world);
  LogInfo("arguments: {}", fmt::join(argv + 1, argv + argc, "|"));
  LogInfo("cluster key: [{}]", ServiceAccess::Current().clusterKey);
  std::vector<std::string_view> names;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text = *entry;
    names.push_back(text.substr(0, text.find('=')));
  }
  std::ranges::sort(names);
  LogInfo("environment: |{}|", fmt::join(names, "|"));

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
