#include <functional>

#include "client/stand_in_services.h"
#include "core/loc.h"
#include "core/prefs.h"
#include "engine/assets.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/localization.h"
#include "engine/system_info.h"
#include "engine/text.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "net/backend/client_operations.h"
#include "services/account/account.h"
#include "services/analytics/analytics_client.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/lobby/lobby_connecter.h"
#include "services/player/user_data.h"
#include "services/service.h"
#include "support/backend/test_backend.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"
#include "ui/social_account/account/login_view.h"
#include "ui/social_account/account/user_registration_view.h"

namespace vorrak {
namespace {

// The password of the accounts made here; a test of a wrong password types some other text.
constexpr auto kPassword = "lanes of stone";

// The login scene with the client's own services on the real backend, reached as the title leaves it: the
// device logged in to an account of its own. The lobby is a stand-in.
class LoginScene : public testing::Test {
 protected:
  // Waiting for the button means that a test may click at once, without a wait of its own.
  LoginScene() {
    OpenLoginScene(world, backend);
    player.WaitFor("Log In");
  }

  // One run of the client on the backend, from its start to the login scene.
  static void OpenLoginScene(TestWorld& client, TestBackend& backend) {
    // The order matters: the backend and the lobby's replacement are in place before the services
    // are built, and the device login gets a second to be answered before the login scene is asked
    // for. Tests read the device's account id from the service right after this.
    backend.Attach(client);
    Assets::Provide("scenes/UI_Lobby", "children: [{name: Lobby Stand-in}]");
    client.Build("{extends: services/start_up}");
    client.StepFrames();
    Service::Account()->LoginWithDeviceID(true, {}, {});
    client.StepSeconds(1);
    Service::LoadingScreen()->LoadNextScene("UI_Login");
  }

  static bool ReachesLobby(TestWorld& client) {
    return client.StepUntil([] { return static_cast<bool>(FindObject("Lobby Stand-in")); }, 10);
  }
  bool ReachesLobby() { return ReachesLobby(world); }

  // An e-mail account made elsewhere, with a display name unless it is given none.
  backend::Login MakeEmailAccount(const std::string& email, const std::string& name = "") {
    // The counter makes the user names differ: "user1" for the first account of a test, "user2"
    // for the second. The display name takes a second request, made with the new account's own
    // ticket; without a name that request is left out and the account stays unnamed.
    backend::Login login = backend.Ask(backend::Register{.email = email,
                                                         .username = "user" + std::to_string(++made),
                                                         .password = kPassword,
                                                         .titleId = "vorrak"});
    if (!name.empty()) backend.Ask(backend::SetDisplayName{name}, login.ticket);
    return login;
  }

  // As the backend keeps it.
  backend::Login AccountOf(const std::string& email, const std::string& password = kPassword) {
    // Asks the backend directly, past the client, so a test can compare what the client believes
    // with what is stored. The password has to be the one the account was made with.
    return backend.Ask(backend::LoginWithEmail{.email = email, .password = password, .titleId = "vorrak"});
  }

  // The account that this device opens at the backend now.
  std::string DeviceAccount() {
    // Compared with the id from before a login, this shows whether the device has been linked to
    // another account in the meantime.
    const std::string device = SystemInfo::DeviceId();
    return backend.Ask(backend::LoginWithDevice{.deviceId = device, .titleId = "vorrak"}).playerId;
  }

  // The driver is a parameter because the restart test has a second client with a driver of its
  // own; the overload below uses the fixture's.
  static void LogIn(PlayerDriver& driver, const std::string& email, const std::string& password) {
    driver.Type("Login Panel/Email", email);
    driver.Type("Login Panel/Password", password);
    driver.Click("Log In");
  }
  void LogIn(const std::string& email, const std::string& password) { LogIn(player, email, password); }

  // Opens the registration form, fills it in and sends it.
  void SendRegistration(const std::string& username, const std::string& email, const std::string& password) {
    // The password goes into both fields, so a refusal that a test sees is not about a repeat that
    // differs. The age question is left open for the caller, which lets a test answer it with
    // Escape.
    player.Click("Login Panel/Alternatives/Register");
    player.Type("Register Window/Panel/Username", username);
    player.Type("Register Window/Panel/Email", email);
    player.Type("Register Window/Panel/Password", password);
    player.Type("Register Window/Panel/Repeat", password);
    player.Click("Register Window/Panel/Buttons/Create");
  }

