#include "client/stand_in_services.h"
#include "client/start_up/server_versioning.h"
#include "content/cards/card_meta_data.h"
#include "content/content_manager.h"
#include "content/match_settings.h"
#include "content/settings/lobby_servers.h"
#include "content/stores/card_skill_data_store.h"
#include "core/prefs.h"
#include "engine/draw/screen.h"
#include "engine/localization.h"
#include "engine/ui/rect_transform.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/onboarding_progress.h"
#include "services/service.h"
#include "support/backend/test_backend.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

// The title scene, with services that answer as the test says and the documents of the game's own backend.
// The login and the lobby are stand-ins.
class TitleRun {
 public:
  explicit TitleRun(OnboardingGroup completed = OnboardingGroup::None, Platform platform = Platform::Desktop)
      : world({.platform = platform}) {
    backend.Attach(world);
    Assets::Provide("services/start_up", R"(
name: Services
children:
  - extends: content/sources
  - extends: content/data_stores
  - name: Stand-ins
    StandInAccount: {}
    StandInDataFetcher: {}
    StandInLobbyConnector: {}
    StandInSocialNetwork: {}
    CloudDataStore: {}
    TitleData: {}
    UserData: {rewardSettings: settings/rewards, statsSettings: settings/battle_stats}
    LoadingScreen: {}
    MatchSettings: {}
)");
    // Each scene that can follow the title is cut down to a single named root, which is all that
    // EndsIn needs to tell them apart.
    Assets::Provide("scenes/UI_Login", "children: [{name: Login Stand-in}]");
    Assets::Provide("scenes/UI_Lobby", "children: [{name: Lobby Stand-in}]");
    Progress::Save(completed);
    Scenes::LoadNow("Title");
    GameObject& services = *FindRoot("Services");
    // The services have to outlive the title scene: tests read the account and the lobby through
    // these handles after the next scene has replaced it.
    services.MakePersistent();
    GameObject& standIns = *services.FindChild("Stand-ins");
    account = standIns.GetComponent<StandInAccount>();
    fetcher = standIns.GetComponent<StandInDataFetcher>();
    lobby = standIns.GetComponent<StandInLobbyConnector>();
    Service::SwapService<IAccount>(account);
    Service::SwapService<ICloudDataFetcher>(fetcher);
    Service::SwapService<ILobbyConnecter>(lobby);
    Service::SwapService<IFacebook>(standIns.GetComponent<StandInSocialNetwork>());
    Service::SwapService(standIns.GetComponent<CloudDataStore>());
    Service::SwapService(standIns.GetComponent<LoadingScreen>());
    Service::SwapService(standIns.GetComponent<MatchSettings>());
  }

  // A player whom this device logs in by itself.
  void KnowPlayer(std::string name) {
    // May be called after the constructor, because the fetcher copies `player` out only when a
    // fetch answers. An empty name is a case of its own: the device knows the account, but the
    // account has no display name yet.
    account->isGuest = false;
    account->canAutoLogin = true;
    fetcher->player = {.id = "device-account", .displayName = std::move(name)};
  }

  // Steps the world until the scene's root turns up, and gives false if the limit passes first, so
  // a start that hangs fails the expectation instead of blocking the test.
  bool EndsIn(std::string_view standIn) {
    return world.StepUntil([&] { return static_cast<bool>(FindRoot(standIn)); }, 20);
  }

  // Looks at roots only, not at their children. Without a match it gives an empty handle, which
  // tests as false; EndsIn and the check for a scene that must not load rely on that.
  static Handle<GameObject> FindRoot(std::string_view name) {
    for (const Handle<GameObject>& root : Scenes::Roots()) {
      if (root->Name() == name) return root;
    }
    return {};
  }

  // Declared before the player driver, which is built from it. Members are destroyed in reverse,
  // so the driver and the backend go before the world they work on.
  TestWorld world;
  TestBackend backend;
  PlayerDriver player{world, {.patience = 20}};
  Handle<StandInAccount> account;
  Handle<StandInDataFetcher> fetcher;
  Handle<StandInLobbyConnector> lobby;
};

// Only a title version strictly above the build asks for an update: 1.3 against 1.2 does, while
// 1.2 against 1.3 and 1 against 1 do not. Zero and negative title versions ask for nothing, even
// of build 0.
TEST(ServerVersioning, AsksForAnUpdateOnlyWhenTheBackendWantsANewerBuild) {
  struct Case {
    float title;
    float build;
    bool requiresUpdate;
  };
  for (const Case& c : {Case{0, 1, false}, Case{0, 0, false}, Case{1, 1, false}, Case{1.3f, 1.2f, true},
                        Case{1.2f, 1.3f, false}, Case{-1, 0, false}, Case{2, 0, true}}) {
    EXPECT_EQ(ServerVersioning::RequiresUpdate(c.title, c.build), c.requiresUpdate)
        << c.title << " against a build of " << c.build;
  }
}

