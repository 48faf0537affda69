// A rated match of vorrak-match as a process, over UDP through a relay that delays and drops datagrams.
#include "engine/files.h"
#include "match/match_fixture.h"
#include "net/backend/backend_client.h"
#include "net/backend/backend_server_client.h"
#include "support/net/lossy_relay.h"
#include "tools/process/child_process.h"

namespace vorrak {
namespace {

using testing::HasSubstr;

TEST(LossyNetwork, ClientsAgreeWithTheServerAfterAMatchThroughDelayAndLoss) {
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

  // Two players, each in a world of its own, stepped together on the machine's clock.
  std::vector<std::unique_ptr<LoggedWorld>> clients;
  for (int index = 0; index < 2; ++index) {
    const World::Scope scope(*clients.emplace_back(
        std::make_unique<LoggedWorld>(WorldOptions{.omitsClientData = true, .seed = index + 1})));
    ServiceAccess::Current().backendUrl = environment["VORRAK_BACKEND_URL"];
    ServiceAccess::Current().serverKey = environment["VORRAK_SERVER_KEY"];
  }
  const auto await = [&](const std::function<bool()>& done, double seconds = 300) {
    auto last = std::chrono::steady_clock::now();
    return PollUntil(
        [&] {
          const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - last;
          if (elapsed.count() < LoggedWorld::kFrame) return false;
          last = std::chrono::steady_clock::now();
          for (const auto& client : clients) client->Step(elapsed.count());
          return done();
        },
        seconds);
  };
  const auto ask = [&]<class Operation>(World& world, const Operation& operation) {
    const World::Scope scope(world);
    std::optional<typename Operation::Answer> answer;
    BackendServerClient::Current().Send(operation, {world, [&](const auto& given) { answer = given; }});
    EXPECT_TRUE(await([&] { return answer.has_value(); }));
    return answer.value();
  };

  std::vector<std::string> accounts;
  std::vector<int> balances;
  for (const auto& client : clients) {
    const World::Scope scope(*client);
    BackendClient& account = BackendClient::Current();
    account.Send(backend::LoginWithDevice{.deviceId = fmt::format("device {}", accounts.size()),
                                          .createAccount = true});
    ASSERT_TRUE(await([&] { return account.IsLoggedIn(); }));
    accounts.push_back(account.PlayerId());
    ask(*client, backend::GrantItem{account.PlayerId(), "noobie_items"});
    balances.push_back(ask(*client, backend::GetUserInventory{account.PlayerId()}).currencies.at("VP"));
  }

  std::vector<std::string> arguments = MatchLineup{.slots = accounts}.Arguments();
  arguments.insert(arguments.end(), {"key=1234", "--port=0", "-logfile", folder / "match.log"});
  ChildProcess match("vorrak-match", arguments, environment);
  const auto log = [&] { return ReadWholeFile(folder / "match.log").value_or(""); };
  ASSERT_TRUE(await([&] { return Contains(log(), "Game Server Port: "); })) << match.Output();

  const LossyRelay relay({"127.0.0.1", std::stoi(Split(log(), "Game Server Port: ")[1])},
                         {.delaySeconds = 0.2, .loss = 0.1, .seed = 7});
  std::vector<const ScriptedPlayer*> players;
  for (std::size_t index = 0; index < clients.size(); ++index) {
    const World::Scope scope(*clients[index]);
    players.push_back(&ScriptedPlayer::Join({.loadout = StockLoadout(accounts[index], accounts[index]),
                                             .server = relay.Address(),
                                             .token = BackendClient::Tokens(Audience::Match)}));
  }
  ASSERT_TRUE(await([&] { return std::ranges::all_of(players, &ScriptedPlayer::isCutOff); }, 600)) << log();
  EXPECT_EQ(match.AwaitExit(), 0);
  EXPECT_GT(relay.Dropped(), 0);

  const ScriptedPlayer& first = *players.front();
  ASSERT_EQ(first.results.size(), accounts.size());
  for (std::size_t index = 0; index < players.size(); ++index) {
    const ScriptedPlayer& player = *players[index];
    SCOPED_TRACE(accounts[index]);
    EXPECT_EQ(player.stage, ScriptedPlayer::Stage::Finished);
    EXPECT_EQ(player.results, first.results);
    EXPECT_EQ(player.teamAResistance, first.teamAResistance);
    EXPECT_EQ(player.teamBResistance, first.teamBResistance);
    EXPECT_EQ(player.laneStatuses, first.laneStatuses);
    EXPECT_GT(player.Record().unitsDefeated, 0);
    const MatchResultsParams own = player.OwnResult().value();
    // The server's own record of what it sent, and of what it paid.
    EXPECT_THAT(log(), HasSubstr(fmt::format("matchWon {}\nxpGained {}\naccountID {}\n",
                                             BoolText(own.matchWon), own.xpGained, accounts[index])));
    EXPECT_EQ(ask(*clients[index], backend::GetUserInventory{accounts[index]}).currencies.at("VP") -
                  balances[index],
              own.currencyAward);
  }
}

}  // namespace
}  // namespace vorrak
