/*
 * Plays through the lobby's pages for rewards, advertisements, the daily login, match results,
 * prompts and settings, and compares what the player sees with what the client's services and the
 * backend hold. Each test makes its own LobbyVisit and acts through its PlayerDriver, while
 * visit.Do runs code against the game's state and visit.backend is asked directly, past the
 * client. Where the lobby must find something on arrival, the visit is made with entersLobby
 * false, the data is put in place, and only then is the lobby entered.
 */
#include <functional>
#include <tuple>

#include "client/lobby_visit.h"
#include "content/content_manager.h"
#include "content/settings/xp_level_progress.h"
#include "content/stores/data_stores.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/localization.h"
#include "engine/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "match/protocol/guardian_match_usage.h"
#include "net/backend/backend_client.h"
#include "net/backend/client_operations.h"
#include "net/backend/server_operations.h"
#include "presentation/window_mode.h"
#include "services/data/cloud_data_store.h"
#include "services/match/match_results_panel_manager.h"
#include "services/player/user_data.h"
#include "services/player/wallet.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "ui/collection_store/rewards/daily_login.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

TEST(RewardScreens, TheRewardCentreIsReachedFromTheMainMenuAndSaysWhenNothingWaits) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Bottom Bar/Rewards");
  player.WaitFor("Reward Center Page");
  player.WaitFor("Nothing Waiting");
  // Nothing to claim offers no claim, not even a greyed one.
  EXPECT_FALSE(player.Sees("Claim Button"));
  // The list's own word sits on a panel, as the contents beside it do, not on the backdrop.
  ASSERT_TRUE(player.SeesText("No rewards are waiting."));
  // A narrow, a common and a very wide shape, with ratios of about 1.33, 1.78 and 2.37, since a
  // layout that holds in one may come apart in another.
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
    visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
    // The layout has to follow the new size before the rectangles are measured.
    player.Frames(2);
    EXPECT_TRUE(visit.Do([] {
      const Handle<GameObject> words = FindObject("Reward Center Page")->FindDescendant("Empty");
      const Rect area = RectTransform::Of(*words).ScreenRect();
      // Climbs from the words through their parents, so a panel that merely lies beside them in
      // the tree does not count.
      for (Handle<GameObject> above = words->Parent(); above; above = above->Parent()) {
        const Handle<Image> image = above->GetComponent<Image>();
        // The intersection equals the words' own area only if the parent covers them completely.
        // Words from x 100 to 300 on a panel from 120 to 400 give 120 to 300, whose left edge
        // differs, so that panel is refused.
        const Rect both = RectTransform::Of(*above).ScreenRect().Intersection(area);
        if (image && image->sprite.name == "kit/panel" && both.min == area.min && both.max == area.max)
          return true;
      }
      // Reached when the climb passes the topmost parent without a covering panel.
      return false;
    })) << screen.x
        << "x" << screen.y;
  }
  // The size is set on Screen, not on this visit, so it is put back for whatever runs next.
  visit.Do([] { Screen::SetResolution(1280, 720); });
}

TEST(RewardScreens, ANewAccountsStarterItemsLeaveNothingToClaimInTheRewardCentre) {
  LobbyVisit visit("ada", {.isNew = true});
  PlayerDriver& player = visit.player;
  // Without this wait the reward centre could be empty simply because the items had not arrived,
  // and the checks below would prove nothing.
  player.WaitUntil("the starter items have come", [&] {
    return visit.Do([] {
      return std::ranges::count(Service::CloudData()->InventoryItems, "noobie_items", &InventoryItem::id) > 0;
    });
  });
  (void)visit.world.TakeError("NOOBIE RPC FIRED");
  // The starter items are in the inventory by now, yet the button must show no count of things
  // waiting.
  EXPECT_FALSE(player.Sees("Bottom Bar/Rewards/Count"));
  player.Click("Bottom Bar/Rewards");
  player.WaitFor("Reward Center Page");
  player.WaitFor("Nothing Waiting");
  // Nothing to claim offers no claim, not even a greyed one.
  EXPECT_FALSE(player.Sees("Claim Button"));
}

TEST(RewardScreens, AGuestIsOfferedTheLoginInsteadOfTheAccountButtons) {
  LobbyVisit visit("ada", {.isGuest = true});
  PlayerDriver& player = visit.player;
  player.Click("Settings Button");
  player.WaitFor("Settings Page");
  player.WaitFor("Log In Button");
  // The absent buttons are looked for only after the login button has come, when the page is known
  // to be showing its account part.
  EXPECT_FALSE(player.Sees("Log Out Button"));
  EXPECT_FALSE(player.Sees("Link Button"));
  EXPECT_FALSE(player.Sees("Add Email Button"));
}

TEST(RewardScreens, TheSettingsChooseToFillTheScreenAndKeepTheChoice) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Settings Button");
  // The same control is clicked twice: the first click must fill the screen and the second must
  // leave it, so the test also relies on the visit starting in a window.
  for (const bool fills : {true, false}) {
    player.Click("Settings Page/Full Screen");
    visit.Do([&] {
      EXPECT_EQ(Screen::IsFullScreen(), fills);
      EXPECT_EQ(WindowMode::IsFullScreenChosen(), fills) << "the next start opens the same way";
    });
  }
}

