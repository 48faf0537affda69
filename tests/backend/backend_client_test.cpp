/*
 * Checks how the player's and the server's backend clients behave when answers come late, get lost
 * or make no sense. A test backend serves the requests and produces faults on demand, answers
 * arrive only while the world is stepped, and an Outcome records what came back. The last test
 * carries a login over a network link to a second world.
 */
#include "net/backend/backend_client.h"

#include "databases.h"
#include "net/backend/backend_server_client.h"
#include "net/link_client.h"
#include "net/link_server.h"
#include "outcome.h"
#include "support/net/world_group.h"

namespace vorrak::backend {
namespace {

using Fault = TestBackend::Fault;

class Clients : public testing::Test {
 protected:
  Clients() { service.Attach(world); }

  TestWorld world;
  // Declared after the world, so it is destroyed before the world that it is attached to.
  TestBackend service{TestBackend::SmallTitle()};
  BackendClient& client = BackendClient::Current();
};

TEST_F(Clients, AnswerInALaterFrameAndSwitchTheSessionBeforeTheyDo) {
  service.LogIn(world, "Ann");
  std::optional<Outcome<SetDisplayName>> naming;
  client.Send(Register{"bob@example.org", "bob", "password"},
              {world, [&] { naming.emplace(client, SetDisplayName{"Bob"}); }});
  // Send must return before any answer is delivered.
  EXPECT_FALSE(naming);
  world.StepSeconds(1);
  EXPECT_EQ(naming.value().answer.value().email, "bob@example.org");
}

TEST_F(Clients, KeepTheSessionWhenALoginFailsOrASocialAccountIsNotNew) {
  service.Ask(LinkSocial{"local:bob"}, service.CreatePlayer("Bob").ticket);
  const Login ann = service.LogIn(world, "Ann");
  const Outcome email(client, LoginWithEmail{"bob@example.org", "password"});
  // This login succeeds, but it finds Bob's existing account, so the client stays with Ann.
  const Outcome social(client, LoginWithSocial{"local:bob", true, true});
  world.StepSeconds(1);
  EXPECT_EQ(email.error.value().httpStatus, 401);
  EXPECT_FALSE(social.answer.value().newlyCreated);
  EXPECT_EQ(client.PlayerId(), ann.playerId);
  // A refusal is an answer and is not retried: two logins make two requests.
  EXPECT_EQ(service.CountRequests("login"), 2);
}

TEST_F(Clients, RepeatALostRequestWithoutDoingItTwice) {
  // The backend does the work and only its answer is lost, so the client has to ask again.
  service.Fail("login", Fault::LostAnswer, 1);
  service.Fail("register", Fault::LostAnswer, 1);
  service.Fail("purchase", Fault::LostAnswer, 2);
  const Outcome device(client, LoginWithDevice{.deviceId = "phone", .createAccount = true});
  world.StepSeconds(5);
  const Outcome registration(client, Register{"bob@example.org", "bob", "password"});
  world.StepSeconds(5);
  const Outcome purchase(client, Purchase{"hero", kCatalog, "GP", 4});
  world.StepSeconds(5);

  // The repeat gets the first answer again. A login handled afresh would find the account and
  // report it as not new.
  EXPECT_TRUE(device.answer.value().newlyCreated);
  EXPECT_TRUE(registration.answer.value().newlyCreated);
  EXPECT_TRUE(purchase.answer);
  // Two lost answers and one that arrives make three requests. A single charge of 4 leaves the
  // balance of 1.
  EXPECT_EQ(service.CountRequests("purchase"), 3);
  EXPECT_EQ(service.Balance(client.PlayerId(), "GP"), 1);
}

TEST_F(Clients, AnswerExactlyOnceWhateverGoesWrong) {
  service.LogIn(world, "Ann");
  // Sends one request under the current fault and steps long enough for the retries to run out. It
  // must end in one error, with nothing left pending.
  const auto failure = [&] {
    const Outcome outcome(client, GetInventory{});
    world.StepSeconds(60);
    service.Heal();
    EXPECT_EQ(outcome.count, 1);
    EXPECT_EQ(client.PendingRequests(), 0);
    return fmt::format("{} {}", outcome.error.value().httpStatus, outcome.error->codeName);
  };
  service.Fail("", Fault::Silent);
  EXPECT_EQ(failure(), "0 ConnectionError");
  service.Fail("", Fault::Unreachable);
  EXPECT_EQ(failure(), "0 ConnectionError");
  service.Fail("", Fault::ServerError);
  EXPECT_EQ(failure(), "500 InternalError");
  // A page from some other network in place of the backend's answer must become an error, not a
  // result.
  service.Substitute("", "<html>Welcome to the hotel network</html>");
  EXPECT_EQ(failure(), "0 MalformedAnswer");
}

TEST_F(Clients, NeverLetAnEarlierWriteOvertakeALaterOne) {
  const Login ann = service.LogIn(world, "Ann");
  // Only the first write is swallowed. If the later one did not wait for it, the repeated "old"
  // would land on top of "new".
  service.Fail("", Fault::Silent, 1);
  const Outcome earlier(client, UpdateUserData{{{"deck_0", "old"}}});
  // A refused write in the middle must not hold up the one behind it.
  const Outcome refused(client, UpdateUserData{{{"xp", "1"}}});
  const Outcome later(client, UpdateUserData{{{"deck_0", "new"}}});
  world.StepSeconds(20);
  EXPECT_TRUE(earlier.answer && refused.error && later.answer);
  EXPECT_EQ(service.Ask(GetUserData{ann.playerId}).data.at("deck_0"), "new");
}

TEST_F(Clients, AServerOutlastsARestartOfTheBackend) {
  const Login ann = service.CreatePlayer("Ann");
  service.AttachServer(world);
  service.Fail("", Fault::Unreachable);
  BackendServerClient& server = BackendServerClient::Current();
  server.Send(AddCurrency{ann.playerId, "VP", 40});
  world.StepSeconds(10);
  // The request is neither dropped nor reported as failed while the backend is away.
  EXPECT_EQ(server.PendingRequests(), 1);
  service.Heal();
  EXPECT_TRUE(world.StepUntil([&] { return server.PendingRequests() == 0; }));
  // The amount is credited once, however often the request was tried.
  EXPECT_EQ(service.Balance(ann.playerId, "VP"), 40);
}

TEST(ConnectTokens, TellAServerWhoIsLoggedIn) {
  WorldGroup group;
  TestBackend service(TestBackend::SmallTitle());
  LoggedWorld& lobby = group.Add();
  LoggedWorld& player = group.Add();
  service.AttachServer(lobby);
  const Login ann = service.LogIn(player, "Ann");

  LinkServer server(Audience::Lobby);
  LinkClient link;
  // The lobby checks tokens with the key from its own service access, so it need not ask the
  // backend about each player.
  In(lobby, [&] { server.Host({.port = 7100, .key = ServiceAccess::Current().KeyForTokens()}); });
  In(player, [&] { link.Connect("127.0.0.1", 7100, BackendClient::Tokens(Audience::Lobby)); });
  // The two ends may finish connecting in different steps, so both are awaited. The test must stop
  // here on failure, because front() needs a peer.
  ASSERT_TRUE(group.StepUntil([&] { return link.IsConnected() && !server.Peers().empty(); }));
  // The account comes out of the token, as the player sends no id of its own.
  EXPECT_EQ(server.AccountOf(server.Peers().front()), ann.playerId);
}

}  // namespace
}  // namespace vorrak::backend
