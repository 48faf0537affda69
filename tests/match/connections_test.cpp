/*
 * Plays matches with a server world and a world for each player, stepped together, and checks who
 * gets a seat, who is turned away and what one player's absence or nonsense costs the others. Most
 * tests describe a match in a plan, join scripted players by name and step the group until a log
 * line, a phase or the server's exit. Calls go out from the players' worlds, and the outcome is
 * read from the server's units, its log, the backend's balances or a player's own stage. The group
 * has to be stepped in between, as a call takes effect in another world only then.
 */
#include "match/match_fixture.h"
#include "match/server/network_game_server.h"
#include "net/backend/backend_client.h"
#include "net/cluster/cluster_client.h"
#include "net/network.h"
#include "support/cluster/test_cluster.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/movement/unit_teleporter.h"

namespace vorrak {
namespace {

using Stage = ScriptedPlayer::Stage;
using testing::ElementsAre;

// Counts, on a client, the records of other players that the server sends it.
class PlayerListWatch : public NetworkComponent {
 public:
  static void Describe(Type<PlayerListWatch>& type) {
    type.Call("UpdatePlayerList", &PlayerListWatch::Take, From::Server);
  }

  // One entry for each list received, holding its number of records, so that no answer (no entry)
  // differs from an empty answer (an entry of 0).
  std::vector<std::size_t> lists;