TEST(RewardScreens, ASignedInPlayerLogsOutFromTheSettings) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Settings Button");
  player.WaitFor("Settings Page");
  player.WaitFor("Log Out Button");
  EXPECT_FALSE(player.Sees("Log In Button"));
  EXPECT_FALSE(player.Sees("Link Button")) << "the account is linked already";
  EXPECT_FALSE(player.Sees("Add Email Button")) << "the account has an e-mail";
  player.Click("Log Out Button");
  player.WaitUntil("the login scene loads", [&] { return visit.IsIn("Login Stand-in"); }, 10);

  // The services outlive the lobby; none of the lobby's screens still listens to them.
  visit.Do([] {
    CloudDataStore& cache = *Service::CloudData();
    // Each event is raised by hand once the lobby is gone. A lobby screen that had left its
    // listener behind would be called here, after its objects were destroyed.
    for (Event<bool>* updated : {&cache.InventoryUpdated, &cache.CatalogUpdated, &cache.UserCurrenciesUpdated,
                                 &cache.UserDataUpdated, &cache.CombinedDataUpdated})
      updated->Raise(true);
    Service::Wallet()->CurrencyUpdated.Raise();
    Service::LobbyConnector()->Connected.Raise();
  });
  // Gives anything a listener might have put off to a later frame the time to show. The player
  // must still be in the login scene afterwards.
  player.Frames(3);
  EXPECT_TRUE(visit.IsIn("Login Stand-in"));
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

TEST(ProfileScreens, TheCareerOpensFromTheMainMenuButAGuestIsAskedToLogIn) {
  {
    // This visit has a block of its own, so it is over before the guest's visit opens.
    LobbyVisit visit;
    visit.player.Click("Career Button");
    visit.player.WaitFor("Career Page");
    EXPECT_TRUE(visit.player.SeesText("ada"));
    // Before a first rated match nothing is the most used, and the record is empty: the page says how both
    // fill, since a practice or the tutorial, won or lost, counts for neither.
    visit.player.WaitForText("Play a rated match and the hero and guardians you use most show here.");
    EXPECT_TRUE(visit.player.SeesText("Rated matches only: practice and the tutorial do not count."));
    EXPECT_FALSE(visit.player.Sees("Most Used/Guardian 1"));
    visit.Do([] {
      // Changes only the client's copy of the data; the backend is not told of these three plays.
      // The event is raised by hand because writing to the map does not itself tell the listeners.
      Service::CloudData()->UserData["TotalPlayed"] = "3";
      Service::CloudData()->UserDataUpdated.Raise(true);
    });
    // The page is left and opened again, and the second opening must show the guardian that was
    // absent from the first.
    visit.player.Click("Career Page/Header/Back");
    visit.player.Click("Career Button");
    visit.player.WaitFor("Most Used/Guardian 1");
    EXPECT_FALSE(visit.player.SeesText("Play a rated match and the hero"));
  }
  LobbyVisit guest("bea", {.isGuest = true});
  guest.player.Click("Career Button");
  // The message is waited for first, so the career page is looked for once the click has had its
  // effect.
  guest.player.WaitForText("Log in to keep a career");
  EXPECT_FALSE(guest.player.Sees("Career Page"));
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

TEST(RewardScreens, AWatchedAdvertisementBringsTheLobbysReward) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Ad Center/Watch");
  player.WaitForText("Reward collected!", 10);
  constexpr int kAdCredits = 50;
  player.WaitUntil("the wallet holds the reward", [&] {
    return visit.Do([] { return Service::Wallet()->StandardAmount(); }) == kAdCredits;
  });
  // The wallet is the client's view and this is the backend's. Both are checked because either
  // could change without the other.
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), kAdCredits);
  // What a restarted client reads.
  bool answered = false;
  visit.Do([&] {
    // The listener is added before the request is sent, so the answer cannot slip past it.
    Service::CloudData()->UserCurrenciesUpdated.Add(*visit.account, [&](bool) { answered = true; });
    Service::CloudData()->UpdateUserCurrencies();
  });
  player.WaitUntil("the backend answers", [&] { return answered; });
  // The listener writes to a local of this test by reference. That local is destroyed before the
  // visit is, so the listener must not stay on the event.
  visit.Do([&] { Service::CloudData()->UserCurrenciesUpdated.Remove(*visit.account); });
  // Had the reward been added to the client's wallet alone, this fresh read would have taken it
  // away again.
  EXPECT_EQ(visit.Do([] { return Service::Wallet()->StandardAmount(); }), kAdCredits);
}

