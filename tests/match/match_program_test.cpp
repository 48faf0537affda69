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

namespace vorrak {
namespace {

using testing::HasSubstr;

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
  RatedMatch() {
    TestMatch::CopyShortMatchAssets(assets);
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
  const ScriptedPlayer& Play(bool hangsUp = true) {
    account.Send(backend::LoginWithDevice{.deviceId = "ada", .createAccount = true});
    EXPECT_TRUE(Await([&] { return account.IsLoggedIn(); }));
    Ask(backend::GrantItem{account.PlayerId(), "noobie_items"});
    balance = Balance();

    std::vector<std::string> arguments = MatchLineup{.slots = {account.PlayerId(), "bot"}}.Arguments();
    arguments.insert(arguments.end(), {"key=1234", "--port=0", "-logfile", folder / "match.log"});
    match.emplace("vorrak-match", arguments, environment);
    EXPECT_TRUE(Await([&] { return Contains(Log(), "Game Server Port: "); })) << match->Output();
    return ScriptedPlayer::Join({.loadout = StockLoadout(account.PlayerId(), "ada"),
                                 .server = {"127.0.0.1", std::stoi(Split(Log(), "Game Server Port: ")[1])},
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
