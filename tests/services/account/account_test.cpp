/*
 * Runs an Account component through login, registration, logout, linking and account changes
 * against a test backend, then checks what the account, the preferences and the backend client
 * report. The tests get a service object from Start, send requests to it, and step the world so
 * that the answers can arrive before anything is read. A second Start within one test plays a
 * later run: the service object is new, while the world and the backend stay the same. What the
 * new object still knows must therefore come from outside the old one.
 */
#include "services/account/account.h"

#include "core/prefs.h"
#include "engine/system_info.h"
#include "net/backend/backend_client.h"
#include "support/backend/test_backend.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// What one request of the account service answered.
struct Answer {
  bool succeeded = false;
  // Stays unset until the error callback runs, so a request that got no answer at all shows as
  // neither succeeded nor failed.
  std::optional<std::string> error;
};

class Accounts : public testing::Test {
 protected:
  // The body runs after both members below are built, which is why the backend can be attached to
  // the world here.
  Accounts() { backend.Attach(world); }

  // A new service object, as at the start of a run.
  Account& Start() { return *world.Build("{name: Services, Account: {}}").GetComponent<Account>(); }

  // Takes a callable rather than a fixed function type, because the tests pass generic lambdas
  // whose success and error parameters are declared auto. Each lambda only picks the account
  // method and its arguments.
  template <class Request>
  Answer Ask(Request request) {
    Answer answer;
    // Both callbacks write to the local answer by reference, so the request has to be answered
    // within the one second stepped below, while that variable still exists.
    request(Callback<>(world, [&] { answer.succeeded = true; }),
            ErrorCallback(world, [&](const std::string& text) { answer.error = text; }));
    world.StepSeconds(1);
    return answer;
  }

  // With create false, a device that has no account gets an error. With create true, an account is
  // made for it.
  Answer LogInDevice(Account& account, bool create) {
    return Ask([&](auto success, auto error) { account.LoginWithDeviceID(create, success, error); });
  }

  // Gives the value only. A test that needs to know whether the key was written at all asks
  // Prefs::Has as well.
  static bool CanAutoLogin() { return Prefs::GetBool("canAutoLogin"); }

  // Uses EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so cannot
  // stand in a function that returns a reference.
  Account& StartRegistered() {
    Account& account = Start();
    EXPECT_TRUE(LogInDevice(account, true).succeeded);
    EXPECT_TRUE(Ask([&](auto success, auto error) { account.Register(ann, success, error); }).succeeded);
    return account;
  }

  // Declared before the backend, so it is built first and destroyed last.
  TestWorld world;
  TestBackend backend{TestBackend::SmallTitle()};
  const Fields ann{.email = "ann@example.org", .username = "AnnTheBold", .password = "lanes of stone"};
};

TEST_F(Accounts, MakeAFirstDeviceLoginAGuestWithANewAccount) {
  Account& account = Start();
  EXPECT_TRUE(account.IsGuest());
  EXPECT_FALSE(account.IsLoggedIn());

  EXPECT_TRUE(LogInDevice(account, true).succeeded);
  EXPECT_TRUE(account.IsLoggedIn());
  // Being logged in and being a guest are separate states: the device login opens a session, but
  // only registering ends the guest state.
  EXPECT_TRUE(account.IsGuest());
  EXPECT_TRUE(account.IsNew());
  EXPECT_FALSE(account.ID().empty());
  EXPECT_TRUE(Prefs::Has("canAutoLogin"));
  EXPECT_FALSE(CanAutoLogin());
  EXPECT_GT(account.CreatedDate(), kEarliestDate);
}

TEST_F(Accounts, RefuseADeviceWithoutAnAccountUnlessOneMayBeMade) {
  Account& account = Start();
  const Answer refused = LogInDevice(account, false);
  EXPECT_FALSE(refused.succeeded);
  // value_or turns a missing error into an empty text, so both fail this check and an unset
  // optional is never dereferenced.
  EXPECT_FALSE(refused.error.value_or("").empty());
  EXPECT_TRUE(account.ID().empty());
}

TEST_F(Accounts, KeepARegisteredPlayerRegisteredAcrossRunsOfTheSameDevice) {
  Account& first = Start();
  ASSERT_TRUE(LogInDevice(first, true).succeeded);
  ASSERT_TRUE(Ask([&](auto success, auto error) { first.Register(ann, success, error); }).succeeded);
  EXPECT_TRUE(CanAutoLogin());

  Account& next = Start();
  // Checked before any login of the new object, so the registered state has to be read from what
  // the first run left behind.
  EXPECT_FALSE(next.IsGuest());
  EXPECT_TRUE(LogInDevice(next, true).succeeded);
  EXPECT_FALSE(next.IsGuest());
  // The login was allowed to create an account, yet it found the existing one, so the account does
  // not count as new.
  EXPECT_FALSE(next.IsNew());
  EXPECT_EQ(next.ID(), first.ID());
}