// An advertisement that fails or is skipped asks for nothing; the next one watched to the end still pays.
TEST(RewardScreens, AnAdvertisementSkippedOrFailedBringsNothingAndLeavesTheWatchButton) {
  constexpr int kAdCredits = 50;
  // Each outcome gets a lobby and an account balance of its own. With one visit for both, the
  // second pass would end at 100 rather than 50.
  for (AdShowResult outcome : {AdShowResult::Skipped, AdShowResult::Failed}) {
    SCOPED_TRACE(EnumName(outcome));
    LobbyVisit visit;
    PlayerDriver& player = visit.player;
    // The advertisement reads its outcome from this component, so it is set before the button is
    // clicked.
    visit.Do([&] { FindComponent<LocalAdvertisements>()->outcome = outcome; });
    player.Click("Ad Center/Watch");
    // Nothing is expected to happen, so there is no condition to wait for, and a fixed time gives
    // a wrong reward or window the chance to appear.
    player.Wait(5);
    EXPECT_FALSE(player.Sees("Loading Window"));
    EXPECT_FALSE(player.Sees("Dialog Window"));
    EXPECT_FALSE(visit.lobby.world.HasLogged("Granting ad reward"));
    EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 0);
    // One line covers both outcomes: a failed advertisement must have logged this error, and a
    // skipped one must not have.
    EXPECT_EQ(visit.world.TakeError("The ad failed to be shown."), outcome == AdShowResult::Failed);

    // The same visit goes on, so this also shows that the first attempt did not use up the button
    // or the reward.
    visit.Do([&] { FindComponent<LocalAdvertisements>()->outcome = AdShowResult::Finished; });
    player.Click("Ad Center/Watch");
    player.WaitForText("Reward collected!", 10);
    EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), kAdCredits);
  }
}

TEST(RewardScreens, AnAdvertisementRewardTheLobbyRefusesEndsTheWaitWithAMessage) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  // Watched to the limit on another device since this client read its timers.
  const DateTime now = visit.Do([] { return Time::UtcNow(); });
  // Written to the backend behind the client's back. The client still holds its older timers, so
  // it offers the advertisement, and the refusal has to come from the lobby.
  visit.backend.Ask(backend::UpdatePlayerData{
      .playerId = visit.login.playerId, .data = {{"LastAdReward", DateText(now)}, {"AdsWatched", "3"}}});
  player.Click("Ad Center/Watch");
  player.WaitForText("No reward came for this advertisement", 20);
  // The refusal must end the wait as well as explain it; a loading window left open would cover
  // the lobby.
  EXPECT_FALSE(player.Sees("Loading Window"));
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 0);
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// Enters with the catalogue and the player's data and reward timers read as the title screen reads them.
void EnterAsFromTheTitleScreen(LobbyVisit& visit) {
  // The visit must have been made with entersLobby false. UserRewards is put in as the service
  // before the data is fetched again, so it is in place when the answers come, and the lobby is
  // entered last, when there is something to decide on.
  visit.Do([] { Service::SwapService(Service::CloudData()->Host().GetComponent<UserRewards>()); });
  visit.Refetch();
  visit.EnterLobby();
}

TEST(RewardScreens, ANewPlayersFirstLoginShowsTheCalendarAndPaysDayOne) {
  // The day's reward is due only because of hasLoginRewardToday; left at its default, as in the
  // test of the returning player, no calendar comes.
  LobbyVisit visit("ada", {.entersLobby = false, .hasLoginRewardToday = false});
  EnterAsFromTheTitleScreen(visit);
  PlayerDriver& player = visit.player;
  player.WaitFor("Daily Login Window", 10);
  EXPECT_FALSE(player.Sees("Yesterday")) << "the first day has none before it";
  EXPECT_TRUE(player.SeesText("Credits")) << "day one pays credits";
  // The player sees the credits arrive as the day's reward is collected, not before.
  const std::string balance = "Top Bar/Row/Standard Currency/Label";
  // Time for credits that came too early to show. The label must still read 0 before the reward is
  // collected.
  player.Wait(1);
  EXPECT_EQ(player.TextOf(balance), "0");
  player.Click("Daily Login Window/Panel/Collect");
  player.WaitUntilGone("Daily Login Window");

  const int standard = 100;  // the first day's credits
  player.WaitUntil("the wallet holds the day's credits",
                   [&] { return visit.Do([] { return Service::Wallet()->StandardAmount(); }) == standard; });
  // Waited for separately from the wallet, since the label may follow the amount a little later.
  player.WaitUntil("the top bar shows them", [&] { return player.TextOf(balance) == "100"; });
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), standard);
  // User data is kept as text, so the count is compared with "1". It shows that the backend, and
  // not just this client, knows of the first day.
  const backend::Data stored =
      visit.backend.Ask(backend::GetUserData{.playerId = visit.login.playerId, .keys = {"LoginCount"}});
  EXPECT_EQ(stored.data.at("LoginCount"), "1");
}

TEST(RewardScreens, TheCalendarNamesWhatEachDayPaysInThePlayersLanguage) {
  LobbyVisit visit("ada", {.entersLobby = false, .hasLoginRewardToday = false});
  // Set before the lobby is entered, so the calendar is built in Spanish from the start.
  visit.Do([] { Localization::SetLanguage("Spanish"); });
  EnterAsFromTheTitleScreen(visit);
  visit.player.WaitFor("Daily Login Window", 10);
  EXPECT_TRUE(visit.player.SeesText("Créditos"));
  EXPECT_TRUE(visit.player.SeesText("Carta de batalla"));
  // The two checks above would pass if only some of the days were translated; this one finds an
  // English name left among them.
  EXPECT_FALSE(visit.player.SeesText("Credits"));
}