  // Sends the registration form and answers the age question that follows with yes.
  void Register(const std::string& username, const std::string& email, const std::string& password) {
    // Waiting for the question's own text, rather than for a dialog window, keeps the Confirm
    // click from landing on some other message.
    SendRegistration(username, email, password);
    player.WaitForText(Loc::Get("DialogMessages/are_you_over_13"));
    player.Click("Dialog Window/Panel/Buttons/Confirm");
  }

  // Expects the name window to be open or about to open. A refused name leaves the window usable,
  // so a test may call this again after it has closed the message.
  void ChooseName(const std::string& name) {
    player.Type("Name Window/Panel/Username", name);
    player.Click("Name Window/Panel/Confirm");
  }

  // The order of these fields is needed: the driver is built from the world, and on the way out
  // the driver and the backend go before the world they work on.
  TestWorld world;
  TestBackend backend;
  PlayerDriver player{world};
  int made = 0;
};

// A no stores nothing, so the next click asks again; a yes stores 1 under "isOver13" and lets the
// player in.
TEST_F(LoginScene, AsksAGuestTheirAgeOnceOnThisDeviceAndThenPlaysOnTheDevicesAccount) {
  const std::string deviceAccount = Service::Account()->ID();
  player.Click("Play as guest");
  player.WaitFor("Age Window");
  // This also gives the client time to slip past an unanswered question, which would show here.
  EXPECT_FALSE(ReachesLobby());

  player.Click("Age Window/Panel/Buttons/No");
  player.WaitUntilGone("Age Window");
  EXPECT_FALSE(Prefs::Has("isOver13"));
  player.Click("Play as guest");
  player.Click("Age Window/Panel/Buttons/Yes");
  ASSERT_TRUE(ReachesLobby());
  EXPECT_EQ(Prefs::GetInt("isOver13"), 1);
  EXPECT_TRUE(Service::Account()->IsGuest());
  EXPECT_EQ(Service::Account()->ID(), deviceAccount);

  // No answer is given this time: reaching the lobby from the one click shows that the stored yes
  // was enough.
  Service::LoadingScreen()->LoadNextScene("UI_Login");
  player.Click("Play as guest");
  EXPECT_TRUE(ReachesLobby());
}

// The card is granted to the device's account alone and serves as a mark: finding it in the
// inventory at the end shows that the data was fetched again and is not left over from the e-mail
// account.
TEST_F(LoginScene, AGuestAfterAnEmailLoginPlaysOnTheDevicesAccountWithItsOwnCards) {
  const std::string deviceAccount = Service::Account()->ID();
  backend.Ask(backend::GrantItem{.playerId = deviceAccount, .itemId = "card_meteor"});
  MakeEmailAccount("bea@example.org", "Bea");
  // The e-mail account is 61 seconds old when it logs in. The test of an account just made, which
  // expects IsNew, has no such wait.
  world.StepSeconds(61);
  LogIn("bea@example.org", kPassword);
  ASSERT_TRUE(ReachesLobby());
  // Without this the later comparison would prove nothing, since the guest might never have left
  // the device's account.
  ASSERT_NE(Service::Account()->ID(), deviceAccount);

  Service::LoadingScreen()->LoadNextScene("UI_Login");
  player.Click("Play as guest");
  player.Click("Age Window/Panel/Buttons/Yes");
  ASSERT_TRUE(ReachesLobby());
  EXPECT_EQ(Service::Account()->ID(), deviceAccount) << "not the e-mail account just left";
  EXPECT_TRUE(Service::Account()->IsGuest());
  EXPECT_TRUE(Service::Account()->DisplayName().starts_with("Guest"));
  const std::vector<InventoryItem>& owned = Service::CloudData()->User().Inventory();
  EXPECT_TRUE(std::ranges::any_of(owned, [](const InventoryItem& item) { return item.id == "card_meteor"; }))
      << "the guest's own cards are fetched";
}

// Remember is ticked before the failed login, so a device link made before the password was
// checked would show as another account at the end.
TEST_F(LoginScene, AMistypedPasswordWithRememberLeavesTheDeviceOnItsAccount) {
  const std::string deviceAccount = Service::Account()->ID();
  MakeEmailAccount("bea@example.org", "Bea");
  player.Click("Login Panel/Options/Remember");
  LogIn("bea@example.org", "not the password");
  player.WaitForText("That e-mail address and password do not match. Check both and try again.");
  // The message may come before a link request has been answered, so the client runs for a second
  // more before the backend is asked.
  world.StepSeconds(1);
  EXPECT_EQ(DeviceAccount(), deviceAccount);
}

// The link is tried with one account and a wrong password, then another account logs in by e-mail.
// If the pending social login were kept, it would now belong to Cyra, and the last social login
// would go straight to the lobby instead of opening the link window.
TEST_F(LoginScene, AFailedLoginAndLinkDoesNotLinkTheSocialLoginToTheNextAccount) {
  MakeEmailAccount("bea@example.org", "Bea");
  MakeEmailAccount("cy@example.org", "Cyra");
  world.StepSeconds(61);
  player.Click("Social login");
  player.WaitFor("Link Window");
  player.Type("Link Window/Panel/Email", "bea@example.org");
  player.Type("Link Window/Panel/Password", "not the password");
  player.Click("Log in and link");
  player.WaitForText("That e-mail address and password do not match. Check both and try again.");
  player.Click("Dialog Window/Panel/Buttons/Continue");
  player.WaitUntilGone("Dialog Window");
  // The window is closed only where it is still open; the test holds whether or not the failure
  // leaves it there.
  if (player.Sees("Link Window/Panel/Close")) player.Click("Link Window/Panel/Close");

  LogIn("cy@example.org", kPassword);
  ASSERT_TRUE(ReachesLobby());
  EXPECT_EQ(Service::Account()->DisplayName(), "Cyra");
  Service::LoadingScreen()->LoadNextScene("UI_Login");
  player.Click("Social login");
  player.WaitFor("Link Window");
  EXPECT_FALSE(ReachesLobby()) << "the social login belongs to no account yet";
}

// The name is checked in the client and at the backend, and after the restart the id is compared
// too, so a second account of the same name would not pass.
TEST_F(LoginScene, RegistersANewPlayerWhoCanLogInAgainAfterARestart) {
  Register("AnnTheBold", "ann@example.org", kPassword);
  ASSERT_TRUE(ReachesLobby());
  EXPECT_FALSE(Service::Account()->IsGuest());
  EXPECT_EQ(Service::Account()->DisplayName(), "AnnTheBold");
  EXPECT_EQ(AccountOf("ann@example.org").displayName, "AnnTheBold");

  // Another run of the client, on the same backend.
  TestWorld restarted;
  // Service and FindObject are called without a world, so the scope has to come before the second
  // client is opened. It is declared after the world it names and therefore ends before that world
  // does.
  World::Scope scope(restarted);
  OpenLoginScene(restarted, backend);
  PlayerDriver again(restarted);
  LogIn(again, "ann@example.org", kPassword);
  ASSERT_TRUE(ReachesLobby(restarted));
  EXPECT_EQ(Service::Account()->DisplayName(), "AnnTheBold");
  EXPECT_EQ(Service::Account()->ID(), AccountOf("ann@example.org").playerId);
}

// What analytics hears of the registrations: a social connection only for a social one, and a login only
// when the player's data came.
TEST_F(LoginScene, ARegistrationReportsWhatHappened) {
  AnalyticsClient::Shared().Start("", "", "");
  // Two events that are not about the registration are dropped, so the comparison below can demand
  // the exact list of the others.
  const auto heard = [] {
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : AnalyticsClient::Shared().Recorded()) {
      if (event.Name() != "clientDevice" && event.Name() != "gameStarted") names.push_back(event.Name());
    }
    return names;
  };
  backend.Fail("get-combined-info", TestBackend::Fault::ServerError, 1);
  Register("AnnTheBold", "ann@example.org", kPassword);
  player.WaitForText(Loc::Get("DialogMessages/issues_fetching_data"));
  // The account was registered but its data did not come, so the single event is a failed login,
  // with neither a login nor a social connection beside it.
  EXPECT_THAT(heard(), testing::ElementsAre("loginFailed"));
}

// Escape answers the window in front only: first the age question, with its no, then the form behind it.
TEST_F(LoginScene, EscapeClosesOnlyTheWindowInFront) {
  // The form is sent but the question is left open, which puts two windows on the screen: the
  // question in front and the form behind it.
  SendRegistration("AnnTheBold", "ann@example.org", kPassword);
  player.WaitForText(Loc::Get("DialogMessages/are_you_over_13"));
  player.PressKey(Key::Escape);
  player.WaitUntilGone("Dialog Window");
  EXPECT_TRUE(player.Sees("Register Window/Panel/Buttons/Create"));
  player.PressKey(Key::Escape);
  player.WaitUntilGone("Register Window");
  EXPECT_TRUE(player.Sees("Log In"));
  EXPECT_FALSE(ReachesLobby()) << "a no registers nobody";
}

// The password differs from the one the address was made with. The stored name is read last, to
// show that the refused registration has not renamed the account it ran into.
TEST_F(LoginScene, RegisteringATakenAddressSaysSoAndStays) {
  MakeEmailAccount("bea@example.org", "Bea");
  Register("BeaAgain", "bea@example.org", "another password");
  player.WaitForText(Loc::Get("DialogMessages/email_already_exists"));
  EXPECT_FALSE(ReachesLobby());
  EXPECT_EQ(AccountOf("bea@example.org").displayName, "Bea");
}

// The right password would open the account, which makes this case harder than the one above: the
// client must neither enter it nor stay logged in to it. It differs from the account without a
// name further down, which a second registration does finish.
TEST_F(LoginScene, RegisteringWithThePasswordOfAnEstablishedAccountLeavesThePlayerWhereTheyWere) {
  const std::string deviceAccount = Service::Account()->ID();
  MakeEmailAccount("bea@example.org", "Bea");
  world.StepSeconds(61);
  Register("BeaAgain", "bea@example.org", kPassword);
  player.WaitForText(Loc::Get("DialogMessages/email_already_exists"));
  world.StepSeconds(1);
  EXPECT_FALSE(ReachesLobby());
  EXPECT_EQ(Service::Account()->ID(), deviceAccount);
  EXPECT_TRUE(Service::Account()->IsGuest());
  EXPECT_FALSE(Prefs::GetBool("canAutoLogin"));
}

// Each way in says what it does, whole and at its full size, in either language and on every screen.
TEST_F(LoginScene, EachWayInReadsWholeInBothLanguagesOnEveryScreen) {
  struct Case {
    const char* language;
    const char* guest;
  };
  for (const Case& c : {Case{"English", "play as guest"}, Case{"Spanish", "jugar como invitado"}}) {
    Localization::SetLanguage(c.language);
    // The three shapes are 4:3, 16:9 and a very wide one, so a label is tried both where width is
    // short and where height is.
    for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
      SCOPED_TRACE(fmt::format("{} {}x{}", c.language, screen.x, screen.y));
      Screen::SetResolution(screen.x, screen.y);
      // The layout gets two frames to follow the new size before anything is measured.
      world.StepFrames(2);
      // Compared in lower case, so the wording is checked and the button's capitals are left free.
      EXPECT_EQ(ToLower(player.TextOf("Login Panel/Guest/Label")), c.guest);
      for (const char* button : {"Login Panel/Guest", "Login Panel/Alternatives/Register",
                                 "Login Panel/Alternatives/Social", "Login Panel/Log In"}) {
        const Handle<GameObject> label = FindObject(std::string(button) + "/Label");
        const Handle<Text> text = label->GetComponent<Text>();
        // The text is laid out in the room that the label really has. A first glyph smaller than
        // the size asked for means that the text was shrunk to fit, which counts as a failure just
        // as a cut does.
        const TextBlock& block = text->Block(RectTransform::Of(*label).ActualSize());
        EXPECT_TRUE(!block.isCut && !block.glyphs.empty() && block.glyphs.front().size >= text->size)
            << button;
      }
    }
  }
  // Screen and language are set by static calls and not through the fixture, so the test puts them
  // back itself.
  Screen::SetResolution(1280, 720);
  Localization::SetLanguage("English");
}