 private:
  void Take(const std::vector<BitStream>& records) { lists.push_back(records.size()); }
};
VORRAK_TYPE(PlayerListWatch);

TEST(MatchStartUp, ABadCommandLineIsOneErrorAndAFailingExit) {
  // The first three lines lack numPlayers, give isPractice a value that is neither true nor false,
  // and lack timeZoneOffset. The next three disagree about seats: no slots at all, two players
  // where "a" is the one slot that is not a bot's, and seven slots. In the last, the lineup is
  // sound and botData is what cannot be used.
  const std::pair<const char*, const char*> cases[] = {
      {"isPractice=True PlayersSlots=a,bot timeZoneOffset=0", "numPlayers="},
      {"numPlayers=1 isPractice=maybe PlayersSlots=a,bot timeZoneOffset=0", "isPractice="},
      {"numPlayers=1 isPractice=True PlayersSlots=a,bot", "timeZoneOffset="},
      {"numPlayers=1 isPractice=True timeZoneOffset=0", "do not seat"},
      {"numPlayers=2 isPractice=True PlayersSlots=a,bot timeZoneOffset=0", "do not seat"},
      {"numPlayers=1 isPractice=True PlayersSlots=a,bot,bot,bot,bot,bot,bot timeZoneOffset=0", "do not seat"},
      {"numPlayers=1 isPractice=True PlayersSlots=a,bot timeZoneOffset=0 botData=nonsense", "cannot start"},
  };
  TestBackend backend;
  for (const auto& [line, complaint] : cases) {
    WorldGroup group;
    LoggedWorld& server = group.Add({.isServer = true, .isHeadless = true, .arguments = Split(line, " ")});
    TestMatch::RunServer(server, backend);
    EXPECT_TRUE(server.TakeError(complaint)) << line;
    EXPECT_EQ(server.ExitCode(), 1) << line;
    // The exit code alone would not show whether the server had begun to listen before it gave up.
    EXPECT_FALSE(In(server, Network::IsServer)) << line;
  }
}

TEST(MatchStartUp, BotsTakeTheGivenLoadoutsInOrderAndTheRestAreMadeUp) {
  // Two bots but one bot loadout: the bot in lane 1 takes it and is called Seven, and the one in
  // lane 3 has to do without.
  TestMatch match({.lanes = {"ada", "bot", "ben", "bot"},
                   .bots = {{.AccountID = "BOT7",
                             .SelectedHero = kHero,
                             .SelectedCards = PlayerLoadoutData::Ids{"card_meteor"},
                             .SelectedGuardians = PlayerLoadoutData::Ids{kTank},
                             .DisplayName = "Seven"}}});
  const MatchSeat ada = match.Join("ada");
  ASSERT_TRUE(match.group.StepUntil([&] { return !ada->laneStatuses.empty(); }));
  // Bots count as present from the start, so ben's lane 2 is the one still false.
  EXPECT_THAT(ada->laneStatuses, ElementsAre(true, true, false, true));

  const MatchSeat ben = match.Join("ben");
  ASSERT_TRUE(match.RunUntilBuildPhase(1));
  // The lane is the index of the slot, not the order of arrival, by which ben would have been 1.
  EXPECT_EQ(ben->OwnLane(), 2);
  EXPECT_EQ(ben->Record().TeamID(), TEAM_ID::TeamA);
  EXPECT_EQ(ben->Record().CurrentPlasmaLevel(), 1);
  EXPECT_EQ(PlayerOn(match, 1).accountName, "Seven");
  EXPECT_TRUE(PlayerOn(match, 3).IsBot());
}

// The player's game is told why before the link closes, so that it can say so.
TEST(MatchStartUp, APlayerWhoseInventoryCannotBeReadIsTurnedAwayWithTheReason) {
  TestMatch match;
  match.backend.Fail("get-user-inventory", TestBackend::Fault::ServerError);
  const MatchSeat ada = match.Join("ada");
  ASSERT_TRUE(match.group.StepUntil([&] { return ada->isCutOff; }));
  EXPECT_EQ(ada->refusal, LoadoutRefusal::InventoryUnread);
  EXPECT_EQ(ada->stage, Stage::Connecting);
  std::ignore = match.server.TakeError("get-user-inventory");
}

TEST(MatchStartUp, ServesTheClusterAndOutlastsAShortLossOfItsNode) {
  TestBackend backend;
  WorldGroup group;
  TestCluster cluster(group, [&](LoggedWorld& world) {
    TestMatch::RunServer(world, backend);
    // Raised because no player comes in this test: the server has to live through the 310 seconds
    // below without giving up for want of players.
    In(world, [] { Assets::Load<MatchServerConfig>("settings/match_server")->matchStartTimeout = 1000; });
  });
  LoggedWorld& lobby = group.Add();
  TestCluster::Admit(lobby);
  const World::Scope scope(lobby);
  ClusterClient client;
  client.Connect("127.0.0.1", TestCluster::kPort, {}, {});
  ASSERT_TRUE(group.StepUntil([&] { return client.IsConnected(); }));
  const std::string line = Join(MatchLineup{.slots = {"a", "bot"}}.Arguments(), " ");
  const auto start = client.StartInstance("staging", line);
  ASSERT_TRUE(group.StepUntil([&] { return start->IsSuccessful(); }));
  LoggedWorld& server = *cluster.Instances().at(0);
  EXPECT_EQ(In(server, Network::ListenPort), start->instance->port);

  // Half-second frames bring the 310 seconds down to 620 steps.
  group.frameSeconds = 0.5;
  group.network.Cut(server);
  // Longer than the 300 seconds that the server announces when the link is lost, so a server that
  // had not found its way back would have quit by now.
  group.StepSeconds(310);
  EXPECT_TRUE(server.HasLogged("Match shutdown in 300 seconds if no reconnection happens"));
  EXPECT_FALSE(server.HasQuit());

  cluster.service->BeginShutdown();
  // The order goes out from the cluster service, so its arrival also shows that the link is up
  // again.
  EXPECT_TRUE(group.StepUntil([&] { return server.HasLogged("Received stop signal"); }));
}

TEST(Registration, TakesOnlyTheAccountOfTheTokenAndOnlyOnce) {
  TestMatch match({.lanes = {"ada", "bot", "ben", "bot"}});
  // Ben's own loadout under the name that marks a bot's slot, so that nothing but the account is
  // wrong with it.
  PlayerLoadoutData asBot = match.LoadoutOf("ben");
  asBot.AccountID = "bot";
  // Ben claims another's slot and a bot's; Eve, who has none, claims her own.
  const std::pair<const char*, PlayerLoadoutData> claims[] = {
      {"ben", match.LoadoutOf("ada")}, {"ben", asBot}, {"eve", match.LoadoutOf("eve")}};
  for (const auto& [name, claim] : claims) {
    const MatchSeat claimant = match.Join(name, Strategy::Silent, claim);
    ASSERT_TRUE(match.group.StepUntil([&] { return claimant->isCutOff; })) << claim.AccountID;
    EXPECT_EQ(claimant->stage, Stage::Connecting);
    match.group.Remove(claimant.world);
  }

  const MatchSeat ada = match.Join("ada", Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilLogged("Player Entered Match"));
  // Ada repeats her registration on the connection that already holds her seat, and then a twin
  // tries the same account on a second connection. The twin is cut off, while ada's entry must
  // stay as it was.
  Send(match, ada, "RegisterWithMatchServer", match.LoadoutOf("ada"));
  const MatchSeat twin = match.Join("ada", Strategy::Silent);
  ASSERT_TRUE(match.group.StepUntil([&] { return twin->isCutOff; }));

  match.Join("ben", Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilBuildPhase(1)) << "refused connections neither block nor end the match";
  EXPECT_EQ(CountLogged(match.server, "Player Entered Match"), 2);
  // A repeated registration that was heeded could hand out gold again, which would put ada's total
  // above ben's.
  EXPECT_EQ(PlayerOn(match, 0).TotalGoldAcquired(), PlayerOn(match, 2).TotalGoldAcquired());
}

TEST(Registration, GivesUpWhenSomeoneNeverComes) {
  TestMatch match({.lanes = {"ada", "ben"}});
  match.Join("ada");
  const float timeout = match.OnServer<NetworkGameServer>().Config().matchStartTimeout;
  // The two runs bracket the deadline: with a timeout of 60, the server must still be up after 59
  // seconds and be gone by 61.
  EXPECT_FALSE(match.RunUntilServerQuits(timeout - 1));
  EXPECT_TRUE(match.RunUntilServerQuits(2));
}

TEST(Registration, APlayerMayAskOnlyForItsOwnListOfOthers) {
  TestMatch match({.lanes = {"ada", "ben"}});
  const std::vector<MatchSeat> seats = match.JoinAll(Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilBuildPhase(1));
  // The watch sits on the object of ada's own view, where the server's answer arrives. It has to
  // be there before the first request, or an answer could go unnoticed.
  PlayerListWatch& watch = In(seats[0].world, [&]() -> PlayerListWatch& {
    return seats[0]->View().Host().AddComponent<PlayerListWatch>();
  });

  // These requests come over ada's connection but name accounts that are not hers, so the server
  // has to judge by the sender and not by the text.
  for (const std::string& account : {match.AccountOf("ben"), std::string("nobody"), std::string()})
    Send(match, seats[0], "RequestPlayerInfo", account);
  EXPECT_TRUE(watch.lists.empty()) << "asked in another's name";
  Send(match, seats[0], "RequestPlayerInfo", match.AccountOf("ada"));
  // One answer with one record, ben's: of the two players, the asker is left out.
  EXPECT_THAT(watch.lists, ElementsAre(1u));
}

// A connection of its own, from a world that has logged in under that name.
LoggedWorld& ConnectAs(TestMatch& match, const std::string& name) {
  // Gets as far as a connection and stops there: no loadout is sent, so no one is registered.
  // LogIn has to come first, as Connect hands over the tokens of that login. The ten frames give
  // the server time to keep the peer or to drop it.
  LoggedWorld& world = match.group.Add();
  match.backend.LogIn(world, name);
  In(world, [&] {
    const Endpoint server = match.Address();
    EXPECT_EQ(Network::Connect(server.address, server.port, BackendClient::Tokens(Audience::Match)),
              ConnectionError::NoError);
  });
  match.group.StepFrames(10);
  return world;
}

TEST(Registration, AConnectionThatHasNotRegisteredActsForNoLaneAndHoldsNoSeat) {
  TestMatch match({.lanes = {"ada", "ben"}});
  LoggedWorld& idle = ConnectAs(match, "ben");
  ASSERT_EQ(In(match.server, Network::Peers).size(), 1u);
  // Someone with no slot here is shown out at once, so that the last seat stays free.
  ConnectAs(match, "eve");
  EXPECT_TRUE(match.server.HasLogged("whose account has no slot in this match"));
  const MatchSeat ada = match.Join("ada", Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilLogged("Player Entered Match"));

  const ViewId logic = In(ada.world, [&] { return ada->View().Id(); });
  const Vec3 spot = In(ada.world, [&] { return ada->InOwnLane(kBuildSpot); });
  const int gold = PlayerOn(match, 0).CurrentGoldAcquired();
  In(idle, [&] {
    // A view made by hand under the id of ada's view, so that the calls reach the server as if
    // meant for her lane. The connection they come from is all that tells them from her own.
    NetworkView& view = GameObject::Create("Logic").AddComponent<NetworkView>();
    view.SetId(logic);
    view.Call("InstantiateGuardianCallback", To::Server, std::string(kTank), spot, Quat(1, 0, 0, 0), false);
    view.Call("UpgradePlasmaProductionCallback", To::Server);
  });
  match.group.StepFrames(6);
  EXPECT_TRUE(UnitsNamed(match, 0, kTank).empty());
  EXPECT_EQ(PlayerOn(match, 0).CurrentGoldAcquired(), gold);
  EXPECT_EQ(PlayerOn(match, 0).CurrentPlasmaLevel(), 1);
  EXPECT_EQ(PlayerOn(match, 0).playerAccountID, match.AccountOf("ada"));

  match.group.Remove(idle);
  match.Join("ben", Strategy::BuildsNothing);
  EXPECT_TRUE(match.RunUntilBuildPhase(1)) << "neither the idle connection nor its leaving ends the match";
}

// The parameter is the line in the server's log at which ben leaves.
class Leaver : public testing::TestWithParam<const char*> {};

TEST_P(Leaver, CostsTheOtherPlayerNothing) {
  TestMatch match({.lanes = {"ada", "ben"}, .waves = LoneGrubs(1)});
  // For the two lines without "Phase", ben is Silent and does not get past loading, so he leaves a
  // match that is still starting. For the other two he has to play along until the phase comes.
  const bool leavesEarly = !Contains(GetParam(), "Phase");
  const MatchSeat ben = match.Join("ben", leavesEarly ? Strategy::Silent : Strategy::Sensible);
  ASSERT_TRUE(match.RunUntilLogged("Player Entered Match"));
  const MatchSeat ada = match.Join("ada");
  ASSERT_TRUE(match.RunUntilLogged(GetParam()));
  match.group.Remove(ben.world);

  ASSERT_TRUE(match.RunUntilCombat(30));
  EXPECT_TRUE(match.server.HasLogged("Registering cards for other players"));
  const MatchSeat again = match.Join("ben");
  ASSERT_TRUE(match.RunUntilServerQuits(120));
  EXPECT_EQ(again->stage, Stage::Connecting) << "a running match takes no one back";
  EXPECT_GT(ada->OwnResult().value().currencyAward, 0);
  EXPECT_EQ(match.backend.Balance(match.AccountOf("ada"), "VP") - match.startingBalance,
            ada->OwnResult()->currencyAward);
  EXPECT_GT(match.backend.Balance(match.AccountOf("ben"), "VP"), match.startingBalance);
}

// GoogleTest allows no spaces in these names, so they are taken out: "Match Start" becomes
// MatchStart.
INSTANTIATE_TEST_SUITE_P(AtAnyStage, Leaver,
                         testing::Values("Player Entered Match", "Match Start", "Match Entering Build Phase",
                                         "Match Entering Combat Phase"),
                         [](const auto& stage) { return Replace(stage.param, " ", ""); });

TEST(Leavers, TakeTheirHeroOutOfAnEnemyLane) {
  TestMatch match({.lanes = {"ada", "ben"}, .waves = LoneGrubs(2)});
  const std::vector<MatchSeat> seats = match.JoinAll(Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilCombat());
  In(seats[1].world, [&] {
    seats[1]->Hero()->Unit().Teleporter().GoToLaneAndPoint(0,
                                                           seats[0]->Hero()->Position() + kForward * 30.0f);
  });
  ASSERT_TRUE(match.group.StepUntil([&] { return UnitsNamed(match, 0, kHero).size() == 2; }));
  match.group.Remove(seats[1].world);
  match.group.StepSeconds(0.5);
  ASSERT_EQ(UnitsNamed(match, 1, kHero).size(), 1u);
  // The count alone would also pass for a hero that is merely listed in lane 1 again. Its place
  // has to be on that side of the map too.
  EXPECT_GT(UnitsNamed(match, 1, kHero)[0]->Position().z, 0);
}

TEST(HostileClient, IsDroppedWhenItNeverLoads) {
  TestMatch match({.lanes = {"ada", "eve"}, .waves = LoneGrubs(1)});
  const MatchSeat ada = match.Join("ada");
  const MatchSeat eve = match.Join("eve", Strategy::Silent);
  ASSERT_TRUE(match.RunUntilServerQuits(240));
  // Eve is registered but still loading when the match is over, so the match has run to its end
  // without her and counts as ada's win.
  EXPECT_EQ(eve->stage, Stage::Loading);
  EXPECT_TRUE(ada->OwnResult().value().matchWon);
}

// Sends every call that a client may send, with senseless arguments, to every view, all match long.
TEST(HostileClient, NeitherCrashesNorHangsTheMatch) {
  TestMatch match({.lanes = {"ada", "eve"}, .waves = LoneGrubs(2)});
  const MatchSeat ada = match.Join("ada");
  const MatchSeat eve = match.Join("eve", Strategy::BuildsNothing);
  // The fixed seed makes the same choices in the same order on each run, so that a failure can be
  // repeated.
  Random random(3);
  // Picks one of the choices. They must share one type for T to be deduced, which is why LaneId
  // and ViewId are spelled out in the lists.
  const auto any = [&]<class T>(std::initializer_list<T> choices) {
    return choices.begin()[random.Next(static_cast<int>(choices.size()))];
  };

  const auto misbehave = [&] {
    // Collected anew for each batch, since units come and go between frames and a kept pointer
    // could outlive its view.
    const auto views = FindComponents<NetworkView>();
    const auto anyView = [&]() -> NetworkView& {
      return *views[random.Next(static_cast<int>(views.size()))];
    };
    const ViewId id = any({anyView().Id(), ViewId{}, ViewId{-7}, ViewId{999999}});
    const LaneId lane = any({LaneId{0}, LaneId{1}, LaneId{5}, LaneId{-1}, LaneId{127}});
    // Not a number, infinite, far away, the origin and a real place. The last two pass a check for
    // finite values, so that whatever is checked after it gets tried as well.
    const Vec3 point = any({Vec3(NAN), Vec3(kInfinity), Vec3(1e30f), Vec3(), anyView().Position()});
    const int number = any({0, -1, 1, INT_MAX, INT_MIN});
    const std::string text = any({"", "x", kHero, kGrub, "card_meteor_00", "rail_shot", "pulse_rifle"});

    NetworkView& logic = eve->View();
    // A rotation of all zeros has length 0, so normalizing it would divide by zero.
    logic.Call("InstantiateGuardianCallback", To::Server, text, point, Quat(0, 0, 0, 0), true);
    logic.Call(any({"RegisterMatchUnitSoldCallback", "RegisterMatchUnitUpgradedCallback",
                    "NetworkDestroyGameObjectCallback"}),
               To::Server, id);
    logic.Call(any({"FinishedLoadingScene", "UpgradePlasmaProductionCallback", "PauseUnitsServer"}),
               To::Server);
    logic.Call("SetUnitSendRateForLane", To::Server, lane, number);
    logic.Call("RequestPlayerInfo", To::Server, text);
    logic.Call("ExecuteCard", To::Server, text, number, lane, point, any({LaneId{0}, LaneId{1}}));
    // The unit calls go to a random view, which may not be eve's to command, and to her own hero
    // while she has one, where the arguments are what is wrong.
    for (NetworkView* view : {&anyView(), eve->Hero() ? &eve->Hero()->View() : &anyView()}) {
      view->Call(any({"AutoAttackTarget", "HandleEngageTarget"}), To::Server, id);
      view->Call("ReceivePlayerMovementInput", To::Server, point);
      view->Call("HandleExecuteSkillWithPoint", To::Server, text, point);
      view->Call("HandleExecuteSkillWithTarget", To::Server, text, id);
      view->Call("TeleportRequestFromClient", To::Server, lane, point);
      view->Call(any({"ReceivedUpgradeRequestFromClient", "SetPlayerSendRateServer"}), To::Server, number);
      view->Call(any({"FixDesyncClient", "ForceDataTransfer", "TransitionProxyToCombatIdle"}), To::Server);
    }
  };
  ASSERT_TRUE(match.group.StepUntil(
      [&] {
        // The sending is part of the condition, so a new batch goes out each time StepUntil asks
        // whether the server has quit. It begins once eve is registered and stops when she has
        // finished.
        if (eve->stage >= Stage::Registered && eve->stage != Stage::Finished) In(eve.world, misbehave);
        return match.server.HasQuit();
      },
      300));
  EXPECT_GT(ada->OwnResult().value().currencyAward, 0);
  EXPECT_EQ(ada->OwnResult()->lanesLost, 0);
}

}  // namespace
}  // namespace vorrak