TEST(RewardScreens, APlayerRewardedTodaySeesNoCalendarOnReturning) {
  LobbyVisit visit("ada", {.entersLobby = false});
  EnterAsFromTheTitleScreen(visit);
  // Long enough for a calendar that was wrongly due to open. The balance of 0 below then shows
  // that no day was paid without a window either.
  visit.player.Wait(3);
  EXPECT_FALSE(visit.player.Sees("Daily Login Window"));
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 0);
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// As a match leaves the results for the visitor's client: won, with `xpGained` and a level gained.
void HoldResultsOfAWonMatchWithALevelGained(LobbyVisit& visit, int xpGained) {
  // The list is replaced as a whole, so no entry from an earlier match stays in it. The account id
  // is the visitor's own, which makes this entry theirs.
  MatchResultsPanelManager::MatchResultValues() = {{.currencyAward = 60,
                                                    .waveReached = 5,
                                                    .leveledUp = true,
                                                    .matchWon = true,
                                                    .xpGained = xpGained,
                                                    .accountID = visit.login.playerId,
                                                    .userName = "ada",
                                                    .team = TEAM_ID::TeamA}};
}

// Whichever size of team the match had, its results page leads on to the level-up.
TEST(RewardScreens, ALevelGainedInAMatchOfAnySizeShowsTheLevelUpAfterItsResults) {
  struct Case {
    MatchType type;
    int lanes;
    std::string_view page;
  };
  // There are two lanes for every player on a team: one a side gives 2, two give 4 and three give
  // 6.
  for (const Case& c :
       {Case{MatchType::OneVsOne, 2, "Match Results 1v1"}, Case{MatchType::TwoVsTwo, 4, "Match Results 2v2"},
        Case{MatchType::ThreeVsThree, 6, "Match Results 3v3"}}) {
    SCOPED_TRACE(c.page);
    LobbyVisit visit("ada", {.entersLobby = false});
    // The results and the match settings are both set before the lobby is entered, because it is
    // on arrival that the lobby picks the page for this size of match.
    visit.Do([&] {
      HoldResultsOfAWonMatchWithALevelGained(visit, 400);
      visit.settings->MatchType = c.type;
      visit.settings->LanesToCreate = c.lanes;
    });
    visit.EnterLobby();
    visit.player.WaitFor(c.page);
    visit.player.WaitFor("Level Up", 10);
    // Nobody clicks here: the level-up has to leave by itself.
    visit.player.WaitUntilGone("Level Up", 10);
  }
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// A long name, such as a bot's, is cut with an ellipsis at the size of the others rather than shrunk.
TEST(MatchResultsScreen, ALongNameKeepsTheSizeOfTheOtherNames) {
  LobbyVisit visit("ada", {.entersLobby = false});
  visit.Do([&] {
    // The two names share a team, so both rows stand on the same page: "ada" with 3 letters fits,
    // and the other with 26 does not.
    MatchResultsPanelManager::MatchResultValues() = {
        {.matchWon = true, .accountID = visit.login.playerId, .userName = "ada", .team = TEAM_ID::TeamA},
        {.matchWon = true,
         .accountID = "bot-1",
         .userName = "CommanderGuardianOfTheVoid",
         .team = TEAM_ID::TeamA}};
    visit.settings->MatchType = MatchType::TwoVsTwo;
    visit.settings->LanesToCreate = 4;
  });
  visit.EnterLobby();
  visit.player.WaitFor("Match Results 2v2");
  const auto [shortName, longName] = visit.Do([] {
    const Handle<GameObject> rows = FindObject("Match Results 2v2")->FindDescendant("Rows");
    // Lays the name out in the size it really has on the page and returns the size of its first
    // glyph and whether it was cut. A name without glyphs gives size 0.
    const auto shown = [&](const char* row) {
      const Handle<GameObject> name = rows->FindChild(row)->FindChild("Who/Name");
      const TextBlock& block =
          name->GetComponent<Text>()->Block(name->GetComponent<RectTransform>()->ActualSize());
      return std::pair{block.glyphs.empty() ? 0.f : block.glyphs.front().size, block.isCut};
    };
    return std::pair{shown("Player 1"), shown("Player 2")};
  });
  EXPECT_FALSE(shortName.second);
  EXPECT_TRUE(longName.second) << "the long name is cut";
  // Two blank names would both have size 0 and compare equal below, so 0 is ruled out first.
  EXPECT_GT(shortName.first, 0.f);
  EXPECT_FLOAT_EQ(longName.first, shortName.first);
}

// A name has the width of the guardians under it as well as its own, and a wide screen's spare width: up to
// the longest a bot's name gets, every name is whole on any screen, under the headings of its row's columns.
TEST(MatchResultsScreen, EveryNameIsWholeUnderTheHeadingsOfItsColumnsOnEveryScreen) {
  // This name has 20 characters, fewer than the 26 of the name that the test above expects to be
  // cut.
  const std::string longest = "CommanderPunisher123";
  // The headings differ in length between languages, which could push the columns out of line with
  // the rows in one of them only.
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    LobbyVisit visit("ada", {.entersLobby = false});
    visit.Do([&] {
      Localization::SetLanguage(language);
      // Each team has one short name and one longest name, so on both tabs a short row and a long
      // row have to line up under the same headings.
      MatchResultsPanelManager::MatchResultValues() = {
          {.matchWon = true, .accountID = visit.login.playerId, .userName = "ada", .team = TEAM_ID::TeamA},
          {.matchWon = true, .accountID = "mate", .userName = longest, .team = TEAM_ID::TeamA},
          {.accountID = "BOT1", .userName = "LordDog3975", .team = TEAM_ID::TeamB},
          {.accountID = "BOT2", .userName = longest, .team = TEAM_ID::TeamB}};
      visit.settings->MatchType = MatchType::TwoVsTwo;
      visit.settings->LanesToCreate = 4;
    });
    visit.EnterLobby();
    PlayerDriver& player = visit.player;
    player.WaitFor("Match Results 2v2");
    for (const char* tab : {"Your Team", "Opponents"}) {
      // A click is needed for each team because the rows show one team at a time; the same two
      // rows are then measured again.
      player.Click(fmt::format("Match Results 2v2/Body/Teams/Team Tabs/{}", tab));
      for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
        SCOPED_TRACE(fmt::format("{} at {}x{}", tab, screen.x, screen.y));
        visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
        player.Frames(2);
        visit.Do([&] {
          const Handle<GameObject> teams = FindObject("Match Results 2v2")->FindDescendant("Teams");
          GameObject& columns = *teams->FindChild("Columns");
          for (const char* row : {"Player 1", "Player 2"}) {
            GameObject& cells = *teams->FindChild(fmt::format("Rows/{}", row));
            GameObject& name = *cells.FindChild("Who/Name");
            // Block lays the text out in the given size, so the name's actual size on this screen
            // must be passed for the cut to mean anything.
            EXPECT_FALSE(name.GetComponent<Text>()->Block(RectTransform::Of(name).ActualSize()).isCut)
                << name.GetComponent<Text>()->GetText();
            // A cell is paired with its heading by position, so a row and the Columns object must
            // keep their children in the same order, and a row may have no more cells than there
            // are headings.
            for (int i = 0; i < cells.ChildCount(); ++i) {
              const Rect cell = RectTransform::Of(cells.Child(i)).ScreenRect();
              const Rect heading = RectTransform::Of(columns.Child(i)).ScreenRect();
              // One unit of leeway allows for rounding in the layout. Both edges are compared, so
              // a column of the wrong width is noticed as well as one that is shifted.
              EXPECT_NEAR(cell.min.x, heading.min.x, 1) << cells.Child(i).Name();
              EXPECT_NEAR(cell.max.x, heading.max.x, 1) << cells.Child(i).Name();
            }
          }
        });
      }
    }
    // Both settings are put back at the end of each pass, so the next language and the tests after
    // this one start from the usual size and from English.
    visit.Do([] {
      Screen::SetResolution(1280, 720);
      Localization::SetLanguage("English");
    });
  }
}