TEST(StartUp, AFirstPlayAsksForRegionAndLanguageAndSkippingTheTutorialLeadsAGuestToTheLogin) {
  TitleRun run;
  run.player.Click("Ireland");
  EXPECT_EQ(run.lobby->GetRegion(), Region::Ireland);
  run.player.Click("Español");
  EXPECT_EQ(Localization::Language(), "Spanish");
  // The units were read before the choice; their names and skills now read in it too.
  const std::shared_ptr<UnitData> bulwark = ContentManager::GetUnitDataByAssetID("guardian_bulwark_1");
  // An assertion rather than an expectation, because the lines below dereference the pointer and
  // take the front of the list, which must not be empty.
  ASSERT_TRUE(bulwark && !bulwark->guardianSkillMetaData.empty());
  EXPECT_EQ(bulwark->unitName, "Baluarte");
  EXPECT_EQ(bulwark->guardianSkillMetaData.front().skillName, "Golpe de escudo");
  const CardMetaData* frost = CardSkillDataStore::Instance()->GetCardMetaDataByGroupId("card_frost_field");
  ASSERT_NE(frost, nullptr);
  EXPECT_EQ(frost->description, "Ralentiza el paso y los ataques de los enemigos.");
  run.player.WaitForText("batalla de práctica");
  EXPECT_TRUE(run.player.SeesText("Listo")) << "the status line follows the language chosen after it";
  EXPECT_FALSE(TitleRun::FindRoot("Canvas")->FindChild("Status/Spinner")->IsActive())
      << "nothing turns once the title is ready and waiting for the player";
  run.player.Click("Saltar");
  EXPECT_TRUE(run.EndsIn("Login Stand-in"));
  // Skipping counts as having finished the onboarding up to the lobby tour, so a later start does
  // not offer the tutorial again. The guest gets there with one device login and without any
  // connection to the lobby.
  EXPECT_EQ(Progress::GetLastCompletedGroup(), OnboardingGroup::LobbyTour);
  EXPECT_EQ(run.account->deviceLogins, 1);
  EXPECT_EQ(run.lobby->connects, 0);
}

// Whether a first play's picker leaves the game's name and tagline in sight, and stays on the screen, on
// every shape of screen from 4:3 to 21:9.
void ExpectPickerBelowTheName(std::string_view picker) {
  // Sets each resolution in turn and leaves the last one standing, so the clicks that follow a
  // call are made on the 2560x1080 screen.
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 800}, {1280, 720}, {2560, 1080}}) {
    Screen::SetResolution(screen.x, screen.y);
    const Handle<GameObject> canvas = TitleRun::FindRoot("Canvas");
    const Rect panel = RectTransform::Of(*canvas->FindChild(std::string(picker) + "/Panel")).ScreenRect();
    for (const char* part : {"Heading/Logo", "Heading/Tagline"}) {
      EXPECT_TRUE(panel.Intersection(RectTransform::Of(*canvas->FindChild(part)).ScreenRect()).IsEmpty())
          << picker << " covers " << part << " at " << screen.x << "x" << screen.y;
    }
    // Cutting the panel to the screen leaves it unchanged only if no part of it sticks out, so
    // this one comparison covers all four edges.
    EXPECT_EQ(panel.Intersection({{0, 0}, Vec2(screen)}), panel)
        << picker << " at " << screen.x << "x" << screen.y;
  }
}

TEST(StartUp, TheFirstPlaysPickersAndTutorialPromptLeaveTheGamesNameInSightOnEveryShapeOfScreen) {
  TitleRun run;
  // The picker has to be on show before it is measured. Each step below likewise waits for its own
  // window, then measures it, then clicks it away to bring up the next.
  run.player.WaitFor("Ireland");
  ExpectPickerBelowTheName("Region Picker");
  run.player.Click("Ireland");
  run.player.WaitFor("Español");
  ExpectPickerBelowTheName("Language Picker");
  run.player.Click("English");
  run.player.WaitForText("Welcome, commander!");
  ExpectPickerBelowTheName("Dialog Window");
}

