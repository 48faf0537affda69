/*
 * Follows a social login from the network through FBService to those who use it: the account that
 * registers with its token and the inviter that turns an invitation into a bonus. Start builds a
 * new service on a configurable local network and registers it in Service, while a login outlives
 * the service object. The helpers step the world a second for each answer. The last tests use a
 * network that answers at once, and the desktop doubles, which need neither network nor backend.
 */
#include "services/social/social_service.h"

#include "core/prefs.h"
#include "services/account/account.h"
#include "services/account/editor_account.h"
#include "services/lobby/lobby_connecter.h"
#include "services/rewards/rewards_handler.h"
#include "services/service.h"
#include "services/service_rig.h"
#include "services/social/facebook_inviter.h"
#include "services/social/social_network.h"
#include "support/backend/test_backend.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

constexpr auto kLoginFailed = "Error: Could not login to facebook.";

class Social : public testing::Test {
 protected:
  // A new service object, as at the start of a run, on the network of this device.
  FBService& Start(std::string_view network = "{}") {
    // Doubled braces are fmt's escape for the single ones YAML needs; network is pasted in as the
    // options of LocalSocialNetwork.
    GameObject& object =
        world.Build(fmt::format("{{name: Social, FBService: {{inviteTitle: Social/invite_title, "
                                "inviteMessage: Social/invite_message}}, "
                                "LocalSocialNetwork: {}}}",
                                network));
    Service::FacebookService() = object.GetComponent<FBService>();
    return *object.GetComponent<FBService>();
  }

  std::optional<bool> Init(IFacebook& service) {
    // Stays empty when no answer comes, so a comparison with false also proves that Init answered.
    std::optional<bool> wasLoggedIn;
    service.Init({world, [&](bool loggedIn) { wasLoggedIn = loggedIn; }});
    world.StepSeconds(1);
    return wasLoggedIn;
  }

  std::optional<std::string> Login(IFacebook& service) {
    std::optional<std::string> error;
    bool succeeded = false;
    service.Login({world, [&] { succeeded = true; }},
                  {world, [&](const std::string& text) { error = text; }});
    world.StepSeconds(1);
    // Exactly one of the two callbacks must have run: both or neither would make the sides equal.
    EXPECT_NE(succeeded, error.has_value());
    return error;
  }

  std::optional<int> Invite(IFacebook& service) {
    std::optional<int> invited;
    service.InviteFriends({world, [&](int count) { invited = count; }});
    world.StepSeconds(1);
    return invited;
  }

  TestWorld world;
};

TEST_F(Social, RememberALoginUntilTheNextRunAndLogOut) {
  FBService& first = Start();
  EXPECT_EQ(Init(first), false);
  EXPECT_EQ(first.AccessToken(), "");
  EXPECT_EQ(Login(first), std::nullopt);
  EXPECT_TRUE(first.IsLoggedIn());
  const std::string token = first.AccessToken();
  EXPECT_THAT(token, testing::StartsWith("local:"));

  // A second object in the same world finds the login that the first one left behind, token
  // included, until LogOut forgets it for later starts too.
  FBService& next = Start();
  EXPECT_EQ(Init(next), true);
  EXPECT_EQ(next.AccessToken(), token);
  next.LogOut();
  EXPECT_FALSE(next.IsLoggedIn());
  EXPECT_EQ(Init(Start()), false);
}

TEST_F(Social, ReportARefusedLogin) {
  FBService& service = Start("{refusesLogin: true}");
  EXPECT_EQ(Login(service), kLoginFailed);
  EXPECT_FALSE(service.IsLoggedIn());
}

TEST_F(Social, CountTheFriendsAnInvitationReached) {
  FBService& popular = Start("{friends: [cyd, dora]}");
  // Two friends are there to be reached, so this 0 is due to the missing login alone.
  EXPECT_EQ(Invite(popular), 0) << "not logged in";
  Login(popular);
  EXPECT_EQ(Invite(popular), 2);
  EXPECT_TRUE(world.HasLogged("Request sent."));

  // The login carries over from the service before it, so the 0 below is due to having no friends
  // to invite.
  FBService& lonely = Start();
  ASSERT_TRUE(lonely.IsLoggedIn());
  EXPECT_EQ(Invite(lonely), 0);
}