// And the player, who answered the age question already, tries another name without being asked again.
TEST_F(LoginScene, ARegistrationRefusedForAnotherReasonSaysThatReasonInThePlayersLanguage) {
  MakeEmailAccount("bea@example.org", "Bea");  // user name "user1"
  Localization::SetLanguage("Spanish");
  // The address is new and only the user name is taken, so the message about a known address would
  // be the wrong one.
  Register("user1", "dee@example.org", kPassword);
  player.WaitForText("Ese nombre de usuario ya está ocupado. Prueba con otro.");
  EXPECT_FALSE(player.SeesText(Loc::Get("DialogMessages/email_already_exists")));
  EXPECT_FALSE(ReachesLobby());

  player.Click("Dialog Window/Panel/Buttons/Continue");
  player.WaitUntilGone("Dialog Window");
  // Only the user name is typed again. That the account can then be opened by its address and
  // password shows that the form kept its other fields through the refusal.
  player.Type("Register Window/Panel/Username", "DeeOfLanes");
  player.Click("Register Window/Panel/Buttons/Create");
  // A repeated age question would need a moment to appear, so its absence is checked after half a
  // second.
  world.StepSeconds(0.5);
  EXPECT_FALSE(player.SeesText(Loc::Get("DialogMessages/are_you_over_13")));
  ASSERT_TRUE(ReachesLobby());
  EXPECT_EQ(AccountOf("dee@example.org").displayName, "DeeOfLanes");
  Localization::SetLanguage("English");
}

