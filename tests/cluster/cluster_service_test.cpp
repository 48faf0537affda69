/*
 * Runs the cluster service, its instances and a lobby as simulated worlds in one group, so that
 * minutes of waiting and broken connections can be stepped through. A test connects the lobby's
 * client, asks for instances by type and command line, and waits for each request to be done.
 * RunInstance is what a started instance does, and the command line decides when it listens and
 * whether it obeys a stop. The client's events go into one list, whose order many of the tests
 * check.
 */
#include "net/cluster/cluster_client.h"
#include "net/service_access.h"
#include "support/cluster/test_cluster.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Listens after as many seconds as its first argument says, and obeys a stop unless its second is "deaf".
void RunInstance(LoggedWorld& world) {
  const std::vector<std::string>& arguments = world.options.arguments;
  InstanceClient& node = InstanceClient::Current();
  // Argument 0 is the program's name, so the delay is at 1: "5 key=a" listens after five seconds.
  const double delay = ParseDouble(arguments.at(1)).value();
  // The delay is captured by value because the callback runs after this function may have
  // returned.
  node.Initialized.Add(world, [&, delay] { world.After(delay, [&] { node.ReportListening(); }); });
  if (arguments.back() != "deaf") node.StoppingSignal.Add(world, [&] { world.Quit(); });
  // Comes last so that the handlers above are in place before the node can answer.
  node.Initialize();
}

// There are as many ports as places, 9000 and 9001 for two instances, so a third start can only
// work with a port that was given back.
ClusterOptions SmallCluster() {
  ClusterOptions options = TestCluster::DefaultOptions();
  options.publicAddress = "203.0.113.7";
  options.capacity = 2;
  options.firstInstancePort = 9000;
  options.lastInstancePort = 9001;
  return options;
}

// The lobby is admitted before a test connects. Its client's events are noted as plain words, and
// a change of the node's state as the name of the new state, such as "Full".
class Cluster : public testing::Test {
 protected:
  using Request = std::shared_ptr<const ClusterStartRequest>;

  Cluster() {
    TestCluster::Admit(lobby);
    client.Disconnected.Add(lobby, [this] { events.push_back("disconnected"); });
    client.NodeConnected.Add(lobby, [this] { events.push_back("node connected"); });
    client.NodeDisconnected.Add(lobby, [this] { events.push_back("node disconnected"); });
    client.NodeStateChanged.Add(
        lobby, [this](const ClusterNode& node, auto) { events.push_back(EnumName(node.state)); });
    client.InstanceStarted.Add(lobby, [this] { events.push_back("started"); });
    client.InstanceStopped.Add(lobby, [this] { events.push_back("stopped"); });
  }

  // Gives the error, which is empty after a success.
  std::string Connect(int port = TestCluster::kPort) {
    std::vector<ClusterConnection> results;
    // The same callback is passed for both outcomes, so the count of one below also catches an
    // attempt that reports twice.
    const Callback<ClusterConnection> keep(
        lobby, [&](const ClusterConnection& result) { results.push_back(result); });
    In(lobby, [&] { client.Connect("127.0.0.1", port, keep, keep); });
    group.StepSeconds(1);
    EXPECT_EQ(results.size(), 1u);
    return results.at(0).error;
  }

  Request Start(const std::string& line, const std::string& type = "staging") {
    return In(lobby, [&] { return client.StartInstance(type, line); });
  }

  const ClusterStartRequest& Await(const Request& request) {
    EXPECT_TRUE(group.StepUntil([&] { return request->IsDone(); }, 90));
    // Keeps a share in the request, so the reference returned stays valid even when the argument
    // was a temporary, as in Await(Start("0")).
    return *awaited.emplace_back(request);
  }

  WorldGroup group;
  TestCluster cluster{group, RunInstance, SmallCluster()};
  LoggedWorld& lobby = group.Add();
  ClusterClient client;
  std::vector<std::string> events;
  std::vector<Request> awaited;
};

TEST_F(Cluster, AnswersEachStartOnceItsInstanceListens) {
  ASSERT_EQ(Connect(), "");
  // The slow instance is asked for first and the quick one is answered first, so starts do not
  // wait for each other. The two blanks stay in the command line but make no empty argument.
  const Request slow = Start("5  key=a -logfile logs/a.log");
  const ClusterInstance quick = Await(Start("0 key=b", "release2")).instance.value();
  EXPECT_FALSE(slow->IsDone());
  ASSERT_TRUE(Await(slow).IsSuccessful());

  EXPECT_EQ(slow->instance->commandLine, "5  key=a -logfile logs/a.log");
  EXPECT_EQ(slow->instance->node.publicAddress, "203.0.113.7");
  EXPECT_NE(slow->instance->port, quick.port);
  LoggedWorld& first = *cluster.Instances().at(0);
  EXPECT_THAT(first.options.arguments, ElementsAre("vorrak-match", "5", "key=a", "-logfile", "logs/a.log"));
  EXPECT_EQ(first.Get<InstanceClient>().Port(), slow->instance->port);
}

TEST_F(Cluster, RefusesStartsBeyondItsCapacityUntilAnInstanceEnds) {
  Connect();
  Await(Start("0"));
  const int freedPort = Await(Start("0")).instance->port;
  EXPECT_THAT(Await(Start("0")).error, HasSubstr("capacity"));
  // Ends the second instance, whose port the last start has to get again.
  cluster.Instances().at(1)->Quit();
  group.StepSeconds(1);
  // "Full" comes before the second "started": a place is taken when the start is accepted, not
  // when the instance listens.
  EXPECT_THAT(events, ElementsAre("node connected", "started", "Full", "started", "stopped", "Available"));
  EXPECT_EQ(Await(Start("0")).instance.value().port, freedPort);
}

