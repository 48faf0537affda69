// vorrak-match as a process, over UDP, with vorrak-backend behind it.
#include <csignal>
#include <thread>

#include "engine/files.h"
#include "match/match_fixture.h"
#include "match/server/connection_tracker.h"
#include "net/backend/backend_client.h"
#include "net/backend/backend_server_client.h"
#include "net/cluster/instance_client.h"
#include "net/link/channel.h"
#include "support/common/server_processes.h"
#include "tools/scripted_player/handshake_flood.h"
#include "units/match_context.h"

namespace vorrak {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(MatchProgram, ExplainsItselfAndFailsInOneLine) {
  const std::string line = "numPlayers=1 isPractice=True PlayersSlots=a,bot timeZoneOffset=0 --port=0";
  // Nothing listens on port 1: neither a backend to download the content from nor a cluster node.
  const std::string orphan = "1,127.0.0.1,0,1," + std::string(32, 'n');
  const std::string twoBots = PlayerLoadoutData::EncodeAll({{.AccountID = "BOT7"}, {.AccountID = "BOT7"}});
  const std::tuple<std::string, int, const char*, std::string> cases[] = {
      {"--help", 0, "PlayersSlots=", ""},
      {"--fast", 1, "unknown argument", ""},
      {"key=1", 1, "numPlayers= needs a whole number", ""},
      {line, 1, "VORRAK_TOKEN_KEY is not set", ""},
      {"--local --port=0", 1, "attempts remaining: 0", ""},
      {line, 1, "the cluster node cannot be reached", orphan},
      {"numPlayers=2 isPractice=True PlayersSlots=a,a timeZoneOffset=0", 1, "\"a\" is seated twice", ""},
      {"numPlayers=0 isPractice=True PlayersSlots=bot,bot timeZoneOffset=0 botData=" + twoBots, 1,
       "\"BOT7\" is seated twice", ""},
      {"numPlayers=1 isPractice=True PlayersSlots=BOT7,bot timeZoneOffset=0 botData=" +
           twoBots.substr(0, twoBots.size() / 2),
       1, "\"BOT7\" is seated twice", ""},
  };
  for (const auto& [arguments, exitCode, text, instance] : cases) {
    std::map<std::string, std::string> environment{{"VORRAK_BACKEND_URL", "http://127.0.0.1:1"}};
    if (!instance.empty()) environment[InstanceAssignment::kVariable] = instance;
    ChildProcess match("vorrak-match", Split(arguments, " "), environment);
    EXPECT_EQ(match.AwaitExit(), exitCode) << arguments;
    EXPECT_THAT(match.Output(), HasSubstr(text));
  }
}

// A backend and a rated match of one player and a bot, as processes, with assets that make the match short.
class RatedMatch {
 public:
  // Waves of one attacker each, and the scene keys laid over the server's.
  explicit RatedMatch(int waves = 1, const std::string& sceneOverrides = "") {
    TestMatch::CopyShortMatchAssets(assets);
    WriteFileAtomically(assets / "backend/documents/shared/formation_causeway.json",
                        TestMatch::FormationDocument({.waves = LoneGrubs(waves)}));
    const auto scene = assets / "scenes/Match_Server.yaml";
    WriteFileAtomically(scene, *ReadWholeFile(scene) + sceneOverrides);
    StartBackend("0");
    environment["VORRAK_BACKEND_URL"] = backend->AwaitLine("Backend listening on ");
    ServiceAccess::Current().backendUrl = environment["VORRAK_BACKEND_URL"];
    ServiceAccess::Current().serverKey = environment["VORRAK_SERVER_KEY"];
  }

  // A new backend on the same database, at the same address.
  void StartBackend(const std::string& port) {
    environment["VORRAK_BACKEND_PORT"] = port;
    backend.emplace("vorrak-backend", std::vector<std::string>{}, environment);
  }

  [[nodiscard]] bool Await(const std::function<bool()>& done) {
    return StepInRealTime([&](double elapsed) { client.Step(elapsed); }, done, 300);
  }

  template <class Operation>
  typename Operation::Answer Ask(const Operation& operation) {
    std::optional<typename Operation::Answer> answer;
    BackendServerClient::Current().Send(operation, {client, [&](const auto& given) { answer = given; }});
    EXPECT_TRUE(Await([&] { return answer.has_value(); }));
    return answer.value();
  }

  int Balance() { return Ask(backend::GetUserInventory{account.PlayerId()}).currencies.at("VP"); }