TEST_F(Accounts, CompleteABareDeviceAccountWhenItRegisters) {
  Account& account = Start();
  ASSERT_TRUE(LogInDevice(account, true).succeeded);
  const std::string deviceAccount = account.ID();

  // Registration fills in the account that the device login made, so the id stays the same and
  // only the name and the guest state change.
  EXPECT_TRUE(Ask([&](auto success, auto error) { account.Register(ann, success, error); }).succeeded);
  EXPECT_EQ(account.ID(), deviceAccount);
  EXPECT_EQ(account.DisplayName(), ann.username);
  EXPECT_FALSE(account.IsGuest());

  // A later start knows a named player by the name that the backend keeps.
  Account& next = Start();
  ASSERT_TRUE(LogInDevice(next, true).succeeded);
  EXPECT_EQ(next.ID(), deviceAccount);
  EXPECT_EQ(next.DisplayName(), ann.username);
}

TEST_F(Accounts, GiveAPlayerWithTheGuestNameANewAccountWhenTheyRegister) {
  Account& account = Start();
  ASSERT_TRUE(LogInDevice(account, true).succeeded);
  const std::string deviceAccount = account.ID();
  // This call is what sets the case apart from the bare device account above: with the guest name
  // set, Register moves to another account instead of completing the current one.
  account.SetGuestName();

  EXPECT_TRUE(Ask([&](auto success, auto error) { account.Register(ann, success, error); }).succeeded);
  EXPECT_NE(account.ID(), deviceAccount);
  EXPECT_EQ(account.DisplayName(), ann.username);
  EXPECT_TRUE(account.IsNew());
  EXPECT_FALSE(account.IsGuest());
  EXPECT_TRUE(CanAutoLogin());
}

TEST_F(Accounts, LogOutToAGuestWhoKeepsTheSessionAndLogBackInByEmail) {
  Account& account = StartRegistered();
  const std::string registered = account.ID();

  account.Logout();
  // Five characters for the device, which tell nothing of its id.
  const std::string guestName = account.DisplayName();
  EXPECT_THAT(guestName, testing::MatchesRegex("Guest[0-9a-f]{5}"));
  // substr(5) skips the five letters of "Guest" and leaves the five hex digits, which must differ
  // from the first five characters of the device id.
  EXPECT_NE(guestName.substr(5), SystemInfo::DeviceId().substr(0, 5));
  // A second service object arrives at the same name, so the digits are repeatable for a device
  // and not drawn at random.
  Account& again = Start();
  again.SetGuestName();
  EXPECT_EQ(again.DisplayName(), guestName);
  EXPECT_TRUE(account.IsGuest());
  EXPECT_FALSE(CanAutoLogin());
  // Logout changes the name, the guest state and the auto login preference, but leaves the backend
  // session and the account id in place.
  EXPECT_TRUE(account.IsLoggedIn());
  EXPECT_EQ(account.ID(), registered);

  bool loggedIn = false;
  // Called without Ask, because the error callback of this method takes a BackendError and not a
  // text.
  account.LoginWithEmail(ann.email, ann.password, {world, [&] { loggedIn = true; }}, {});
  world.StepSeconds(1);
  EXPECT_TRUE(loggedIn);
  EXPECT_FALSE(account.IsGuest());
  EXPECT_EQ(account.ID(), registered);
  EXPECT_EQ(account.DisplayName(), ann.username);
}

TEST_F(Accounts, TellTheStatusOfARefusedEmailLogin) {
  Account& account = Start();
  ASSERT_TRUE(LogInDevice(account, true).succeeded);
  ASSERT_TRUE(Ask([&](auto success, auto error) { account.Register(ann, success, error); }).succeeded);
  account.Logout();

  // The first pair has a known address with a wrong password, the second an unknown address with a
  // valid password. Both are answered with 401, so the status does not tell which part was wrong.
  for (const auto& [email, password] : {std::pair{ann.email, std::string("wrong password")},
                                        {std::string("nobody@example.org"), ann.password}}) {
    // Declared inside the loop so that the second case cannot pass on the refusal of the first.
    std::optional<BackendError> refusal;
    account.LoginWithEmail(email, password, {}, {world, [&](const BackendError& error) { refusal = error; }});
    world.StepSeconds(1);
    ASSERT_TRUE(refusal) << email;
    EXPECT_EQ(refusal->code, 401) << email;
    EXPECT_FALSE(refusal->msg.empty()) << email;
    EXPECT_TRUE(account.IsGuest()) << email;
  }
}

TEST_F(Accounts, LogInThroughTheSocialNetworkOnlyToAnAccountThatExists) {
  Account& account = Start();
  EXPECT_EQ(
      Ask([&](auto success, auto error) { account.LoginWithFacebook("local:ann", success, error); }).error,
      "accountnotfound");

  EXPECT_TRUE(Ask([&](auto success, auto error) {
                account.RegisterWithFacebook("local:ann", success, error);
              }).succeeded);
  const std::string social = account.ID();
  EXPECT_FALSE(social.empty());
  EXPECT_FALSE(account.IsGuest());

  // Moves the same service object from the social account to a separate device account, which the
  // refused registration below must leave untouched.
  EXPECT_TRUE(LogInDevice(account, true).succeeded);
  const std::string device = account.ID();
  const bool deviceIsNew = account.IsNew();
  const DateTime deviceCreated = account.CreatedDate();
  EXPECT_EQ(
      Ask([&](auto success, auto error) { account.RegisterWithFacebook("local:ann", success, error); }).error,
      "That social login already has an account. Log in with it instead.");
  EXPECT_EQ(account.ID(), device);
  // The backend client keeps its own player id, so it is checked too: the account and the client
  // must agree on who is logged in.
  EXPECT_EQ(BackendClient::Current().PlayerId(), device);
  EXPECT_EQ(account.IsNew(), deviceIsNew) << "a refused registration changes nothing";
  EXPECT_EQ(account.CreatedDate(), deviceCreated);

  EXPECT_TRUE(Ask([&](auto success, auto error) {
                account.LoginWithFacebook("local:ann", success, error);
              }).succeeded);
  EXPECT_EQ(account.ID(), social);
}