// The guardians a player brought but never placed are told apart from those that fought: "×0" and a faint
// picture, beside a team-mate's placed ones at full strength.
TEST(MatchResultsScreen, GuardiansBroughtButNeverPlacedReadAsNonePlaced) {
  LobbyVisit visit("ada", {.entersLobby = false});
  visit.Do([&] {
    MatchResultsPanelManager::MatchResultValues() = {
        {.accountID = visit.login.playerId, .userName = "ada", .team = TEAM_ID::TeamA},
        {.accountID = "mate", .userName = "bea", .team = TEAM_ID::TeamA}};
    const std::vector<std::string> loadout{"guardian_bulwark_1", "guardian_duelist_1", "guardian_longshot_1"};
    GuardianMatchUsage& usage = MatchResultsPanelManager::GuardianUsage();
    // Both players start with the same three guardians and no placements, so the later difference
    // between the rows comes from the placements alone.
    usage.InitializeUsage(visit.login.playerId, loadout);
    usage.InitializeUsage("mate", loadout);
    // Two calls for one guardian, which its slot must then show as "×2".
    for (int placed = 0; placed < 2; ++placed) usage.AddUsage("mate", "guardian_bulwark_1");
    visit.settings->MatchType = MatchType::TwoVsTwo;
    visit.settings->LanesToCreate = 4;
  });
  visit.EnterLobby();
  visit.player.WaitFor("Match Results 2v2");
  struct Slot {
    std::string count;
    float alpha;
  };
  const auto slots = visit.Do([] {
    const Handle<GameObject> rows = FindObject("Match Results 2v2")->FindDescendant("Rows");
    std::vector<Slot> shown;
    for (const char* row : {"Player 1", "Player 2"}) {
      // The slots are gathered row by row, three to a player: indices 0 to 2 belong to ada and 3
      // to 5 to the team-mate, whose first guardian is therefore index 3.
      for (const char* slot : {"1", "2", "3"}) {
        const Handle<GameObject> well = rows->FindChild(row)->FindChild("Who/Guardians")->FindChild(slot);
        shown.push_back({well->FindChild("Count")->GetComponent<Text>()->GetText(),
                         well->FindChild("Picture")->GetComponent<Image>()->color.a});
      }
    }
    return shown;
  });
  // Stops the test if a slot is missing, since the loop below finds the placed guardian by its
  // index.
  ASSERT_EQ(slots.size(), 6u);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    const bool placed = i == 3;  // the team-mate's Bulwark
    EXPECT_EQ(slots[i].count, placed ? "×2" : "×0");
    if (placed) {
      EXPECT_FLOAT_EQ(slots[i].alpha, 1.f);
    } else {
      // The test asks only for clearly less than full strength, so the exact faintness can change
      // without touching it.
      EXPECT_LT(slots[i].alpha, 0.5f) << "a guardian never placed is drawn faint";
    }
  }
}