  // Logs in, starts the match server and joins it.
  const ScriptedPlayer& Play(bool hangsUp = true, std::optional<PlayerLoadoutData> loadout = {}) {
    return Join(StartServer(), hangsUp, std::move(loadout));
  }

  // Logs in and starts the match server, which listens on the port returned.
  int StartServer() {
    account.Send(backend::LoginWithDevice{.deviceId = "ada", .createAccount = true});
    EXPECT_TRUE(Await([&] { return account.IsLoggedIn(); }));
    Ask(backend::GrantItem{account.PlayerId(), "noobie_items"});
    balance = Balance();

    std::vector<std::string> arguments = MatchLineup{.slots = {account.PlayerId(), "bot"}}.Arguments();
    arguments.insert(arguments.end(), {"key=1234", "--port=0", "-logfile", folder / "match.log"});
    match.emplace("vorrak-match", arguments, environment);
    EXPECT_TRUE(Await([&] { return Contains(Log(), "Game Server Port: "); })) << match->Output();
    return std::stoi(Split(Log(), "Game Server Port: ").at(1));
  }

  const ScriptedPlayer& Join(int port, bool hangsUp = true, std::optional<PlayerLoadoutData> loadout = {},
                             Strategy strategy = Strategy::Sensible) {
    return ScriptedPlayer::Join({.loadout = loadout.value_or(StockLoadout(account.PlayerId(), "ada")),
                                 .strategy = strategy,
                                 .server = {"127.0.0.1", port},
                                 .token = BackendClient::Tokens(Audience::Match),
                                 .hangsUp = hangsUp});
  }

  std::string Log() const { return ReadWholeFile(folder / "match.log").value_or(""); }

