// vorrak-match as a process, over UDP, with vorrak-backend behind it.
#include "engine/files.h"
#include "match/match_fixture.h"
#include "net/backend/backend_client.h"
#include "net/backend/backend_server_client.h"
#include "tools/process/child_process.h"

namespace vorrak {
namespace {

using testing::HasSubstr;

TEST(MatchProgram, ExplainsItselfAndFailsInOneLine) {
  const std::string line = "numPlayers=1 isPractice=True PlayersSlots=a,bot timeZoneOffset=0 --port=0";
  const std::tuple<std::string, int, const char*> cases[] = {
      {"--help", 0, "PlayersSlots="},
      {"--fast", 1, "unknown argument"},
      {"key=1", 1, "numPlayers= needs a whole number"},
      {line, 1, "VORRAK_TOKEN_KEY is not set"},
      {"--local --port=0", 1, "attempts remaining: 0"},
  };
  for (const auto& [arguments, exitCode, text] : cases) {
    // Nothing listens on that port, so the content cannot be downloaded.
    ChildProcess match("vorrak-match", Split(arguments, " "), {{"VORRAK_BACKEND_URL", "http://127.0.0.1:1"}});
    EXPECT_EQ(match.AwaitExit(), exitCode) << arguments;
    EXPECT_THAT(match.Output(), HasSubstr(text));
  }
}

TEST(MatchProgram, PlaysARatedMatchAndPaysItsReward) {
  const TempFolder folder;
  const auto assets = folder / "assets";
  std::filesystem::copy(DefaultAssetFolder(), assets, std::filesystem::copy_options::recursive);
  WriteFileAtomically(assets / "backend/documents/shared/formation_causeway.json",
                      TestMatch::FormationDocument({.waves = {{{"void_skitter"}}}}));
  const auto scene = assets / "scenes/Match_Server.yaml";
  WriteFileAtomically(scene, *ReadWholeFile(scene) + "Logic/MatchStarter: {matchStartBuildPhaseTime: 0}\n");

  std::map<std::string, std::string> environment{{"VORRAK_ASSETS", assets},
                                                 {"VORRAK_SERVER_KEY", std::string(32, 's')},
                                                 {"VORRAK_TOKEN_KEY", std::string(32, 't')},
                                                 {"VORRAK_BACKEND_PORT", "0"},
                                                 {"VORRAK_DATABASE", "sqlite:" + (folder / "db").string()}};
  const ChildProcess backend("vorrak-backend", {}, environment);
  environment["VORRAK_BACKEND_URL"] = backend.AwaitLine("Backend listening on ");

  TestWorld client({.omitsClientData = true});
  ServiceAccess::Current().backendUrl = environment["VORRAK_BACKEND_URL"];
  ServiceAccess::Current().serverKey = environment["VORRAK_SERVER_KEY"];
  const auto await = [&](const std::function<bool()>& done) {
    auto last = std::chrono::steady_clock::now();
    return PollUntil(
        [&] {
          const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - last;
          if (elapsed.count() < LoggedWorld::kFrame) return false;
          last = std::chrono::steady_clock::now();
          client.Step(elapsed.count());
          return done();
        },
        300);
  };
  const auto ask = [&]<class Operation>(const Operation& operation) {
    std::optional<typename Operation::Answer> answer;
    BackendServerClient::Current().Send(operation, {client, [&](const auto& given) { answer = given; }});
    EXPECT_TRUE(await([&] { return answer.has_value(); }));
    return answer.value();
  };

  BackendClient& account = BackendClient::Current();
  account.Send(backend::LoginWithDevice{.deviceId = "ada", .createAccount = true});
  ASSERT_TRUE(await([&] { return account.IsLoggedIn(); }));
  ask(backend::GrantItem{account.PlayerId(), "noobie_items"});
  const int balance = ask(backend::GetUserInventory{account.PlayerId()}).currencies.at("VP");

  std::vector<std::string> arguments = MatchLineup{.slots = {account.PlayerId(), "bot"}}.Arguments();
  arguments.insert(arguments.end(), {"key=1234", "--port=0", "-logfile", folder / "match.log"});
  ChildProcess match("vorrak-match", arguments, environment);
  const auto log = [&] { return ReadWholeFile(folder / "match.log").value_or(""); };
  ASSERT_TRUE(await([&] { return Contains(log(), "Game Server Port: "); })) << match.Output();

  const ScriptedPlayer& ada =
      ScriptedPlayer::Join({.loadout = StockLoadout(account.PlayerId(), "ada"),
                            .server = {"127.0.0.1", std::stoi(Split(log(), "Game Server Port: ")[1])},
                            .token = BackendClient::Tokens(Audience::Match)});
  ASSERT_TRUE(await([&] { return ada.isCutOff; })) << log();
  EXPECT_EQ(match.AwaitExit(), 0);

  EXPECT_GT(ada.Record().unitsDefeated, 0);
  EXPECT_GT(ada.OwnResult().value().currencyAward, 0);
  EXPECT_EQ(ask(backend::GetUserInventory{account.PlayerId()}).currencies.at("VP") - balance,
            ada.OwnResult()->currencyAward);
  EXPECT_THAT(log(), HasSubstr("Match Entering Combat Phase"));
}

}  // namespace
}  // namespace vorrak
