/*
 * Checks remote calls, view ownership, instantiation, state streaming and the server's clock
 * between a server and two clients, run as separate worlds on one simulated network. The programs
 * each hold a scribe on view 1 whose notes land in a journal of its own world, so a test acts in
 * one world, steps the group to carry the traffic, and reads in the journals who received what.
 * State goes through the scribe's write and read methods instead, which count the reads. The last
 * test needs no world: it turns byte states into deltas and back.
 */
#include "net/network_view.h"

#include "engine/physics/collider.h"
#include "net/network.h"
#include "net/replication/state_delta.h"
#include "support/net/world_group.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kPort = 7200;

struct Journal {
  std::vector<std::string> notes;
};

class Scribe : public NetworkComponent {
 public:
  // Two of the names run the same method and differ in who may send them, so an accepted Steer
  // leaves a note and a refused one leaves none.
  static void Describe(Type<Scribe>& type) {
    type.Call("Note", &Scribe::Note, From::Anyone)
        .Call("Steer", &Scribe::Note, From::Owner)
        .Call("Spawn", &Scribe::Spawn, From::Server);
  }

  void WriteState(BitStream& stream) override { stream.Write(state); }
  void ReadState(BitStream& stream, double) override {
    stream.ReadInto(state);
    ++reads;
  }
  void OnNetworkInstantiate() override { Note("instantiated"); }

  std::string state;
  int reads = 0;

 private:
  void Note(const std::string& text) { PerWorld<Journal>().notes.push_back(text); }
  // Runs in each world that gets the call and builds that world's own copy under the id it was
  // given. Just the world that owns the view goes on to call Note, so a journal gets one note and
  // not one for each copy.
  void Spawn(ViewId id) {
    NetworkView& view = *Instantiate(Template("scribe")).GetComponent<NetworkView>();
    view.SetId(id);
    if (view.IsMine()) view.Call("Note", To::All, "spawned");
  }
};
VORRAK_TYPE(Scribe);

struct Program {
  const std::vector<std::string>& Notes() { return world.Get<Journal>().notes; }
  Peer Self() { return In(world, Network::Self); }
  template <class... Args>
  void Call(std::string_view name, const Recipients& to, const Args&... args) {
    In(world, [&] { scribe.View().Call(name, to, args...); });
  }

  LoggedWorld& world;
  Scribe& scribe;
};

class MatchLinkTest : public testing::Test {
 protected:
  MatchLinkTest() {
    In(server.world, [] { Network::InitializeServer({.port = kPort}); });
    for (Program* client : {&ann, &bob}) In(client->world, [] { Network::Connect("10.0.0.1", kPort); });
    group.StepSeconds(1);
  }

  Program Start(std::string address) {
    LoggedWorld& world = group.Add({}, std::move(address));
    In(world,
       [] { Assets::Provide("scribe", "{NetworkView: {observed: .}, Scribe: {}, SphereCollider: {}}"); });
    return {
        world,
        *world.Build("{name: Logic, NetworkView: {id: 1, observed: .}, Scribe: {}}").GetComponent<Scribe>()};
  }

  // Declared first because Start adds a world to it while the three programs are initialised in
  // order.
  WorldGroup group;
  Program server = Start("10.0.0.1");
  Program ann = Start("10.0.0.2");
  Program bob = Start("10.0.0.3");
};

TEST_F(MatchLinkTest, AddressesCallsAndNeverForwardsAClients) {
  // A disabled component still receives calls: ann's journal is expected to fill as usual.
  In(ann.world, [&] { ann.scribe.SetEnabled(false); });
  server.Call("Note", To::All, "all");
  server.Call("Note", To::Server, "self");
  EXPECT_THAT(server.Notes(), ElementsAre("all", "self"));
  server.Call("Note", To::Others, "others");
  server.Call("Note", ann.Self(), "ann");
  server.Call("Note", std::vector{bob.Self(), Peer{}}, "list");
  group.StepFrames(2);
  ann.Call("Note", To::Others, "from ann");
  // The server passes on no client's call, so neither of ann's two reaches bob, and the one
  // addressed to him runs nowhere.
  ann.Call("Note", bob.Self(), "lost");
  group.StepFrames(3);

  EXPECT_THAT(server.Notes(), ElementsAre("all", "self", "from ann"));
  EXPECT_THAT(ann.Notes(), ElementsAre("all", "others", "ann"));
  EXPECT_THAT(bob.Notes(), ElementsAre("all", "others", "list"));
}

TEST_F(MatchLinkTest, TakesACallOnlyFromWhoMaySendIt) {
  // Set on the server alone, with no step before the calls, so the server's record of the owner
  // decides.
  server.scribe.View().SetOwner(ann.Self());
  ann.Call("Steer", To::Server, "owner");
  bob.Call("Steer", To::Server, "stranger");
  bob.Call("Spawn", To::Server, ViewId{5});
  In(bob.world, [] { Network::Destroy(*NetworkView::Find({1})); });
  group.StepFrames(3);

  EXPECT_THAT(server.Notes(), ElementsAre("owner"));
  EXPECT_TRUE(server.world.TakeError("Steer"));
  EXPECT_TRUE(server.world.TakeError("Spawn"));
  EXPECT_TRUE(In(server.world, [] { return NetworkView::Find({1}); }));
}