TEST(StartUp, AFirstPlayWithANameThatSkipsTheTutorialGoesToTheLobby) {
  TitleRun run;
  run.KnowPlayer("Ada");
  run.player.Click("Virginia");
  run.player.Click("English");
  run.player.Click("Skip");
  EXPECT_TRUE(run.EndsIn("Lobby Stand-in"));
  // The account has a display name, so it is kept. The same start with an empty name logs the
  // player out and ends at the login.
  EXPECT_FALSE(run.account->wasLoggedOut);
}

TEST(StartUp, ConfirmingTheTutorialLooksForAPracticeMatchThroughTheLobby) {
  TitleRun run;
  run.player.Click("Seoul");
  run.player.Click("English");
  run.player.WaitForText("Welcome, commander!");
  run.player.Click("Play it");
  // Played as a guest, so asked once on this device, as playing as a guest asks.
  run.player.WaitForText(Localization::Get("Login/age_question"));
  run.player.Click("Yes");
  // Waits for the message rather than checking at once, because the connection answers a moment
  // after it is asked and the search is sent only over a standing one. Counting exactly one also
  // catches a search sent twice.
  run.player.WaitUntil("the lobby is asked for a match",
                       [&] { return std::ranges::count(run.lobby->sent, "FindMatchForUser") == 1; });
  EXPECT_EQ(run.lobby->connects, 1);
  EXPECT_EQ(run.lobby->GetRegion(), Region::Seoul);
  // Asking for the match completes nothing: a player who leaves now is still offered the tutorial
  // at the next start.
  EXPECT_EQ(Progress::GetLastCompletedGroup(), OnboardingGroup::None);
}

TEST(StartUp, AGuestWhoSaysTheyAreUnderThirteenPlaysNoTutorialAndGoesToTheLogin) {
  TitleRun run;
  run.player.Click("Seoul");
  run.player.Click("English");
  run.player.Click("Play it");
  run.player.WaitForText(Localization::Get("Login/age_question"));
  run.player.Click("No");
  EXPECT_TRUE(run.EndsIn("Login Stand-in"));
  EXPECT_EQ(std::ranges::count(run.lobby->sent, "FindMatchForUser"), 0);
  // The refusal is not stored under this key, so no answer is on record for this device.
  EXPECT_FALSE(Prefs::Has("isOver13"));
}

TEST(StartUp, ATutorialWhoseLobbyCannotBeReachedOffersToRetryAndThenLooksForItsMatch) {
  TitleRun run;
  run.lobby->failingConnects = 1;
  run.player.Click("Seoul");
  run.player.Click("English");
  run.player.Click("Play it");
  run.player.Click("Yes");
  run.player.WaitForText("Could not reach the lobby");
  EXPECT_EQ(std::ranges::count(run.lobby->sent, "FindMatchForUser"), 0);
  run.player.Click("Retry");
  run.player.WaitUntil("the lobby is asked for a match",
                       [&] { return std::ranges::count(run.lobby->sent, "FindMatchForUser") == 1; });
  // One attempt that failed and one made by Retry. No search may be sent in between, which the
  // count of zero above checks.
  EXPECT_EQ(run.lobby->connects, 2);
}

// A guest who has finished the tutorial match but not the lobby steps goes to the lobby, while one
// past those steps goes to the login. With a device account the display name decides: "Ada" enters
// the lobby, and an empty name is logged out and sent to the login.
TEST(StartUp, ALaterStartGoesStraightOnByWhereTheOnboardingStandsAndWhoThePlayerIs) {
  struct Case {
    OnboardingGroup completed;
    std::optional<std::string> knownPlayer;
    std::string_view endsIn;
    bool isLoggedOut;
  };
  for (const Case& c : {Case{OnboardingGroup::LobbyTour, {}, "Login Stand-in", false},
                        Case{OnboardingGroup::LobbyWelcome, {}, "Login Stand-in", false},
                        Case{OnboardingGroup::MatchTutorial, {}, "Lobby Stand-in", false},
                        Case{OnboardingGroup::LobbyTour, "Ada", "Lobby Stand-in", false},
                        Case{OnboardingGroup::LobbyTour, "", "Login Stand-in", true}}) {
    SCOPED_TRACE(fmt::format("{} {}", c.completed, c.knownPlayer.value_or("guest")));
    TitleRun run(c.completed);
    if (c.knownPlayer) run.KnowPlayer(*c.knownPlayer);
    EXPECT_TRUE(run.EndsIn(c.endsIn));
    EXPECT_EQ(run.account->wasLoggedOut, c.isLoggedOut);
  }
}