  const TempFolder folder;
  const std::filesystem::path assets = folder / "assets";
  std::map<std::string, std::string> environment = [this] {
    std::map<std::string, std::string> settings = BackendSettings(folder);
    settings["VORRAK_ASSETS"] = assets;
    return settings;
  }();
  std::optional<ChildProcess> backend;
  TestWorld client{{.omitsClientData = true}};
  BackendClient& account = BackendClient::Current();
  std::optional<ChildProcess> match;
  // The standard currency before the match.
  int balance = 0;
};

TEST(MatchProgram, PlaysARatedMatchAndPaysItsReward) {
  RatedMatch rig;
  const ScriptedPlayer& ada = rig.Play();
  ASSERT_TRUE(rig.Await([&] { return ada.isCutOff; })) << rig.Log();
  EXPECT_EQ(rig.match->AwaitExit(), 0);

  EXPECT_GT(ada.Record().unitsDefeated, 0);
  EXPECT_GT(ada.OwnResult().value().currencyAward, 0);
  EXPECT_EQ(rig.Balance() - rig.balance, ada.OwnResult()->currencyAward);
  EXPECT_THAT(rig.Log(), HasSubstr("Match Entering Combat Phase"));
}

// The account owns the starter hero, its three guardians and seven cards, and no portrait but everyone's.
TEST(MatchProgram, PlaysOnlyWhatTheAccountOwnsWhateverItsGameSends) {
  RatedMatch rig;
  const std::vector<std::string> unowned = {
      "guardian_ember_regent", "guardian_reaver_1", "guardian_menhir_1",
      "card_arc_storm",        "card_aegis",        "card_gravity_well",
      "card_regrowth",         "card_wither",       "ember_regent_skin_frostfire"};
  rig.account.Send(backend::LoginWithDevice{.deviceId = "ada", .createAccount = true});
  ASSERT_TRUE(rig.Await([&] { return rig.account.IsLoggedIn(); }));
  const PlayerLoadoutData forged{
      .AccountID = rig.account.PlayerId(),
      .SelectedHero = "guardian_ember_regent",
      .Level = 1,
      .SelectedCards = PlayerLoadoutData::Ids{"card_arc_storm", "card_meteor", "card_aegis", "card_wildfire",
                                              "card_gravity_well", "card_regrowth", "card_wither"},
      .SelectedGuardians =
          PlayerLoadoutData::Ids{"guardian_reaver_1", "guardian_bulwark_1", "guardian_menhir_1"},
      .SelectedSkins = PlayerLoadoutData::Ids{"ember_regent_skin_frostfire"},
      .DisplayName = "ada",
      .PortraitID = "face_portrait_05"};
  const ScriptedPlayer& ada = rig.Play(true, forged);
  ASSERT_TRUE(rig.Await([&] { return ada.isCutOff; })) << rig.Log();
  EXPECT_EQ(rig.match->AwaitExit(), 0);

  // Told what it lacks, and what it plays in its place.
  ASSERT_EQ(ada.serverNotes.size(), 1u);
  for (const char* change :
       {"hero guardian_ember_regent replaced by guardian_delta_watch",
        "guardian_reaver_1 replaced by guardian_duelist_1",
        "guardian_menhir_1 replaced by guardian_longshot_1", "card_arc_storm replaced by card_mending_rain",
        "skin ember_regent_skin_frostfire left out",
        "portrait face_portrait_05 replaced by face_portrait_01"})
    EXPECT_THAT(ada.serverNotes.front(), HasSubstr(change));
  // And by ids, for its game to name them in the player's language.
  using Swap = std::pair<std::string, std::string>;
  EXPECT_THAT(ada.mendedLoadout, testing::IsSupersetOf({Swap{"guardian_ember_regent", "guardian_delta_watch"},
                                                        Swap{"guardian_reaver_1", "guardian_duelist_1"},
                                                        Swap{"card_arc_storm", "card_mending_rain"},
                                                        Swap{"ember_regent_skin_frostfire", ""},
                                                        Swap{"face_portrait_05", "face_portrait_01"}}));
  EXPECT_EQ(ada.mendedLoadout.size(), Split(ada.serverNotes.front(), "; ").size());
  // Nothing unowned was registered, built, dressed or counted for it.
  const std::string log = rig.Log();
  std::string own = Split(Split(log, "Registering ada cards : \n").at(1), "\n\n").at(0);
  for (const std::string& line : Split(log, "\n")) {
    if (Contains(line, "playerAccountName=ada") && Contains(line, "placedUnit=")) own += line + "\n";
  }
  for (const std::string& block : Split(ada.guardianUsage, "?")) {
    if (block.starts_with(rig.account.PlayerId() + "-")) own += block;
  }
  EXPECT_THAT(own, HasSubstr("card_meteor"));
  EXPECT_THAT(own, HasSubstr("placedUnit=guardian_bulwark_1"));
  EXPECT_THAT(own, HasSubstr("guardian_duelist_1=0"));
  for (const std::string& id : unowned) EXPECT_THAT(own, Not(HasSubstr(id))) << id;
}

// A game that sends builds, upgrades and sales in the middle of a fight, where the grid is put away, gets
// nothing for them; the same requests in the next build phase are served.
TEST(MatchProgram, BuildsUpgradesAndSellsForAPersonOnlyInTheBuildPhase) {
  RatedMatch rig(3, "Logic/ServerGameLogic: {buildPhaseMaxTime: 4, startingPlayerGold: 1000}\n");
  const ScriptedPlayer& ada = rig.Join(rig.StartServer(), true, {}, Strategy::BuildsNothing);
  const auto tanks = [&](std::string_view id) {
    Lane::Units units = LaneUtility::Get(ada.OwnLane())->GetUnits();
    std::erase_if(units, [&](const auto& unit) { return unit->assetID != id; });
    return units;
  };
  const auto isPhase = [](MatchPhase phase) { return MatchContext::Current().phase == phase; };
  const auto ownLines = [&](std::string_view log) {
    std::vector<std::string> lines;
    for (const std::string& line : Split(std::string(log), "\n")) {
      if (Contains(line, "guardian_bulwark") && Contains(line, "playerAccountName=ada"))
        lines.push_back(line);
    }
    return lines;
  };
  const Vec3 spots[] = {kBuildSpot, kBuildSpot + Vec3(-4, 0, 0), kBuildSpot + Vec3(-8, 0, 0)};
  const auto cheat = [&](const Lane::Units& standing) {
    ada.Requests().RegisterMatchUnitSold(*standing.at(1));
    ada.Requests().RegisterMatchUnitUpgraded(*standing.at(0));
    ada.Requests().InstantiateGuardian(kTank, ada.InOwnLane(spots[2]), Quat(), false);
  };

  ASSERT_TRUE(rig.Await([&] {
    return ada.stage == ScriptedPlayer::Stage::Playing && isPhase(MatchPhase::Build);
  })) << rig.Log();
  for (const Vec3& spot : {spots[0], spots[1]})
    ada.Requests().InstantiateGuardian(kTank, ada.InOwnLane(spot), Quat(), false);
  ASSERT_TRUE(rig.Await([&] { return tanks(kTank).size() == 2; })) << rig.Log();
  const Lane::Units built = tanks(kTank);

  // The server's own fight, after the charge.
  constexpr auto kFight = "Match Entering Combat Phase";
  ASSERT_TRUE(rig.Await([&] { return Contains(rig.Log(), kFight); })) << rig.Log();
  cheat(built);
  constexpr auto kBuild = "Match Entering Build Phase";
  ASSERT_TRUE(rig.Await([&] {
    const std::vector<std::string> parts = Split(rig.Log(), kFight);
    return isPhase(MatchPhase::Build) && parts.size() > 1 && Contains(parts[1], kBuild);
  })) << rig.Log();
  const std::string fight = Split(Split(rig.Log(), kFight).at(1), kBuild).at(0);
  EXPECT_THAT(ownLines(fight), testing::IsEmpty()) << fight;
  EXPECT_EQ(tanks(kTank), built);
  EXPECT_TRUE(tanks("guardian_bulwark_2").empty());

  // Sent as the build phase's deadline passes, as the game sends a Place pressed at its last second: the
  // server's build phase lasts through the charge that follows.
  ASSERT_TRUE(rig.Await([&] { return isPhase(MatchPhase::Combat); })) << rig.Log();
  cheat(built);
  ASSERT_TRUE(rig.Await([&] { return ownLines(rig.Log()).size() == 5; })) << rig.Log();
  const std::vector<std::string> served = ownLines(rig.Log());
  const std::vector<std::string> fights = Split(rig.Log(), kFight);
  ASSERT_GE(fights.size(), 2u);
  EXPECT_EQ(ownLines(fights[1]).size(), 3u) << "all three served before the next fight";
  EXPECT_THAT(served[2], HasSubstr("soldUnitName=guardian_bulwark_1"));
  EXPECT_THAT(served[3], HasSubstr("upgradedUnitName=guardian_bulwark_2"));
  EXPECT_THAT(served[4], HasSubstr("placedUnit=guardian_bulwark_1"));
}

// Far more requests than the server has room for, each held open for as long as the server lets it.
TEST(MatchProgram, LetsItsPlayerInThroughAFloodOfUnfinishedHandshakes) {
  RatedMatch rig;
  const int port = rig.StartServer();
  const HandshakeFlood flood({.server = {"127.0.0.1", port}, .addresses = 8, .perSecond = 300});
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const ScriptedPlayer& ada = rig.Join(port);
  EXPECT_TRUE(StepInRealTime([&](double elapsed) { rig.client.Step(elapsed); },
                             [&] { return ada.stage >= ScriptedPlayer::Stage::Registered; }, 15))
      << rig.Log();
  EXPECT_GT(flood.Sent(), 300 * 2);
}

TEST(MatchProgram, QuitsSoonAfterItsLastPlayerHasTheResultsThoughItsHangUpIsLost) {
  RatedMatch rig;
  const ScriptedPlayer& ada = rig.Play(false);
  ASSERT_TRUE(rig.Await([&] { return ada.stage == ScriptedPlayer::Stage::Finished; })) << rig.Log();
  // Stepped no more, the game falls silent with its link open, as if its last words had been lost.
  const double patience = MatchServerConnectionTracker::kSecondsToHangUp + 5;
  ASSERT_LT(patience, kMatchLink.silenceSeconds);
  EXPECT_TRUE(PollUntil([&] { return Contains(rig.Log(), "Every player has had its results"); }, patience))
      << rig.Log();
  EXPECT_EQ(rig.match->AwaitExit(), 0);
}

TEST(MatchProgram, PaysTheRewardOnceWhenTheBackendIsKilledAsTheMatchEnds) {
  RatedMatch rig;
  const std::string port = Split(rig.environment["VORRAK_BACKEND_URL"], ":").back();
  const ScriptedPlayer& ada = rig.Play();
  ASSERT_TRUE(rig.Await([&] { return Contains(rig.Log(), "Match Entering Combat Phase"); })) << rig.Log();
  rig.backend->Signal(SIGKILL);
  EXPECT_EQ(rig.backend->AwaitExit(), 128 + SIGKILL);

  // The match ends with its writes unanswered, and goes on trying them until a new backend listens.
  ASSERT_TRUE(rig.Await([&] { return Contains(rig.Log(), "Processing Match End logic"); })) << rig.Log();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  rig.StartBackend(port);
  rig.backend->AwaitLine("Backend listening on ");

  ASSERT_TRUE(rig.Await([&] { return ada.isCutOff; })) << rig.Log();
  EXPECT_EQ(rig.match->AwaitExit(), 0);
  EXPECT_GT(ada.OwnResult().value().currencyAward, 0);
  EXPECT_EQ(rig.Balance() - rig.balance, ada.OwnResult()->currencyAward);
}

}  // namespace
}  // namespace vorrak