TEST(RewardScreens, ReachingLevelTwoShowsItsRewardAfterTheLevelUp) {
  LobbyVisit visit("ada", {.entersLobby = false});
  // As the match server leaves it: experience at level 2, and the level's reward granted.
  const int xp = visit.Do([] {
    // Counts up from 0 to the least experience that gives level 2, so the test does not depend on
    // where the level curve puts that step.
    int least = 0;
    while (XpLevelProgress::GetLevel(least) < 2) ++least;
    return least;
  });
  // The experience and the reward go to the backend before EnterAsFromTheTitleScreen, whose fetch
  // is what brings them to the client.
  visit.backend.Ask(backend::UpdatePlayerData{.playerId = visit.login.playerId,
                                              .data = {{"PlayerXp", std::to_string(xp)}}});
  visit.backend.Ask(backend::GrantItem{visit.login.playerId, "level_reward_bronze"});
  visit.Do([&] {
    HoldResultsOfAWonMatchWithALevelGained(visit, 100);
    visit.settings->MatchType = MatchType::OneVsOne;
  });
  EnterAsFromTheTitleScreen(visit);
  PlayerDriver& player = visit.player;
  player.WaitFor("Level Up", 10);
  // The flash is brief, so it is waited for directly after the level-up appears; any slower step
  // in between could miss it.
  player.WaitFor("Level Up/Flash", 3);  // the badge flashes as it settles
  player.WaitFor("Level Reward Window", 10);
  // The grant above used an item id, "level_reward_bronze"; the player must be shown a readable
  // name instead.
  EXPECT_EQ(player.TextOf("Level Reward Window/Panel/Name"), "Bronze Booster");
  // The booster comes in a reward container; the window says what the reward is, a booster.
  EXPECT_EQ(player.TextOf("Level Reward Window/Panel/Kind"), "Booster pack");
  EXPECT_EQ(visit.Do([] {
    return FindObject("Level Reward Window/Panel/Picture/Image")->GetComponent<Image>()->sprite.name;
  }),
            "boosters/booster_bronze")
      << "the bronze booster's picture";
  player.Click("Level Reward Window/Panel/Continue");
  player.WaitUntilGone("Level Reward Window", 5);
  // The item granted was "level_reward_bronze", yet it is the booster's container that is counted
  // here: the reward has been turned into its content, and once only.
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, "booster_bronze_container"), 1);
}

// However the player closes the level's reward (its Continue, its close button or Escape), the window goes
// and the top bar shows the badge of the level reached.
TEST(RewardScreens, ClosingALevelsRewardShowsTheBadgeOfTheLevelReached) {
  constexpr int kLevel = 7;  // the second badge; its reward is a gold booster
  // Each way of closing is kept as a function, so the whole course from the match to the badge can
  // be repeated with only the last step changed.
  const std::pair<const char*, std::function<void(PlayerDriver&)>> closings[] = {
      {"Continue", [](PlayerDriver& player) { player.Click("Level Reward Window/Panel/Continue"); }},
      {"close button", [](PlayerDriver& player) { player.Click("Level Reward Window/Panel/Close"); }},
      {"Escape", [](PlayerDriver& player) { player.PressKey(Key::Escape); }},
  };
  for (const auto& [way, close] : closings) {
    SCOPED_TRACE(way);
    // A new visit for each way, since a reward that has been shown and closed would not come up
    // again for the next one.
    LobbyVisit visit("ada", {.entersLobby = false});
    const int xp = visit.Do([] {
      int least = 0;
      while (XpLevelProgress::GetLevel(least) < kLevel) ++least;
      return least;
    });
    // Level 7 and its reward are stored before the lobby is entered, so the client arrives with
    // the level already reached and only its display is left to do.
    visit.backend.Ask(backend::UpdatePlayerData{.playerId = visit.login.playerId,
                                                .data = {{"PlayerXp", std::to_string(xp)}}});
    visit.backend.Ask(backend::GrantItem{visit.login.playerId, "level_reward_gold"});
    visit.Do([&] {
      HoldResultsOfAWonMatchWithALevelGained(visit, 100);
      visit.settings->MatchType = MatchType::OneVsOne;
    });
    EnterAsFromTheTitleScreen(visit);
    PlayerDriver& player = visit.player;
    // The limit is longer than in the level 2 test because the level-up, which comes first, is not
    // waited for on its own here.
    player.WaitFor("Level Reward Window", 20);
    close(player);
    player.WaitUntilGone("Level Reward Window", 5);
    // The three pictures are read in one step: the one on the top bar, the one that belongs to
    // level 7, and the one for level 1 to compare against.
    const auto [shown, reached, first] = visit.Do([] {
      const PlayerBadgeLoader& badges = DataStores::Instance()->Badges();
      return std::tuple{FindObject("Top Bar/Row/Dashboard/Badge")->GetComponent<Image>()->sprite,
                        badges.GetBadgeForLevel(kLevel), badges.GetBadgeForLevel(1)};
    });
    ASSERT_TRUE(reached);
    // If level 7 had the badge of level 1, a top bar that was not updated would pass the last
    // check. These two conditions make sure that the badge really has to change.
    ASSERT_NE(reached, first);
    EXPECT_EQ(shown, reached);
  }
}