TEST_F(Accounts, LinkAndUnlinkTheSocialNetworkAndTheDevice) {
  Account& account = Start();
  ASSERT_TRUE(LogInDevice(account, true).succeeded);
  const std::string device = account.ID();

  EXPECT_TRUE(
      Ask([&](auto success, auto error) { account.LinkWithFacebook("local:bo", success, error); }).succeeded);
  EXPECT_TRUE(Ask([&](auto success, auto error) {
                account.LoginWithFacebook("local:bo", success, error);
              }).succeeded);
  EXPECT_EQ(account.ID(), device);
  EXPECT_TRUE(Ask([&](auto success, auto error) { account.UnlinkWithFacebook(success, error); }).succeeded);
  EXPECT_EQ(
      Ask([&](auto success, auto error) { account.LoginWithFacebook("local:bo", success, error); }).error,
      "accountnotfound");

  EXPECT_TRUE(Ask([&](auto success, auto error) { account.UnlinkDeviceID(success, error); }).succeeded);
  // Creation is not allowed here, so the missing link shows as an error instead of being hidden by
  // a fresh account.
  EXPECT_TRUE(LogInDevice(account, false).error);
  // Linking still works after the refused login, and the id check at the end shows that the device
  // is tied to the same account again.
  EXPECT_TRUE(Ask([&](auto success, auto error) { account.LinkWithDeviceID(success, error); }).succeeded);
  EXPECT_TRUE(LogInDevice(account, false).succeeded);
  EXPECT_EQ(account.ID(), device);
}

TEST_F(Accounts, ReadAndChangeWhatTheBackendKeepsOfTheAccount) {
  Account& account = StartRegistered();

  std::optional<UserInfo> info;
  // This request and the next are both sent before the world is stepped, and the single step below
  // has to answer both.
  account.GetUserInfo({world, [&](const UserInfo& given) { info = given; }}, {});
  std::optional<std::string> foundName;
  account.GetAccountInformation(ann.email,
                                {world, [&](DateTime, const std::string& name) { foundName = name; }}, {});
  world.StepSeconds(1);
  // value() throws if no answer came, so the lines below reach through the optional only when it
  // is set.
  EXPECT_EQ(info.value().email, ann.email);
  EXPECT_EQ(info->username, ann.username);
  EXPECT_EQ(info->facebookId, "");
  EXPECT_EQ(foundName, ann.username);

  EXPECT_TRUE(
      Ask([&](auto success, auto error) { account.UpdateUserName("Annabel", success, error); }).succeeded);
  EXPECT_EQ(account.DisplayName(), "Annabel");
  // A refused name must leave the previous one in place, which the next line checks.
  EXPECT_TRUE(Ask([&](auto success, auto error) { account.UpdateUserName("A", success, error); }).error);
  EXPECT_EQ(account.DisplayName(), "Annabel");

  EXPECT_TRUE(Ask([&](auto success, auto error) {
                account.ChangePassword(ann.username, "a newer password", ann.email, success, error);
              }).succeeded);
  bool loggedIn = false;
  account.LoginWithEmail(ann.email, "a newer password", {world, [&] { loggedIn = true; }}, {});
  world.StepSeconds(1);
  EXPECT_TRUE(loggedIn);
}

TEST_F(Accounts, NeverLogTheirSecrets) {
  Account& account = Start();
  // The answers are ignored from here on, since only the logged lines matter. Refused and accepted
  // requests are mixed so that both kinds get a chance to log.
  LogInDevice(account, true);
  Ask([&](auto success, auto error) { account.Register(ann, success, error); });
  account.LoginWithEmail(ann.email, "wrong password", {}, {});
  account.LoginWithEmail(ann.email, ann.password, {}, {});
  Ask([&](auto success, auto error) { account.LinkWithDeviceID(success, error); });
  Ask([&](auto success, auto error) {
    account.ChangePassword(ann.username, "x", ann.email, success, error);
  });
  for (const std::string& line : world.Lines()) {
    EXPECT_THAT(line, testing::Not(testing::HasSubstr(ann.password)));
    EXPECT_THAT(line, testing::Not(testing::HasSubstr("wrong password")));
    EXPECT_THAT(line, testing::Not(testing::HasSubstr(SystemInfo::DeviceId())));
  }
}

}  // namespace
}  // namespace vorrak
