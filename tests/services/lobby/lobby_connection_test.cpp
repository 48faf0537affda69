/*
 * Runs real lobby clients against a test lobby and checks how a link is made, dropped, refused or
 * found impossible. A test acts inside a client's own world through Do, then steps the whole group
 * of worlds until a state or an event line turns up. News hands out the lines since it was last
 * asked, so comparing it with an exact list also proves that nothing else was raised. The region
 * tests need no lobby: they build a lone handler in a world of its own and look at the region it
 * settles on.
 */
#include "core/prefs.h"
#include "lobby_server/users/users.h"
#include "services/lobby/lobby_client.h"

namespace vorrak {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class LobbyConnection : public LobbyClientFixture {};

TEST_F(LobbyConnection, ConnectsToTheRegionsLobbyAndAnnouncesThePlayer) {
  LobbyClient& ann = Add("ann");
  ann.Do([&] {
    EXPECT_EQ(ann.lobby->GetRegion(), Region::Local);
    EXPECT_TRUE(ann.lobby->Connect());
    // No frame has been stepped since Connect, so the link cannot be up yet.
    EXPECT_TRUE(ann.lobby->IsConnecting());
    // Asking again while connecting also answers true, but must not start a second attempt; the
    // single "Connecting" line counted below proves it.
    EXPECT_TRUE(ann.lobby->Connect());
  });
  ASSERT_TRUE(group.StepUntil([&] { return ann.Heard("Connected"); }));
  Settle();

  EXPECT_THAT(ann.News(), ElementsAre("Connected"));
  EXPECT_EQ(ann.lobby->StatusMessages(), "Connected!");
  EXPECT_EQ(std::ranges::count(ann.world.Lines(), std::string("Connecting 127.0.0.1 : 7100")), 1);
  ASSERT_TRUE(Server().users.GetWithID(ann.login.playerId));
  EXPECT_EQ(Server().users.GetWithID(ann.login.playerId)->name, "ann");
}

TEST_F(LobbyConnection, AQuietDisconnectionRaisesNothingUntilTheNextConnection) {
  LobbyClient& ann = Connect("ann");
  // Uses up the "Connected" line, so that the empty check further down speaks of the disconnection
  // alone.
  ann.News();
  ann.Do([&] { ann.lobby->Disconnect(true); });
  Settle();
  EXPECT_TRUE(ann.lobby->IsDisconnected());
  EXPECT_THAT(ann.News(), IsEmpty());

  const std::size_t lines = ann.world.Lines().size();
  ann.Do([&] { ann.lobby->Disconnect(false); });
  EXPECT_EQ(ann.world.Lines().size(), lines) << "a disconnection while disconnected is not even logged";

  // Being quiet holds for that one disconnection: after this new connection, a cut link is
  // announced again.
  ann.Do([&] { ann.lobby->ReconnectToLobby(); });
  ASSERT_TRUE(group.StepUntil([&] { return ann.lobby->IsConnected(); }));
  group.network.Cut(ann.world);
  ASSERT_TRUE(group.StepUntil([&] { return ann.lobby->IsDisconnected(); }));
  EXPECT_THAT(ann.News(), ElementsAre("Connected", "Disconnected"));
}

TEST_F(LobbyConnection, ASecondLoginIsRefusedWhileTheFirstAnswersAndTakesOverWhenItDoesNot) {
  LobbyClient& first = Connect("ann");
  // Connect returns once the link stands, which comes before the lobby judges the login. That is
  // why a refused client still reports "Connected" first.
  LobbyClient& second = Connect("ann");
  // Leaves the lobby time to ping the first client and to hear its answer before it decides about
  // the second.
  group.StepSeconds(5);
  EXPECT_THAT(second.News(), ElementsAre("Connected", "FailedToConnect User already connected"));
  EXPECT_TRUE(second.lobby->IsDisconnected());
  EXPECT_TRUE(first.lobby->IsConnected());
  EXPECT_EQ(Server().users.Count(), 1u);
  EXPECT_EQ(std::ranges::count(lobby.world.Lines(), std::string("Ping from user received")), 1);

  // With its link cut the first client can no longer answer a ping, so the same login now goes
  // through.
  group.network.Cut(first.world);
  LobbyClient& third = Connect("ann");
  group.StepSeconds(5);
  EXPECT_THAT(third.News(), ElementsAre("Connected"));
  EXPECT_TRUE(third.lobby->IsConnected());
}

TEST_F(LobbyConnection, ALobbyThatIsNotThereFailsWithTheLinksReason) {
  LobbyClient& ann = Add("ann");
  ann.Do([&] {
    // The region stays Local, but the other environment leads to port 7101 instead of 7100, where
    // no lobby answers.
    ann.world.Build("DeploymentEnvironment: {current: Release1}");
    ann.lobby->ChangeRegion(Region::Local);
    EXPECT_TRUE(ann.lobby->Connect());
  });
  // Asking News here uses up the lines it returns, so the checks below rely on Heard and on the
  // log.
  ASSERT_TRUE(group.StepUntil([&] { return !ann.News().empty() || ann.lobby->IsDisconnected(); }));
  Settle();
  EXPECT_TRUE(ann.Heard("FailedToConnect ConnectionFailed"));
  EXPECT_TRUE(ann.world.HasLogged("Connecting 127.0.0.1 : 7101"));
  EXPECT_TRUE(ann.world.HasLogged("Failed to connect to lobby : ConnectionFailed"));
}

// The lobby list of a deployment with lobbies in two regions only.
constexpr auto kTwoLobbies = R"(
type: LobbyServers
defaultRegion: Ireland
regions:
  Ireland: [{environment: Staging, ip: 127.0.0.1, port: 7100, timeZoneOffset: 1}]
  Seoul: [{environment: Staging, ip: 127.0.0.1, port: 7100, timeZoneOffset: 9}]
)";