TEST_F(MatchLinkTest, ACallOnANewViewFollowsTheCallThatMadeIt) {
  // Delays that vary up to 0.2 s could let the later Note overtake the Spawn whose view it needs.
  group.network.SetDelay(0, 0.2);
  const ViewId id = In(server.world, Network::AllocateViewId);
  server.Call("Spawn", To::All, id);
  group.StepSeconds(1);

  for (Program* program : {&server, &ann}) {
    const World::Scope scope(program->world);
    EXPECT_THAT(program->Notes(), ElementsAre("spawned"));
    EXPECT_EQ(NetworkView::FindComponent<Collider>(id)->orderKey, id.id);
    Network::DisconnectImmediate();
    EXPECT_EQ(NetworkView::Find(id)->IsMine(), program == &server);
  }
}

TEST_F(MatchLinkTest, InstantiatesAndDestroysEverywhere) {
  const Handle<NetworkView> original = In(server.world, [] {
    return Network::Instantiate(Template("scribe"), {1, 2, 3}).GetComponent<NetworkView>();
  });
  original->GetComponent<Scribe>()->state = "first";
  group.StepFrames(3);
  const Handle<Scribe> copy =
      In(bob.world, [&] { return NetworkView::FindComponent<Scribe>(original->Id()); });
  EXPECT_THAT(bob.Notes(), ElementsAre("instantiated"));
  EXPECT_EQ(copy->Position(), Vec3(1, 2, 3));
  EXPECT_EQ(copy->state, "first");

  In(server.world, [&] { Network::Destroy(*original); });
  group.StepFrames(3);
  EXPECT_FALSE(original);
  EXPECT_FALSE(copy);
}

TEST_F(MatchLinkTest, StreamsOnlyChangesAtEachClientsRate) {
  server.scribe.state.assign(1000, 'a');
  server.scribe.View().SetSendRate(bob.Self(), 2);
  group.StepSeconds(1);
  // The first second delivers the long state, so the counts restart here and the next second must
  // bring ann no reads at all.
  ann.scribe.reads = bob.scribe.reads = 0;
  group.StepSeconds(1);
  EXPECT_EQ(ann.scribe.reads, 0);

  const std::int64_t bytesBefore = group.network.BytesSent();
  for (int frame = 0; frame < 90; ++frame) {
    server.scribe.state[frame] = 'b';
    group.StepFrames();
  }
  // At the 2 sends a second set for bob, 6 reads mean that the 90 frames last 3 s, so ann's 60
  // come at 20 a second. Whole states would cost about 66 times 1000 bytes; the limit of 3000
  // leaves some 45 bytes a send.
  EXPECT_NEAR(ann.scribe.reads, 60, 1);
  EXPECT_NEAR(bob.scribe.reads, 6, 1);
  EXPECT_LT(group.network.BytesSent() - bytesBefore, 3000);
  group.StepSeconds(1);
  EXPECT_EQ(bob.scribe.state, server.scribe.state);
}

TEST_F(MatchLinkTest, KeepsPrivateStateToItsClientUntilThatCanReadIt) {
  // With nothing observed, ann's view has nowhere to put the state. It does not change again, so
  // it must still be there for her one frame after she observes the scribe.
  ann.scribe.View().Observe(nullptr);
  server.scribe.View().SendStateOnlyTo(ann.Self());
  server.scribe.state = "gold";
  group.StepSeconds(1);
  ann.scribe.View().Observe(ann.scribe);
  group.StepFrames();

  EXPECT_EQ(ann.scribe.state, "gold");
  EXPECT_THAT(bob.scribe.state, IsEmpty());
}

TEST_F(MatchLinkTest, ALateClientLearnsServerTimeWhichNeverRunsBackwards) {
  group.network.SetDelay(0.05, 0.15);
  group.StepSeconds(20);
  LoggedWorld& late = group.Add();
  In(late, [] { Network::Connect("10.0.0.1", kPort); });
  group.StepSeconds(2);

  double last = 0;
  for (int frame = 0; frame < 600; ++frame) {
    group.StepFrames();
    const double now = In(late, Network::ServerTime);
    ASSERT_GE(now, last);
    ASSERT_NEAR(now, In(server.world, Network::ServerTime), 0.08);
    last = now;
  }
  // Two trips of 0.05 to 0.15 s take 200 ms on average; the expected value lies a little above
  // that.
  EXPECT_NEAR(In(late, Network::AveragePingMs), 215, 50);

  // The client stalls, and its own clock misses five seconds.
  server.world.StepSeconds(5);
  group.StepSeconds(2);
  EXPECT_NEAR(In(late, Network::ServerTime), In(server.world, Network::ServerTime), 0.2);
}

TEST(StateDelta, RebuildsAnyStateFromAnyOtherAndRejectsAStrayRun) {
  Random random(3);
  Bytes state;
  for (int round = 0; round < 300; ++round) {
    Bytes next = state;
    next.resize(random.Next(40), 9);
    for (std::uint8_t& byte : next) byte += random.Next(4) == 0;
    WireWriter writer;
    WriteDelta(writer, state, next);
    WireReader reader(writer.bytes);
    // Rebuilt in place, so each round starts from the state that the last one produced.
    ApplyDelta(reader, state);
    ASSERT_EQ(state, next);
  }
  const Bytes stray = WireWriter().Number(4).Number(3).Number(2).Word(0).bytes;
  WireReader reader(stray);
  EXPECT_THROW(ApplyDelta(reader, state), WireError);
}

}  // namespace
}  // namespace vorrak