// Each case arranges a fault, the message it must bring up and the scene reached after Retry. The
// faults are counted, so the first round uses them up and the retried step succeeds.
TEST(StartUp, AStepThatFailsOffersToRetryItAndThenGoesOn) {
  struct Case {
    std::string_view failure;
    std::function<void(TitleRun&)> arrange;
    std::string_view message;
    std::string_view endsIn;
  };
  const Case cases[] = {
      {"login", [](TitleRun& run) { run.account->failingLogins = 1; }, "Could not load the data (your)",
       "Login Stand-in"},
      {"catalogue", [](TitleRun& run) { run.fetcher->failing.insert("catalog"); },
       "Could not load the data (game)", "Login Stand-in"},
      {"title data", [](TitleRun& run) { run.fetcher->failing.insert("title"); },
       "Could not load the data (game)", "Login Stand-in"},
      {"player data",
       [](TitleRun& run) {
         // A named player is needed for this case to end in the lobby; the others run as a guest
         // and end at the login.
         run.KnowPlayer("Ada");
         run.fetcher->failing.insert("player");
       },
       "Could not load the data (your)", "Lobby Stand-in"},
      {"content",
       [](TitleRun& run) {
         // As many faults as the content manager makes attempts: with fewer, one of its own
         // repeats would succeed and the message would not appear.
         run.backend.Fail("balance.json", TestBackend::Fault::Unreachable, ContentManager::kBalanceAttempts);
       },
       "The game data could not be downloaded", "Login Stand-in"},
      {"card metadata",  // a failure found before the game data is asked for is tried again unseen
       [](TitleRun& run) { run.backend.Fail("cards.json", TestBackend::Fault::ServerError, 2); },
       "Could not load the data (game)", "Login Stand-in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    TitleRun run(OnboardingGroup::LobbyTour);
    c.arrange(run);
    run.player.WaitForText(c.message);
    run.player.Click("Retry");
    EXPECT_TRUE(run.EndsIn(c.endsIn));
    (void)run.world.TakeError("balance");
    // Takes out every logged error of this name, as one failure may log several. In the cases that
    // log none, the first call gives false and the loop ends at once.
    while (run.world.TakeError("CardMetaDatas")) {
    }
  }
}

TEST(StartUp, APhoneTriesTheSocialLoginFirstAndFallsBackToTheDevice) {
  for (const Platform platform : {Platform::Android, Platform::Desktop}) {
    SCOPED_TRACE(static_cast<int>(platform));
    TitleRun run(OnboardingGroup::LobbyTour, platform);
    EXPECT_TRUE(run.EndsIn("Login Stand-in"));
    const bool isPhone = platform != Platform::Desktop;
    // The token is the one the social network hands out from its earlier session. That login is
    // answered with an unknown account, so both platforms end up with a single device login, and
    // only the phone has a token on record.
    EXPECT_EQ(run.account->socialTokens,
              isPhone ? std::vector<std::string>{"local:earlier-run"} : std::vector<std::string>{});
    EXPECT_EQ(run.account->deviceLogins, 1);
    // Only a social login that was tried is reported, and a desktop tries none. A phone's game log is silent.
    if (!isPhone) EXPECT_FALSE(run.world.HasLogged("Social login"));
    EXPECT_FALSE(run.world.HasLogged("Auto Login Failed"));
  }
}

TEST(StartUp, QuittingAfterAFailureEndsTheGame) {
  TitleRun run(OnboardingGroup::LobbyTour);
  run.account->failingLogins = 2;
  run.player.Click("Quit");
  EXPECT_TRUE(run.world.HasQuit());
}

TEST(StartUp, AnOutdatedClientSendsThePlayerToTheUpdateAndGoesNoFurther) {
  TitleRun run(OnboardingGroup::LobbyTour);
  // Set after the scene has loaded, yet in time: the title data is copied when its fetch answers,
  // not when it is asked for.
  run.fetcher->titleData["serverVersion"] = "1.5";
  run.player.WaitForText("A new version of Vorrak is out");
  run.player.Click("Continue");
  // Gives a start that wrongly went on the time to load the next scene; without the pause the
  // check below could pass too early.
  run.player.Wait(3);
  EXPECT_FALSE(TitleRun::FindRoot("Login Stand-in"));
  // The login comes before the version check, so one has been made even though the start stops
  // here.
  EXPECT_EQ(run.account->deviceLogins, 1);
  EXPECT_EQ(Scenes::ActiveName(), "Title");
}

}  // namespace
}  // namespace vorrak