TEST_F(Cluster, RefusesUnknownTypesAndLogsOutsideItsFolder) {
  Connect();
  // The type is a name to be looked up, so a path to a real program is refused as well.
  EXPECT_TRUE(Await(Start("0", "/bin/sh")).IsFailed());
  // An absolute path, a path that climbs out of the folder, an option without its value, and a
  // second option after an acceptable one.
  for (const char* line :
       {"0 -logfile /etc/cron.d/x", "0 -logfile logs/../../x", "0 -logfile", "0 -logfile a -logfile /b"}) {
    EXPECT_THAT(Await(Start(line)).error, HasSubstr("log file")) << line;
  }
  // The refusals come before anything is launched, so no instance may exist.
  EXPECT_THAT(cluster.Instances(), IsEmpty());
}

TEST_F(Cluster, AdmitsOnlyHoldersOfItsKey) {
  // Nothing listens on the next port, which gives the error of a failed connection rather than of
  // a refused key.
  EXPECT_EQ(Connect(TestCluster::kPort + 1), "ConnectionFailed");
  Connect();
  Await(Start("0"));
  // An instance gets a key of its own for talking to the node. That key must not open the cluster
  // to a lobby.
  const std::string instancesKey = cluster.Instances().at(0)->Get<InstanceClient>().assignment->nodeKey;
  In(lobby, [&] { client.Disconnect(); });
  group.StepSeconds(1);

  for (const auto& [key, error] :
       {std::pair{std::string(), "TokenMissing"}, {"guess", "TokenForged"}, {instancesKey, "TokenForged"}}) {
    lobby.Get<ServiceAccess>().clusterKey = key;
    EXPECT_EQ(Connect(), error);
    EXPECT_TRUE(Await(Start("0")).IsFailed());
  }
  // Neither the client's own Disconnect nor the refused attempts add an event.
  EXPECT_THAT(events, ElementsAre("node connected", "started"));
}

TEST_F(Cluster, FailsAStartWhoseInstanceEndsOrNeverListens) {
  Connect();
  // 1000 seconds is far beyond the 90 that Await allows, so neither instance listens during the
  // test.
  const Request crashing = Start("1000");
  const Request hanging = Start("1000");
  group.StepSeconds(1);
  cluster.Instances().at(0)->Quit(1);
  EXPECT_THAT(Await(crashing).error, HasSubstr("ended before"));
  EXPECT_THAT(Await(hanging).error, HasSubstr("did not listen in time"));
  // The request keeps its instance although it failed, because the instance had been launched.
  EXPECT_TRUE(hanging->IsFailed() && hanging->instance);
  EXPECT_TRUE(group.StepUntil([&] { return cluster.service->InstanceCount() == 0; }));
}

TEST_F(Cluster, ALobbyThatLosesItIsToldAndItsStartsFail) {
  Connect();
  const Request request = Start("5");
  group.StepSeconds(1);
  // One of the five seconds has passed, so the start is still open when the connection is cut.
  group.network.Cut(lobby);
  EXPECT_TRUE(Await(request).IsFailed());
  EXPECT_THAT(events, ElementsAre("node connected", "node disconnected", "disconnected"));
  EXPECT_THAT(client.Nodes(), IsEmpty());
}

TEST_F(Cluster, AnInstanceFindsItsNodeAgainAndIsStoppedWithIt) {
  Connect();
  Await(Start("0"));
  Await(Start("0 deaf"));
  LoggedWorld& obedient = *cluster.Instances().at(0);
  LoggedWorld& deaf = *cluster.Instances().at(1);
  InstanceClient& node = obedient.Get<InstanceClient>();
  // Assigns the list instead of adding to it, which drops the earlier entries. "initialized again"
  // would show up if finding the node a second time were treated as a first start.
  node.NodeLost.Add(lobby, [&] { events = {"lost"}; });
  node.Initialized.Add(lobby, [&] { events.push_back("initialized again"); });
  node.StoppingSignal.Add(lobby, [&] { events.push_back("stop"); });
  group.network.Partition(obedient);
  // Long enough for the instance to notice that its node is out of reach.
  group.StepSeconds(100);
  EXPECT_FALSE(node.IsConnected());
  group.network.Heal(obedient);
  ASSERT_TRUE(group.StepUntil([&] { return node.IsConnected(); }, 60));
  group.StepSeconds(1);

  In(cluster.world, [&] { cluster.service->BeginShutdown(); });
  group.StepSeconds(1);
  // Only the obedient instance has ended after a second, hence a single "stopped". "Available"
  // follows from the freed place, yet the start below is refused because the cluster is shutting
  // down.
  EXPECT_THAT(events, ElementsAre("lost", "stop", "stopped", "Available"));
  EXPECT_TRUE(Await(Start("0")).IsFailed());
  EXPECT_FALSE(deaf.HasQuit());
  // An instance that ignores the stop is given some time and is gone within these ten seconds.
  group.StepSeconds(10);
  EXPECT_TRUE(deaf.HasQuit());
}

}  // namespace
}  // namespace vorrak