TEST_F(Social, GiveATokenThatABackendWithLocalSocialLoginsTakes) {
  TestBackend backend(TestBackend::SmallTitle());
  backend.Attach(world);
  FBService& service = Start();
  Login(service);
  Account& account = *world.Build("{name: Services, Account: {}}").GetComponent<Account>();
  bool registered = false;
  // The token is all the account gets from the social service; the backend must take its "local:"
  // form for the registration to succeed.
  account.RegisterWithFacebook(service.AccessToken(), {world, [&] { registered = true; }}, {});
  world.StepSeconds(1);
  EXPECT_TRUE(registered);
  EXPECT_FALSE(account.IsGuest());
}

TEST_F(Social, InviteOnlyAfterALoginThatWorked) {
  // A friend is available, so the error can only come from the refused login, whose text the
  // inviter passes on unchanged.
  Start("{refusesLogin: true, friends: [cyd]}");
  FacebookInviter& inviter =
      *world.Build("{name: Inviter, FacebookInviter: {}}").GetComponent<FacebookInviter>();
  std::optional<std::string> error;
  inviter.Invite({}, {world, [&](const std::string& text) { error = text; }});
  world.StepSeconds(1);
  EXPECT_EQ(error, kLoginFailed);
}

TEST_F(Social, EndAnInvitationThatReachedNobody) {
  // Logged in but without friends, the service counts 0 invited, which the inviter reports as an
  // error.
  Login(Start());
  FacebookInviter& inviter =
      *world.Build("{name: Inviter, FacebookInviter: {}}").GetComponent<FacebookInviter>();
  std::optional<std::string> error;
  inviter.Invite({}, {world, [&](const std::string& text) { error = text; }});
  world.StepSeconds(1);
  EXPECT_EQ(error, "Error: Could not invite friends.");
}

TEST_F(Social, TellTheLatestInvitationThatReachedSomeoneOfItsBonusOnce) {
  // The inviter gets a count from the service, the count goes to the lobby as UserInvited with the
  // player's id, and the lobby later answers with GrantedVP. Lobby and account are registered
  // before the first invitation, because the message needs both.
  GameObject& lobbyObject = world.Build("{name: Lobby, ScriptedLobby: {}, TestAccount: {}}");
  ScriptedLobby& lobby = *lobbyObject.GetComponent<ScriptedLobby>();
  Service::LobbyConnector() = Handle<ILobbyConnecter>(&lobby);
  lobbyObject.GetComponent<TestAccount>()->Become("ann-id", "Ann");
  Service::Account() = lobbyObject.GetComponent<TestAccount>();
  Login(Start("{friends: [cyd, dora]}"));
  FacebookInviter& inviter = *world.Build("{name: Inviter, InviteRewards: {}, FacebookInviter: {rewards: .}}")
                                  .GetComponent<FacebookInviter>();

  std::vector<int> first;
  std::vector<int> second;
  inviter.Invite({world, [&](int bonus) { first.push_back(bonus); }}, {});
  world.StepSeconds(1);
  inviter.Invite({world, [&](int bonus) { second.push_back(bonus); }}, {});
  world.StepSeconds(1);
  ASSERT_EQ(lobby.sent.size(), 2u);
  EXPECT_EQ(lobby.sent[0].name, "UserInvited");
  // Each read takes the next argument, so the reads keep the order in which count and id were
  // sent.
  EXPECT_EQ(lobby.sent[0].arguments.Read<int>(), 2);
  EXPECT_EQ(lobby.sent[0].arguments.Read<std::string>(), "ann-id");

  // 0 is no bonus and leaves the invitation waiting; 5 goes to the second one and ends the wait,
  // so 7 finds nobody.
  lobby.Deliver("GrantedVP", 0);
  lobby.Deliver("GrantedVP", 5);
  lobby.Deliver("GrantedVP", 7);
  EXPECT_TRUE(first.empty()) << "the later invitation took over";
  EXPECT_EQ(second, std::vector<int>{5});
  EXPECT_TRUE(world.HasLogged("5 VP Bonus Recieved!"));
  EXPECT_FALSE(world.HasLogged("7 VP Bonus Recieved!"));
}