// A stored name counts only if it matches a listed region exactly: "seoul" and "Nowhere" both fall
// back to the default, Ireland. The scene's own region, Seoul, is ignored until forceRegion is
// set, and then it beats even a valid stored choice.
TEST(LobbyRegion, ComesFromTheStoredChoiceUnlessTheSceneForcesOne) {
  struct Case {
    const char* stored;
    bool force;
    Region expected;
  };
  for (const auto [stored, force, expected] :
       {Case{"", false, Region::Ireland}, Case{"Ireland", false, Region::Ireland},
        Case{"seoul", false, Region::Ireland}, Case{"Nowhere", false, Region::Ireland},
        Case{"Ireland", true, Region::Seoul}}) {
    TestWorld world;
    Assets::Provide("settings/two_lobbies", kTwoLobbies);
    if (*stored) Prefs::SetString("Region", stored);
    const auto handler = world
                             .Build(fmt::format("LobbyConnectionHandler: {{lobbies: settings/two_lobbies, "
                                                "region: Seoul, forceRegion: {}}}",
                                                force))
                             .GetComponent<LobbyConnectionHandler>();
    EXPECT_EQ(handler->GetRegion(), expected) << stored << " " << force;
    // The handler stores the region it settled on, so "Nowhere" is overwritten with "Ireland", and
    // a forced Seoul replaces a stored "Ireland".
    EXPECT_EQ(Prefs::GetString("Region"), EnumName(expected));
    EXPECT_EQ(handler->TimeZoneOffset(), expected == Region::Seoul ? 9 : 1);
  }
}

// Turkey is a region the list has no entry for, and forcing it keeps the handler from falling back
// to Ireland.
TEST(LobbyRegion, WithoutALobbyForTheRegionNothingConnects) {
  TestWorld world;
  Assets::Provide("settings/two_lobbies", kTwoLobbies);
  const auto handler = world
                           .Build(
                               "LobbyConnectionHandler: {lobbies: settings/two_lobbies, region: Turkey, "
                               "forceRegion: true}")
                           .GetComponent<LobbyConnectionHandler>();
  std::vector<std::string> failures;
  handler->FailedToConnect.Add(*handler, [&](const std::string& why) { failures.push_back(why); });

  EXPECT_EQ(handler->TimeZoneOffset(), 0);
  // The failure is raised during the call itself: no frame is stepped before the list of failures
  // is checked.
  EXPECT_FALSE(handler->Connect());
  EXPECT_THAT(failures, ElementsAre("Could not connect."));
  EXPECT_TRUE(handler->IsDisconnected());
  EXPECT_THAT(world.Lines(), Contains(testing::HasSubstr("Failed to connect. No reason found")));
}

}  // namespace
}  // namespace vorrak