TEST(SettingsScreen, ASocialLinkThatCannotBeMadeSaysSoEndsTheWaitAndKeepsTheButton) {
  LobbyVisit visit("ada", {.entersLobby = false});
  // The visitor's account is normally linked, which hides the button. The id is cleared before the
  // lobby is entered, so the settings see an account without a link.
  visit.Do([&] { visit.account->userInfo.facebookId.clear(); });
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  player.Click("Settings Button");
  player.WaitFor("Settings Page");
  player.WaitFor("Link Button");
  player.Click("Link Button");
  // This machine has no social network, which the player is told.
  player.WaitForText("Social login is not available", 10);
  EXPECT_FALSE(player.Sees("Loading Window"));
  // The button is tried again after a while, so a change that came late, after the message, would
  // still be caught.
  player.Wait(5);
  EXPECT_TRUE(player.CanClick("Link Button"));
}

// A player who has played enough is asked once about notifications; one who has waited long enough since the
// rating page was first considered is asked to rate, and a rating given is not asked for again.
TEST(PromptPages, TheDuePromptComesUpInTheLobbyAndItsAnswerClosesIt) {
  LobbyVisit visit("ada", {.entersLobby = false});
  // Written to the backend only. The client learns of the two plays through the update requested
  // next.
  visit.backend.Ask(
      backend::UpdatePlayerData{.playerId = visit.login.playerId, .data = {{"TotalPlayed", "2"}}});
  visit.Do([] { Service::CloudData()->UpdateCombinedData(); });
  // The answer comes some time after the request. Entering the lobby before it would let the
  // prompts be judged on the old count of plays.
  visit.player.WaitUntil("the plays are read", [&] {
    return visit.Do([] { return Service::CloudData()->User().TotalPlayed() == 2; });
  });
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  player.WaitFor("Notifications Prompt", 10);
  EXPECT_FALSE(player.Sees("Rating Prompt")) << "one prompt a day";
  player.Click("Notifications Prompt/Panel/Answers/Accept");
  player.WaitUntilGone("Notifications Prompt", 5);
  // Kept as the text "true". This mark is what the last check of the test relies on when the
  // notifications prompt must stay away.
  EXPECT_EQ(visit.Do([] { return Preferences::GetString("PushNotificationsFiredOnce", ""); }), "true");

  // Another day, three days after the rating page was first considered.
  visit.Do([] {
    Preferences::SetString("FiredAnInterstitialToday", "none");
    // Counted from the start of the local day, so the hour at which the test runs makes no
    // difference: on the 10th it stores the 7th at midnight. Together with the mark reset above,
    // this stands in for days passing without moving the clock.
    Preferences::SetString("RateMyAppLastAsked",
                           DateText(StartOfDay(Time::LocalNow()) - std::chrono::days(3)));
  });
  // Loads the lobby scene anew, as on another arrival. The extra wait gives a prompt time to open,
  // which matters for the last visit, where none may come.
  const auto reenter = [&] {
    visit.Do([] { Scenes::LoadNow("UI_Lobby"); });
    player.WaitFor("Play Button", 10);
    player.Wait(1);
  };
  reenter();
  player.WaitFor("Rating Prompt", 10);
  player.Click("Rating Prompt/Panel/Extra/Star 3");
  const auto starPicture = [&](int star) {
    GameObject& icon = player.WaitFor(fmt::format("Rating Prompt/Panel/Extra/Star {}/Icon", star));
    return visit.Do([&] { return icon.GetComponent<Image>()->sprite.name; });
  };
  // The third star is filled and the fourth is still a ring, so the boundary lies exactly at the
  // star that was clicked.
  EXPECT_EQ(starPicture(3), "icons/star");
  EXPECT_EQ(starPicture(4), "kit/ring");
  player.Click("Rating Prompt/Panel/Answers/Accept");
  player.WaitUntilGone("Rating Prompt", 5);
  EXPECT_EQ(visit.Do([] { return Preferences::GetString("RateMyAppconfirmed", ""); }), "true");

  // The mark for one prompt a day is cleared again. Left set, it would hold back both prompts and
  // the two checks below would pass for the wrong reason.
  visit.Do([] { Preferences::SetString("FiredAnInterstitialToday", "none"); });
  reenter();
  EXPECT_FALSE(player.Sees("Rating Prompt")) << "a rating given is not asked for again";
  EXPECT_FALSE(player.Sees("Notifications Prompt")) << "notifications are asked about once";
}

TEST(SettingsScreen, AnEmailAndPasswordAddedInTheSettingsLetThePlayerLogInWithThem) {
  LobbyVisit visit("ada", {.entersLobby = false});
  // An account with an e-mail is not offered the button, so the address is cleared before the
  // lobby is entered.
  visit.Do([&] { visit.account->userInfo.email.clear(); });
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  player.Click("Settings Button");
  player.WaitFor("Settings Page");
  player.Click("Add Email Button");
  player.WaitFor("Add Email Window");
  player.Type("Add Email Window/Panel/Email", "ada@example.org");
  player.Type("Add Email Window/Panel/Password", "lanes-at-dusk");
  player.Click("Add Email Window/Panel/Save");
  player.WaitForText("Your account is updated.", 10);
  player.WaitUntilGone("Add Email Window", 5);
  EXPECT_FALSE(player.Sees("Add Email Button")) << "an account with an e-mail is not offered another";

  // Holds the player id after a login or a text that begins with "refused: " after an error.
  // Either answer ends the wait, and a refusal shows its message in the comparison at the end.
  std::optional<std::string> loggedIn;
  visit.Do([&] {
    BackendClient::Current().Send(
        backend::LoginWithEmail{.email = "ada@example.org", .password = "lanes-at-dusk"},
        {*visit.account, [&](const backend::Login& login) { loggedIn = login.playerId; }},
        {*visit.account, [&](const backend::Error& error) { loggedIn = "refused: " + error.message; }});
  });
  player.WaitUntil("the backend answers", [&] { return loggedIn.has_value(); });
  // The same id as before: the e-mail was added to the player's own account and did not open a
  // second one.
  EXPECT_EQ(*loggedIn, visit.login.playerId);
}