// Whatever fails on the way in is told in the player's language with what to do next; the server's own
// English stays in the log.
TEST_F(LoginScene, EveryFailureOnTheWayInIsToldInThePlayersLanguage) {
  const std::string unreachable =
      "No se pudo contactar con el servidor. Comprueba tu conexión y vuelve a intentarlo.";
  const std::string troubled = "El servidor no pudo hacerlo ahora. Espera un momento y vuelve a intentarlo.";
  struct Case {
    const char* what;
    const char* failing;
    TestBackend::Fault fault;
    std::function<void()> attempt;
    // Refers to one of the two texts above, which are declared before the table and outlive it.
    const std::string& shown;
    const char* closing;  // the window that the attempt leaves open
  };
  // The cases share one client and run in this order, so each has to leave the login panel free
  // for the next. Three of them name the one request that fails, while the registration's
  // "/client/" names no single request.
  const Case cases[] = {
      {"a guest's login", "login-with-device", TestBackend::Fault::Unreachable,
       [&] {
         player.Click("Login Panel/Guest");
         player.Click("Age Window/Panel/Buttons/Yes");
       },
       unreachable, ""},
      {"a password recovery", "send-recovery-email", TestBackend::Fault::Unreachable,
       [&] {
         player.Click("Login Panel/Options/Forgot");
         player.Type("Forgot Window/Panel/Email", "dee@example.org");
         player.Click("Forgot Window/Panel/Send");
       },
       unreachable, "Forgot Window/Panel/Close"},
      // A status that no text of its own explains.
      {"an e-mail login", "login-with-email", TestBackend::Fault::BadGateway,
       [&] { LogIn("dee@example.org", kPassword); }, troubled, ""},
      {"a registration", "/client/", TestBackend::Fault::ServerError,
       [&] { Register("DeeOfLanes", "dee@example.org", kPassword); }, troubled, ""},
  };
  Localization::SetLanguage("Spanish");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fault is set just before the attempt and lifted once the message is closed; left in
    // place, it would spoil the next case as well.
    backend.Fail(c.failing, c.fault);
    c.attempt();
    player.WaitForText(c.shown);
    // This stands for the server's own English, which must not appear beside the translated text.
    EXPECT_FALSE(player.SeesText("Internal error"));
    player.Click("Dialog Window/Panel/Buttons/Continue");
    player.WaitUntilGone("Dialog Window");
    backend.Heal();
    if (*c.closing) player.Click(c.closing);
  }
  Localization::SetLanguage("English");
}

