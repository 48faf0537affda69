// Players whose game dies at each stage of a match, against vorrak-match as a process: the match goes on for
// the others and ends.
#include <list>

#include "engine/files.h"
#include "match/match_fixture.h"
#include "net/backend/backend_client.h"
#include "net/backend/backend_server_client.h"
#include "support/common/server_processes.h"
#include "support/net/lossy_relay.h"

namespace vorrak {
namespace {

using Stage = ScriptedPlayer::Stage;

// One match of two players. The second's link runs through a relay, so that it can fall silent at once, as
// when its process is killed.
struct DoomedMatch {
  Stage fatalStage;
  // Seat 0 survives and seat 1 is the victim, in this list as in accounts and players. The
  // victim's entry becomes null once it is gone, so stepping has to check for that.
  std::vector<std::unique_ptr<LoggedWorld>> clients;
  std::vector<std::string> accounts;
  std::vector<const ScriptedPlayer*> players;
  // What the survivor owned before the match, so that the award can be measured as a difference.
  int balance = 0;
  std::filesystem::path log;
  std::optional<ChildProcess> server;
  std::unique_ptr<LossyRelay> relay;
  bool isVictimGone = false;
};

// Five matches, one for each stage, run side by side against one backend, so the test waits about
// as long as the slowest and not for all in turn.
TEST(ClientFaults, AMatchGoesOnAndEndsWhenAPlayersGameDiesAtAnyStage) {
  const TempFolder folder;
  const auto assets = TestMatch::CopyShortMatchAssets(folder / "assets");
  std::map<std::string, std::string> environment = BackendSettings(folder);
  environment["VORRAK_ASSETS"] = assets;
  const ChildProcess backend("vorrak-backend", {}, environment);
  // The backend's address is known only once it has printed it, and must be in the environment
  // before any match server starts.
  environment["VORRAK_BACKEND_URL"] = backend.AwaitLine("Backend listening on ");

  // Not moved once made, since each holds its processes.
  std::list<DoomedMatch> matches;
  for (const Stage stage :
       {Stage::Connecting, Stage::Registered, Stage::Loading, Stage::Playing, Stage::Finished})
    matches.emplace_back().fatalStage = stage;
  // Every wait steps all the clients that are left, so waiting on one match doesn't leave players
  // in the others silent.
  const auto stepAll = [&] {
    for (DoomedMatch& match : matches) {
      for (const auto& client : match.clients) {
        if (client) client->Step(LoggedWorld::kFrame);
      }
    }
  };
  const auto await = [&](const std::function<bool()>& done, double seconds) {
    return StepInRealTime([&](double) { stepAll(); }, done, seconds);
  };
  // Sends one request from the given world and steps the clients until the answer arrives. After
  // 60 seconds without one the expectation fails, and value() throws.
  const auto ask = [&]<class Operation>(World& world, const Operation& operation) {
    const World::Scope scope(world);
    std::optional<typename Operation::Answer> answer;
    BackendServerClient::Current().Send(operation, {world, [&](const auto& given) { answer = given; }});
    EXPECT_TRUE(await([&] { return answer.has_value(); }, 60));
    return answer.value();
  };

  for (DoomedMatch& match : matches) {
    for (int seat = 0; seat < 2; ++seat) {
      LoggedWorld& client = *match.clients.emplace_back(std::make_unique<LoggedWorld>(WorldOptions{
          .omitsClientData = true, .seed = static_cast<std::int64_t>(match.accounts.size() + 1)}));
      const World::Scope scope(client);
      ServiceAccess::Current().backendUrl = environment["VORRAK_BACKEND_URL"];
      ServiceAccess::Current().serverKey = environment["VORRAK_SERVER_KEY"];
      BackendClient& account = BackendClient::Current();
      // Stage and seat together make a device id that no other client here uses, so each login
      // creates its own account.
      account.Send(backend::LoginWithDevice{
          .deviceId = fmt::format("{} {}", static_cast<int>(match.fatalStage), seat), .createAccount = true});
      ASSERT_TRUE(await([&] { return account.IsLoggedIn(); }, 60));
      match.accounts.push_back(account.PlayerId());
    }
    match.balance = ask(*match.clients[0], backend::GetUserInventory{match.accounts[0]}).currencies.at("VP");
    match.log = folder / fmt::format("match {}.log", static_cast<int>(match.fatalStage));
    std::vector<std::string> arguments = MatchLineup{.slots = match.accounts}.Arguments();
    // Port 0 lets the system choose a free port, so the servers can't collide; the chosen one is
    // read back from each log.
    arguments.insert(arguments.end(), {"key=1234", "--port=0", "-logfile", match.log});
    match.server.emplace("vorrak-match", arguments, environment);
  }

  // A server that hasn't created its log yet reads as an empty text, so the wait for its port
  // simply goes on.
  const auto logOf = [](const DoomedMatch& match) { return ReadWholeFile(match.log).value_or(""); };
  for (DoomedMatch& match : matches) {
    ASSERT_TRUE(await([&] { return Contains(logOf(match), "Game Server Port: "); }, 60))
        << match.server->Output();
    // The text after the marker starts with the port, and stoi stops at the first character that
    // isn't a digit.
    const Endpoint address{"127.0.0.1", std::stoi(Split(logOf(match), "Game Server Port: ")[1])};
    // The relay adds no delay and loses nothing: it is there only to be cut.
    match.relay = std::make_unique<LossyRelay>(address, LossyRelay::Conditions{.delaySeconds = 0, .loss = 0});
    for (int seat = 0; seat < 2; ++seat) {
      const World::Scope scope(*match.clients[seat]);
      match.players.push_back(&ScriptedPlayer::Join({.loadout = StockLoadout(match.accounts[seat], "player"),
                                                     .server = seat == 0 ? address : match.relay->Address(),
                                                     .token = BackendClient::Tokens(Audience::Match)}));
    }
  }

  // Each victim vanishes without a word on reaching its stage; each survivor plays on to the results.
  const auto isDone = [&](DoomedMatch& match) {
    // The flag is tested first, so the victim's player is no longer read once its client has been
    // destroyed.
    if (!match.isVictimGone && match.players[1]->stage >= match.fatalStage) {
      // The relay goes before the client. In the other order, a farewell sent while the client
      // shuts down could still reach the server, and the loss would look like an ordinary
      // departure.
      match.relay.reset();
      match.clients[1].reset();
      match.isVictimGone = true;
    }
    return match.isVictimGone && match.players[0]->isCutOff;
  };
  EXPECT_TRUE(await([&] { return std::ranges::all_of(matches, isDone); }, 400));

  for (DoomedMatch& match : matches) {
    SCOPED_TRACE(fmt::format("killed on reaching stage {}", static_cast<int>(match.fatalStage)));
    ASSERT_TRUE(match.isVictimGone);
    const ScriptedPlayer& survivor = *match.players[0];
    const int earned =
        ask(*match.clients[0], backend::GetUserInventory{match.accounts[0]}).currencies.at("VP") -
        match.balance;
    EXPECT_EQ(match.server->AwaitExit(), 0) << logOf(match);
    // A rated match waits for all its players to connect, and is called off when one never does.
    if (match.fatalStage == Stage::Connecting) {
      // A match called off must give no result and leave the survivor's balance as it was.
      EXPECT_FALSE(survivor.OwnResult().has_value());
      EXPECT_EQ(earned, 0);
      continue;
    }
    EXPECT_EQ(survivor.stage, Stage::Finished) << logOf(match);
    ASSERT_TRUE(survivor.OwnResult().has_value()) << logOf(match);
    EXPECT_GT(survivor.OwnResult()->currencyAward, 0);
    // The award shown to the survivor must be what the backend really added: from a balance of
    // 100, an award of 30 has to leave 130.
    EXPECT_EQ(earned, survivor.OwnResult()->currencyAward);
  }
}

}  // namespace
}  // namespace vorrak