TEST(SettingsScreen, AnotherRegionIsKeptAndReopensTheLobbyThere) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Settings Button");
  player.WaitFor("Settings Page");
  // Opened from the settings, the choice may be left as it was.
  for (const char* picker : {"Region", "Language"}) {
    player.Click(fmt::format("{} Button", picker));
    player.WaitFor(fmt::format("{} Picker", picker));
    player.Click(fmt::format("{} Picker/Panel/Close", picker));
    player.WaitUntilGone(fmt::format("{} Picker", picker));
  }
  // Closing a picker without choosing must not reconnect, so the player is still in the lobby
  // after both.
  EXPECT_TRUE(visit.IsIn("LobbyLogic"));
  player.Click("Region Button");
  player.WaitFor("Region Picker");
  player.Click("Region Picker/Panel/Regions/Virginia");
  // The lobby is already open at this point, so waiting for it alone would succeed at once on the
  // old one. Seeing the loader first proves that the lobby was really left.
  player.WaitUntil("the lobby loader reconnects", [&] { return visit.IsIn("Loader"); }, 15);
  player.WaitUntil("the lobby opens again", [&] { return visit.IsIn("LobbyLogic"); }, 15);
  player.WaitFor("Play Button", 15);
  EXPECT_EQ(visit.Do([] { return Service::LobbyConnector()->GetRegion(); }), Region::Virginia);

  // The pickers mark what is in use, and only that.
  player.Click("Settings Button");
  player.Click("Region Button");
  player.WaitFor("Region Picker");
  EXPECT_TRUE(player.Sees("Region Picker/Panel/Regions/Virginia/Current"));
  // The names carry their own part of the path, because "Local" stands directly on the panel and
  // not under "Regions" with the others.
  for (const char* other : {"Regions/Ireland", "Regions/Caribbean", "Local"})
    EXPECT_FALSE(player.Sees(fmt::format("Region Picker/Panel/{}/Current", other))) << other;
  player.Click("Region Picker/Panel/Close");
  player.Click("Language Button");
  player.WaitFor("Language Picker");
  EXPECT_TRUE(player.Sees("Language Picker/Panel/Languages/English/Current"));
  EXPECT_FALSE(player.Sees("Language Picker/Panel/Languages/Spanish/Current"));
}

TEST(SettingsScreen, TheVolumesAreKeptAndAnotherLanguageReopensTheLobbyInIt) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Settings Button");
  player.WaitFor("Settings Page");
  // A tap at the middle of each slider sets its volume to a half, kept for the next start.
  player.Click("Music/Slider");
  player.Click("Effects/Slider");
  for (const char* key : {"Music Volume", "SFX Volume"}) {
    // The fallback of 1 lies well outside the tolerance around 0.5, so a volume that was not
    // stored fails here instead of passing by its default.
    EXPECT_NEAR(visit.Do([&] { return Preferences::GetFloat(key, 1); }), 0.5f, 0.05f) << key;
  }

  player.Click("Language Button");
  player.WaitFor("Language Picker");
  player.Click("Language Picker/Panel/Languages/Spanish");
  player.WaitUntil("the lobby loader reconnects", [&] { return visit.IsIn("Loader"); }, 15);
  player.WaitUntil("the lobby opens again", [&] { return visit.IsIn("LobbyLogic"); }, 15);
  player.WaitFor("Play Button", 15);
  EXPECT_EQ(visit.Do([] { return Localization::Language(); }), "Spanish");
  // The play button's own word shows that the reopened lobby is drawn in Spanish, beyond the
  // setting itself having changed.
  EXPECT_TRUE(player.SeesText("Jugar"));
  // The units' names and skills read in it too, without a restart.
  const auto [name, skill] = visit.Do([] {
    // A missing unit or an empty list of skills gives empty text, so the comparisons below fail
    // with a readable message instead of the test crashing.
    const std::shared_ptr<UnitData> bulwark = ContentManager::GetUnitDataByAssetID("guardian_bulwark_1");
    return std::pair<std::string, std::string>{bulwark ? bulwark->unitName : "",
                                               bulwark && !bulwark->guardianSkillMetaData.empty()
                                                   ? bulwark->guardianSkillMetaData.front().skillName
                                                   : ""};
  });
  EXPECT_EQ(name, "Baluarte");
  EXPECT_EQ(skill, "Golpe de escudo");
  // The order matters: the units' texts are rebuilt once the language is English again, or they
  // would be rebuilt in Spanish.
  visit.Do([] {
    Localization::SetLanguage("English");
    ContentManager::RebuildContentTexts();
  });
}

}  // namespace
}  // namespace vorrak