// The address is taken here too, but its account has no display name and the password is the right
// one, so the registration goes through and gives the existing account its name.
TEST_F(LoginScene, RegisteringAgainFinishesAnAccountThatWasLeftWithoutAName) {
  MakeEmailAccount("eve@example.org");
  Register("EveOfLanes", "eve@example.org", kPassword);
  ASSERT_TRUE(ReachesLobby());
  EXPECT_EQ(AccountOf("eve@example.org").displayName, "EveOfLanes");
}

TEST_F(LoginScene, AWrongPasswordSaysWhatToDoAndLeavesTheFormUsable) {
  MakeEmailAccount("bea@example.org", "Bea");
  LogIn("bea@example.org", "not the password");
  player.WaitForText("That e-mail address and password do not match. Check both and try again.");
  EXPECT_FALSE(ReachesLobby());

  player.Click("Dialog Window/Panel/Buttons/Continue");
  // Both fields are filled in again on the same panel, which shows that the failed attempt left
  // them open to typing.
  LogIn("bea@example.org", kPassword);
  ASSERT_TRUE(ReachesLobby());
  EXPECT_EQ(Service::Account()->DisplayName(), "Bea");
  EXPECT_FALSE(Service::Account()->IsGuest());
  // Remember was not ticked, so a login that works still leaves the automatic one off.
  EXPECT_FALSE(Prefs::GetBool("canAutoLogin"));
}