// Answers every invitation with what the test says.
class ScriptedNetwork : public Component, public ISocialNetwork {
 public:
  // Answers inside the call, as the other methods here do, so the cases below need no step of the
  // world.
  void Initialize(Callback<> finished) override { finished(); }
  void LogIn(std::vector<std::string>, Callback<> answered) override { answered(); }
  void LogOut() override {}
  std::string AccessToken() const override { return "local:ann"; }
  void Invite(std::string, std::string, Callback<InvitationAnswer> answered) override { answered(answer); }

  InvitationAnswer answer;
};

TEST(SocialInvitations, CountOnlyARequestThatWasSentWithoutError) {
  struct Case {
    ISocialNetwork::InvitationAnswer answer;
    int invited;
  };
  // Only the first case counts. An error, a missing request id or an empty list of recipients each
  // make it 0, even when the other fields look like success.
  const Case cases[] = {
      {{.error = "", .requestId = "r1", .recipients = {"cyd", "dora"}}, 2},
      {{.error = "cancelled", .requestId = "r1", .recipients = {"cyd"}}, 0},
      {{.error = "", .requestId = "", .recipients = {"cyd"}}, 0},
      {{.error = "", .requestId = "r1", .recipients = {}}, 0},
  };
  for (const Case& given : cases) {
    TestWorld world;
    GameObject& object = GameObject::Create("Social");
    // The service is handed no network, so it has to find this one on the object they share.
    ScriptedNetwork& network = object.AddComponent<ScriptedNetwork>();
    FBService& service = object.AddComponent<FBService>();
    network.answer = given.answer;
    std::optional<int> invited;
    service.InviteFriends({world, [&](int count) { invited = count; }});
    EXPECT_EQ(invited, given.invited) << given.answer.error << "/" << given.answer.requestId;
  }
}

TEST(DesktopDoubles, KeepOnlyAFlagForTheSocialLogin) {
  TestWorld world;
  const auto start = [&] {
    return world.Build("{name: Social, EditorFBService: {}}").GetComponent<EditorFBService>();
  };
  Handle<EditorFBService> first = start();
  std::optional<bool> answered;
  first->Init({world, [&](bool value) { answered = value; }});
  // Init answers true even before a login; only IsLoggedIn tells whether there was one.
  EXPECT_EQ(answered, true);
  EXPECT_FALSE(first->IsLoggedIn());

  first->Login({}, {});
  EXPECT_TRUE(Prefs::GetBool("FBLoggedIn"));
  // The new object shares nothing with the first but Prefs, so the login must come from the flag
  // there.
  Handle<EditorFBService> next = start();
  next->Init({});
  EXPECT_TRUE(next->IsLoggedIn());
  std::optional<int> invited;
  next->InviteFriends({world, [&](int count) { invited = count; }});
  EXPECT_EQ(invited, 0);
}

TEST(DesktopDoubles, AnswerForTheAccountAtOnceWithoutTheBackend) {
  TestWorld world;
  EditorAccount& account = *world.Build("{name: Account, EditorAccount: {}}").GetComponent<EditorAccount>();
  EXPECT_TRUE(world.HasLogged("FACEBOOK LOGIN STUFFS"));
  EXPECT_TRUE(account.IsLoggedIn());
  EXPECT_FALSE(account.IsGuest());

  int answers = 0;
  // The world is not stepped before the check, so both answers come inside the calls. The username
  // given here does not become the display name.
  account.Register({.username = "ann"}, {world, [&] { ++answers; }}, {});
  account.LoginWithDeviceID(true, {world, [&] { ++answers; }}, {});
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(account.DisplayName(), "");
  Prefs::SetBool("Guest Active", true);
  EXPECT_TRUE(account.IsGuest());

  account.UpdateUser("Ann", "ann-id");
  EXPECT_EQ(account.ID(), "ann-id");
  account.SetGuestName();
  EXPECT_THAT(account.DisplayName(), testing::StartsWith("Guest"));
}

}  // namespace
}  // namespace vorrak
