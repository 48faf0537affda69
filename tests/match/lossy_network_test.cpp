// A rated match over UDP through a relay that delays and drops datagrams. The match server runs in a world of
// this process, on its real transport, so that its units can be laid beside each client's copy.
#include "engine/files.h"
#include "match/match_fixture.h"
#include "match/protocol/match_server_config.h"
#include "net/backend/backend_client.h"
#include "net/backend/backend_server_client.h"
#include "net/link/channel.h"
#include "net/network.h"
#include "net/service_access.h"
#include "support/common/server_processes.h"
#include "support/net/lossy_relay.h"
#include "units/match_context.h"

namespace vorrak {
namespace {

using testing::HasSubstr;

// Closer than a player could tell apart on screen, in metres.
constexpr float kUnseenDistance = 0.05f;
// How long a build phase must have run before the clients have caught up with it, and how much longer a
// link that lost the last word of a guardian just built may take to resend it.
constexpr double kSettlingSeconds = 3;
constexpr double kResendingSeconds = 6;

struct UnitState {
  std::string assetID;
  LaneId lane = kNoLane;
  float health = 0;
  Vec3 position{};
};

// Every unit of the current world, by view.
std::map<std::int32_t, UnitState> Units(World& world) {
  return In(world, [] {
    std::map<std::int32_t, UnitState> units;
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      units[unit->View().Id().id] = {unit->assetID, unit->GetLaneID(), unit->Stats().CurrentHp(),
                                     unit->Host().Position()};
    }
    return units;
  });
}

// Where a client's units differ from the server's: each must be there, in the same place; a client is sent
// health only for the lane that it watches, so only there must the health be the same.
std::vector<std::string> Differences(World& server, World& client, LaneId watched) {
  const auto expected = Units(server);
  const auto held = Units(client);
  std::vector<std::string> differences;
  for (const auto& [id, unit] : expected) {
    const std::string name = fmt::format("unit {} {} in lane {}", id, unit.assetID, unit.lane);
    const auto found = held.find(id);
    if (found == held.end()) {
      differences.push_back(name + ": the client lacks it");
      continue;
    }
    if (found->second.assetID != unit.assetID)
      differences.push_back(name + ": the client has " + found->second.assetID);
    const float distance = glm::distance(found->second.position, unit.position);
    if (distance >= kUnseenDistance)
      differences.push_back(fmt::format("{}: {} m away on the client", name, distance));
    if (unit.lane == watched && found->second.health != unit.health) {
      differences.push_back(fmt::format("{}: health {} on the client, {} on the server", name,
                                        found->second.health, unit.health));
    }
  }
  for (const auto& [id, unit] : held) {
    if (!expected.contains(id))
      differences.push_back(
          fmt::format("the client has unit {} {}, which the server does not", id, unit.assetID));
  }
  return differences;
}

TEST(LossyNetwork, ClientsAgreeWithTheServerAfterAMatchThroughDelayAndLoss) {
  const TempFolder folder;
  const auto assets = TestMatch::CopyShortMatchAssets(folder / "assets");

  std::map<std::string, std::string> environment = BackendSettings(folder);
  environment["VORRAK_ASSETS"] = assets;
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
  // The server joins them once the players have accounts; `watch` looks on after each step.
  std::unique_ptr<LoggedWorld> server;
  std::function<void()> watch = [] {};
  const auto await = [&](const std::function<bool()>& done, double seconds = 300) {
    const auto step = [&](double elapsed) {
      if (server) server->Step(elapsed);
      for (const auto& client : clients) client->Step(elapsed);
      watch();
    };
    return StepInRealTime(step, done, seconds);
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

  const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  server = std::make_unique<LoggedWorld>(WorldOptions{.isServer = true,
                                                      .isHeadless = true,
                                                      .arguments = MatchLineup{.slots = accounts}.Arguments(),
                                                      .seed = 3,
                                                      .startDate = now});
  In(*server, [&] {
    ServiceAccess& services = ServiceAccess::Current();
    services.backendUrl = environment["VORRAK_BACKEND_URL"];
    services.serverKey = environment["VORRAK_SERVER_KEY"];
    services.tokenKey = environment["VORRAK_TOKEN_KEY"];
    MatchServerConfig& config = *Assets::Load<MatchServerConfig>("settings/match_server");
    config.bindAddress = "127.0.0.1";
    config.gameServerPort = 0;
    Assets::Provide("scenes/Lossy_Match_Server",
                    "extends: scenes/Match_Server\nLogic/MatchStarter: {matchStartBuildPhaseTime: 0}\n");
    Scenes::LoadNow("Lossy_Match_Server");
  });
  const auto log = [&] { return Join(server->Lines(), "\n"); };
  const LossyRelay relay({"127.0.0.1", In(*server, Network::ListenPort)},
                         {.delaySeconds = 0.2, .loss = 0.1, .seed = 7});
  std::vector<const ScriptedPlayer*> players;
  for (std::size_t index = 0; index < clients.size(); ++index) {
    const World::Scope scope(*clients[index]);
    players.push_back(&ScriptedPlayer::Join({.loadout = StockLoadout(accounts[index], accounts[index]),
                                             .server = relay.Address(),
                                             .token = BackendClient::Tokens(Audience::Match)}));
  }

  // Into each build phase, when the fighting has stopped, each client must come to hold what the server holds
  // before the link could have resent what it lost; the last differences seen are the failure.
  std::set<std::pair<int, std::size_t>> settled;
  std::map<std::pair<int, std::size_t>, std::vector<std::string>> unsettled;
  std::optional<double> buildStarted;
  std::set<std::size_t> comparedAtEnd;
  const auto fail = [](const std::string& when, const std::vector<std::string>& differences) {
    for (const std::string& difference : differences) ADD_FAILURE() << when << ", " << difference;
  };
  const auto differencesFor = [&](std::size_t index) {
    return Differences(*server, *clients[index],
                       In(*clients[index], [&] { return players[index]->OwnLane(); }));
  };
  watch = [&] {
    // And as each player's results come, while the server still holds the units of the ended match.
    for (std::size_t index = 0; index < players.size(); ++index) {
      if (players[index]->results.empty() || server->HasQuit() || !comparedAtEnd.insert(index).second)
        continue;
      fail(fmt::format("at the end, player {}", index), differencesFor(index));
    }
    const auto [phase, wave] =
        In(*server, [] { return std::pair{MatchContext::Current().phase, ServerGameLogic::Wave()}; });
    if (phase != MatchPhase::Build || server->HasQuit()) {
      for (const auto& [key, differences] : unsettled)
        fail(fmt::format("wave {}, player {}, when the build phase ended", key.first, key.second),
             differences);
      unsettled.clear();
      return buildStarted.reset();
    }
    const double now = In(*server, Time::Real);
    if (!buildStarted) buildStarted = now;
    if (now - *buildStarted < kSettlingSeconds) return;
    for (std::size_t index = 0; index < players.size(); ++index) {
      const std::pair key{wave, index};
      if (players[index]->stage != ScriptedPlayer::Stage::Playing || settled.contains(key)) continue;
      std::vector<std::string> differences = differencesFor(index);
      if (differences.empty() || now - *buildStarted >= kSettlingSeconds + kResendingSeconds) {
        fail(fmt::format("wave {}, player {}", wave, index), differences);
        settled.insert(key);
        unsettled.erase(key);
      } else {
        unsettled[key] = std::move(differences);
      }
    }
  };
  ASSERT_TRUE(await([&] { return std::ranges::all_of(players, &ScriptedPlayer::isCutOff); }, 600)) << log();
  watch = [] {};
  // A hang-up that the relay drops leaves the server to notice the silence before it may quit.
  EXPECT_TRUE(await([&] { return server->HasQuit(); }, kMatchLink.silenceSeconds + 30));
  EXPECT_EQ(server->ExitCode(), 0);
  EXPECT_FALSE(settled.empty()) << "the units were compared in a build phase";
  EXPECT_EQ(comparedAtEnd.size(), players.size());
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