// The address has no dot after the @. The count of requests shows that the client stopped the form
// itself and that the backend was not the one to refuse it.
TEST_F(LoginScene, AFormThatBreaksARuleIsNotSent) {
  LogIn("bea@example", kPassword);
  player.WaitForText(Loc::Get("DialogMessages/provide_a_valid_email"));
  EXPECT_EQ(backend.CountRequests("login-with-email"), 0);
}

// Three names take three ways: "Cy_Ra" gets the message about valid names, "Bea" is taken and
// refused by the backend, and "Cyra" is accepted. With Remember ticked, the automatic login is on
// at the end.
TEST_F(LoginScene, AnAccountJustMadeChoosesItsNameAndThisDeviceRemembersIt) {
  MakeEmailAccount("bea@example.org", "Bea");
  MakeEmailAccount("cy@example.org");
  player.Click("Login Panel/Options/Remember");
  LogIn("cy@example.org", kPassword);
  player.WaitFor("Name Window");
  ChooseName("Cy_Ra");
  player.WaitForText(Loc::Get("DialogMessages/provide_valid_username"));
  player.Click("Dialog Window/Panel/Buttons/Continue");

  // A name that someone has is refused by the backend, and another may be tried.
  ChooseName("Bea");
  player.WaitForText(Loc::Get("BackendErrors/DisplayNameNotAvailable"));
  player.Click("Dialog Window/Panel/Buttons/Continue");

  ChooseName("Cyra");
  ASSERT_TRUE(ReachesLobby());
  EXPECT_EQ(AccountOf("cy@example.org").displayName, "Cyra");
  EXPECT_TRUE(Service::Account()->IsNew());
  EXPECT_TRUE(Prefs::GetBool("canAutoLogin"));
}

// The first social login finds no account and asks for one to link. The second, after a return to
// the login scene, opens no link window and has to arrive at the same player id.
TEST_F(LoginScene, ASocialLoginWithoutAnAccountLinksToAnEmailAccountAndThenLogsInByItself) {
  MakeEmailAccount("bea@example.org", "Bea");
  world.StepSeconds(61);
  player.Click("Social login");
  player.WaitFor("Link Window");
  player.Type("Link Window/Panel/Email", "bea@example.org");
  player.Type("Link Window/Panel/Password", kPassword);
  player.Click("Log in and link");
  ASSERT_TRUE(ReachesLobby());
  const std::string bea = AccountOf("bea@example.org").playerId;
  EXPECT_EQ(Service::Account()->ID(), bea);

  // The login scene forgets the social login; logging in there again needs no e-mail.
  Service::LoadingScreen()->LoadNextScene("UI_Login");
  player.Click("Social login");
  ASSERT_TRUE(ReachesLobby());
  EXPECT_EQ(Service::Account()->ID(), bea);
  EXPECT_EQ(Service::Account()->DisplayName(), "Bea");
}

// The taken name is tried first, so the name window has to survive a refusal here as it does after
// an e-mail login.
TEST_F(LoginScene, RegistersBySocialLoginWithANameChosenAfterwards) {
  MakeEmailAccount("bea@example.org", "Bea");
  player.Click("Register");
  player.Click("Use social login");
  player.WaitFor("Name Window");
  ChooseName("Bea");
  player.WaitForText(Loc::Get("BackendErrors/DisplayNameNotAvailable"));
  player.Click("Dialog Window/Panel/Buttons/Continue");
  ChooseName("Dex");
  ASSERT_TRUE(ReachesLobby());
  EXPECT_EQ(Service::Account()->DisplayName(), "Dex");
  EXPECT_FALSE(Service::Account()->IsGuest());

  // A second registration of the same social login is refused.
  Service::LoadingScreen()->LoadNextScene("UI_Login");
  player.Click("Register");
  player.Click("Use social login");
  player.WaitForText("That social login already has an account. Log in with it instead.");
  EXPECT_FALSE(ReachesLobby());
}

// Remember is ticked so that the automatic login is on beforehand; only then does finding it off
// after the return say anything.
TEST_F(LoginScene, ComingBackLogsThePlayerOutAndDropsTheLobbyLinkQuietly) {
  MakeEmailAccount("bea@example.org", "Bea");
  world.StepSeconds(61);
  player.Click("Login Panel/Options/Remember");
  LogIn("bea@example.org", kPassword);
  ASSERT_TRUE(ReachesLobby());
  ASSERT_TRUE(Prefs::GetBool("canAutoLogin"));
  StandInLobbyConnector& lobby =
      *world.Build("StandInLobbyConnector: {}").GetComponent<StandInLobbyConnector>();
  lobby.status = ConnectionStatus::Connected;
  // The connector has to outlive the scene change, since the service points to it during the
  // change and the test reads it afterwards.
  lobby.Host().MakePersistent();
  Service::SwapService<ILobbyConnecter>(lobby);

  Service::LoadingScreen()->LoadNextScene("UI_Login");
  player.WaitFor("Log In");
  EXPECT_TRUE(Service::Account()->IsGuest());
  EXPECT_TRUE(Service::Account()->DisplayName().starts_with("Guest"));
  EXPECT_FALSE(Prefs::GetBool("canAutoLogin"));
  EXPECT_EQ(lobby.quietly, true);
}

// The developer aids fill the forms from settings that a release leaves empty, so they give away no account.
TEST_F(LoginScene, TheFormFillingAidsShipWithoutATestAccount) {
  // Reads the field's content and not what is drawn, so a hint shown in an empty field cannot be
  // taken for filled-in text.
  const auto textOf = [](std::string_view path) {
    return FindObject(path)->GetComponent<InputField>()->GetText();
  };
  FindObject("Login Panel")->GetComponent<LoginView>()->Autofill();
  EXPECT_EQ(textOf("Login Panel/Email"), "");
  EXPECT_EQ(textOf("Login Panel/Password"), "");
  player.Click("Register");
  FindObject("Register Window")->GetComponent<UserRegistrationView>()->AutoFill();
  // The user name is the one field filled here; the three fields that could open an account are
  // checked to be empty.
  EXPECT_EQ(textOf("Register Window/Panel/Username"), "user2");
  for (const char* field : {"Email", "Password", "Repeat"})
    EXPECT_EQ(textOf(std::string("Register Window/Panel/") + field), "") << field;
}

// The whole road of a first start, from the title with its own services.
TEST(FirstStart, ANewPlayerChoosesRegionAndLanguageSkipsTheTutorialAndPlaysAsAGuest) {
  // Built by hand because the fixture would already have logged the device in and opened the login
  // scene. The driver is given a patience of 20, since the start from the title passes several
  // screens.
  TestWorld world;
  TestBackend backend;
  backend.Attach(world);
  Assets::Provide("scenes/UI_Lobby", "children: [{name: Lobby Stand-in}]");
  PlayerDriver player(world, {.patience = 20});
  Scenes::LoadNow("Title");
  player.Click("This machine");
  player.Click("English");
  player.Click("Skip");
  player.Click("Play as guest");
  player.Click("Age Window/Panel/Buttons/Yes");
  ASSERT_TRUE(world.StepUntil([] { return static_cast<bool>(FindObject("Lobby Stand-in")); }, 10));
  EXPECT_TRUE(Service::Account()->IsGuest());
  EXPECT_FALSE(Service::Account()->ID().empty());
}

}  // namespace
}  // namespace vorrak
