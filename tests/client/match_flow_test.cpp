/*
 * Follows a player from the lobby into a match and back: picking a mode, searching, the countdown,
 * the results and what the lobby shows afterwards. Most tests make a LobbyVisit, act through its
 * driver, and look at the client's own state inside visit.Do, with the lobby server and the
 * backend at hand for the other side of the story. Tests of the results store a finished duel
 * before the lobby is entered, so that it opens on them. Those that set playsMatches play on a
 * real match server, so their waits have much longer limits.
 */
#include "client/lobby_visit.h"
#include "client_match/construction/construction_markers.h"
#include "client_match/model/prototype_logic.h"
#include "content/content_manager.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "content/settings/rewards_settings.h"
#include "content/settings/xp_level_progress.h"
#include "core/loc.h"
#include "engine/assets.h"
#include "engine/audio/audio.h"
#include "engine/draw/material.h"
#include "engine/draw/renderer.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/system_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "lobby_server/matchmaking/room.h"
#include "lobby_server/users/users.h"
#include "match/flow/server_game_logic.h"
#include "match/protocol/guardian_match_usage.h"
#include "net/backend/server_operations.h"
#include "net/cluster/instance_client.h"
#include "net/network.h"
#include "services/analytics/analytics_client.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/match/match_results_panel_manager.h"
#include "services/onboarding_progress.h"
#include "services/player/career.h"
#include "services/player/wallet.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "tools/driver/screen_search.h"
#include "ui/social_account/match_flow/match_loading_view.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Returns as soon as the search is asked for; a caller that needs the match has to wait for its
// scene.
void StartAPractice(PlayerDriver& player) {
  player.Click("Play");
  player.Click("Practice Mode");
  player.Click("Solo Side/Start Button");
}

// Every picture of the player's own seat on the search page.
int OwnSeatGuardianPictures() {
  // Counts the slots that have a sprite, from 0 to 3. It looks objects up directly, so the tests
  // run it inside visit.Do.
  const Handle<GameObject> guardians =
      FindComponent<MatchLoadingView>()->Host().FindDescendant("You")->FindChild("Guardians");
  int shown = 0;
  for (const char* slot : {"1", "2", "3"})
    shown +=
        static_cast<bool>(guardians->FindChild(slot)->FindChild("Picture")->GetComponent<Image>()->sprite);
  return shown;
}

// Follows one search through its states in order: the loadout page, the seat filled with the
// player, the server's address, the end of cancelling, the countdown and the match scene.
TEST(MatchFlow, APracticeMatchIsFoundFromTheMainMenuAndTheCountdownLoadsIt) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Play");
  player.Click("Practice Mode");
  player.WaitFor("Loadout Page");
  EXPECT_TRUE(player.SeesText(LobbyVisit::kDeckName));
  EXPECT_EQ(visit.settings->MatchType, MatchType::Practice);

  player.Click("Solo Side/Start Button");
  player.WaitFor("Match Loading 1v1");
  player.WaitForText("ada");
  EXPECT_EQ(visit.Do([] { return OwnSeatGuardianPictures(); }), 3) << "the seat shows the three guardians";
  player.WaitUntil("the match server is known", [&] { return !visit.settings->MatchServerIP.empty(); });
  // Once the address is known the search can no longer be left, so the button has to go quickly,
  // within a limit of 2.
  player.WaitUntilGone("Match Loading 1v1/Cancel Button", 2);
  // The countdown takes the search's place: its title, and no word of a search that is over.
  player.WaitForText("Match found!");
  EXPECT_FALSE(player.SeesText("Finding a match"));
  EXPECT_FALSE(player.SeesText("Looking for players"));
  player.WaitUntil("the match scene loads", [&] { return visit.IsIn("Match Loader Stand-in"); }, 10);
  // A practice has two seats, the player's and the bot's.
  EXPECT_EQ(visit.settings->PlayersInMatch.size(), 2u);
}

// A taller screen than 16:9 leaves the seats of the match being sought as tall as there, the hero in the
// whole of its frame, rather than stretching the frames with the hero at their foot.
TEST(MatchFlow, TheSeatsOfTheSearchKeepTheirHeightOnEveryShapeOfScreen) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Play");
  player.Click("Practice Mode");
  player.WaitFor("Loadout Page");
  player.Click("Solo Side/Start Button");
  player.WaitFor("Match Loading 1v1");
  // The height in pixels is divided by the canvas scale, so that screens of different sizes can be
  // compared: a seat of 600 pixels at a scale of 1.5 and one of 400 at a scale of 1 both measure
  // 400.
  const auto seatHeight = [&](glm::ivec2 screen) {
    visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
    player.Frames(2);
    return visit.Do([] {
      const Handle<GameObject> seat = FindComponent<MatchLoadingView>()->Host().FindDescendant("You");
      return RectTransform::Of(*seat).ScreenRect().Size().y / Canvas::Scale();
    });
  };
  // The 16:9 screen is the measure for the others. Two of those are taller in shape, one has the
  // same shape at a smaller size and one is much wider; a difference of one unit is allowed for
  // rounding.
  const float wide = seatHeight({1920, 1080});
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 800}, {1280, 720}, {2560, 1080}})
    EXPECT_NEAR(seatHeight(screen), wide, 1) << screen.x << "x" << screen.y;
  visit.Do([] { Screen::SetResolution(1280, 720); });
}

// The guardians under the player's seat are head-and-shoulders pictures, which are square. Their wells take
// the seat's width, so on a wide screen they are wider than tall and in a full 3v3 narrower: each picture is
// fitted whole into its well there, never cropped to fill it and so cut at the head or the shoulders.
TEST(MatchFlow, TheGuardiansUnderTheSeatOfTheSearchShowWholeOnEveryScreen) {
  for (const auto& [mode, ready, page] :
       {std::tuple{"Practice Mode", "Solo Side/Start Button", "Match Loading 1v1"},
        {"2v2 Mode", "Party 2v2/Ready Button", "Match Loading 2v2"},
        {"3v3 Mode", "Party 3v3/Ready Button", "Match Loading 3v3"}}) {
    // A visit of its own for each mode, since a running search would keep the player from starting
    // the next one.
    LobbyVisit visit;
    PlayerDriver& player = visit.player;
    player.Click("Play");
    player.Click(mode);
    player.Click(ready);
    player.WaitFor(page);
    for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {1920, 1080}, {2560, 1080}}) {
      SCOPED_TRACE(fmt::format("{} at {}x{}", page, screen.x, screen.y));
      visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
      player.Frames(2);
      visit.Do([page] {
        const Handle<GameObject> seat = FindObject(page)->FindDescendant("Guardians");
        for (const char* slot : {"1", "2", "3"}) {
          GameObject& picture = *seat->FindChild(slot)->FindChild("Picture");
          const Vec2 well = RectTransform::Of(picture).ScreenRect().Size();
          // Checked before the scaling, because an empty picture would satisfy the rule about
          // cropping without showing anyone.
          ASSERT_TRUE(picture.GetComponent<Image>()->sprite) << "guardian " << slot;
          // In a well that is square to within a pixel, filling and fitting a square picture come
          // to the same, so the rule applies to the others only. In a well of 90 by 60, Cover
          // would enlarge the picture to 90 by 90 and cut off a third of it.
          if (std::abs(well.x - well.y) > 1)
            EXPECT_NE(picture.GetComponent<Image>()->scaling, ImageScaling::Cover)
                << "guardian " << slot << " in a well of " << well.x << "x" << well.y;
        }
      });
    }
    visit.Do([] { Screen::SetResolution(1280, 720); });
  }
}

TEST(MatchFlow, APracticeBotIsNamedInThePlayersLanguageOnTheSeatsAndInTheResults) {
  {
    // The language is set before the lobby is entered, so its screens are built in Spanish from
    // the start. The braces end this visit before the second client begins.
    LobbyVisit visit("ada", {.entersLobby = false});
    visit.Do([] { Localization::SetLanguage("Spanish"); });
    visit.EnterLobby();
    PlayerDriver& player = visit.player;
    player.Click("Play Button");
    player.Click("Practice Mode");
    player.Click("Solo Side/Start Button");
    player.WaitFor("Match Loading 1v1");
    player.WaitForText("Muñeco");
    EXPECT_FALSE(player.SeesText("TrainingDummy"));
  }

  // The results name the bot as the match server does, in the game's data.
  LobbyVisit back("bea", {.entersLobby = false});
  back.Do([&] {
    Localization::SetLanguage("Spanish");
    // The bot's stored name is the untranslated one, as the match server writes it. The page has
    // to turn it into the player's language when it shows the row.
    MatchResultsPanelManager::MatchResultValues() = {
        {.waveReached = 4, .accountID = back.login.playerId, .userName = "bea", .team = TEAM_ID::TeamA},
        {.waveReached = 4,
         .matchWon = true,
         .accountID = "BOT12",
         .userName = "TrainingDummy",
         .team = TEAM_ID::TeamB},
    };
    back.settings->MatchType = MatchType::OneVsOne;
  });
  back.EnterLobby();
  back.player.WaitFor("Match Results 1v1");
  // The bot is on the other team, so its row shows only after the tab is changed.
  back.player.Click("Match Results 1v1/Body/Teams/Team Tabs/Opponents");
  back.player.WaitForText("Muñeco");
  EXPECT_FALSE(back.player.SeesText("TrainingDummy"));
}

// Checks the search from the lobby server's side: the loadout stored there for the user has to
// match the client's own guardians and cards, in the same order.
TEST(MatchFlow, ASoloRatedSearchSendsThePlayersOwnLoadout) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Play");
  player.Click("1v1 Mode");
  player.Click("Party 1v1/Ready Button");
  player.WaitFor("Match Loading 1v1");
  player.WaitForText("ada");
  player.WaitUntil("the lobby has the search", [&] { return visit.IsSearching(); });
  EXPECT_EQ(visit.Do([] { return OwnSeatGuardianPictures(); }), 3) << "the seat shows the three guardians";
  const auto user = visit.lobby.Server().users.GetWithID(visit.login.playerId);
  // Either may be missing if the search went out without a loadout, and the comparisons below
  // would then read through null.
  ASSERT_TRUE(user && user->loadout);
  EXPECT_EQ(user->loadout->Guardians(), visit.Do([] { return LoadoutSelector::GetGuardianIds(); }));
  EXPECT_EQ(user->loadout->Cards(), visit.Do([] { return LoadoutSelector::GetCardIds(); }));
}

TEST(MatchFlow, AnIncompleteLoadoutCannotStartAndSaysWhatIsMissing) {
  // A case takes one part away from a complete loadout, or nothing in the first, and names the
  // note that the page should show for it.
  struct Case {
    std::string_view missing;
    std::function<void(LobbyVisit&)> take;
    // What the page says under the loadout; none for a complete one.
    std::string_view note;
    // A lobby entered without a hero chooses one, so this one is taken once the lobby stands.
    bool isTakenInTheLobby = false;
  };
  // The complete loadout has to stay first, since its page gives the measure that the pages with a
  // note are compared with. A missing card and a missing deck share one note; the text for no deck
  // selected tells them apart.
  const Case cases[] = {
      {"nothing", [](LobbyVisit&) {}, ""},
      {"hero", [](LobbyVisit&) { LoadoutSelector::RemoveHero(); }, "Choose a hero first.", true},
      {"guardian", [](LobbyVisit&) { LoadoutSelector::RemoveGuardian(1); }, "Choose three guardians first."},
      {"card", [](LobbyVisit&) { LoadoutSelector::SelectedDeck()->RemoveCard(3); }, "Fill your deck first."},
      {"deck",
       [](LobbyVisit& visit) {
         visit.profile->decks.SetDecks(std::vector<std::shared_ptr<Deck>>{});
         LoadoutSelector::SetDeck(nullptr);
       },
       "Fill your deck first."},
  };
  // The note takes no room from the loadout: the page keeps its look, measured on a short screen.
  std::optional<Rect> cardsWithoutNote;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    // Each case gets a fresh visit, so what one takes away is not missing in the next.
    LobbyVisit visit("ada", {.entersLobby = false});
    visit.Do([] { Screen::SetResolution(1280, 720); });
    if (!c.isTakenInTheLobby) visit.Do([&] { c.take(visit); });
    visit.EnterLobby();
    if (c.isTakenInTheLobby) visit.Do([&] { c.take(visit); });
    for (const char* mode : {"Practice Mode", "2v2 Mode"}) {
      SCOPED_TRACE(mode);
      // On the second mode the player is still on the loadout page of the first, where there is no
      // Play button, and has to go home first.
      if (!visit.player.Sees("Play")) visit.player.Click("Home");
      visit.player.Click("Play");
      visit.player.Click(mode);
      visit.player.WaitFor("Loadout Page");
      visit.player.Wait(0.5);
      // Compared as a string_view so that the text counts and not the address of the literal. The
      // practice has its button on the solo side, the team mode on the party's.
      const std::string start =
          mode == std::string_view("Practice Mode") ? "Solo Side/Start Button" : "Party 2v2/Ready Button";
      EXPECT_EQ(visit.player.CanClick(start), c.note.empty());
      EXPECT_EQ(visit.player.Sees("Missing Note"), !c.note.empty());
      if (!c.note.empty()) EXPECT_TRUE(visit.player.SeesText(c.note));
      EXPECT_EQ(visit.player.SeesText(visit.Do([] { return Loc::Get("Decks/none_selected"); })),
                c.missing == "deck");
      const Rect cards =
          visit.Do([] { return FindObject("Card Slots")->GetComponent<RectTransform>()->ScreenRect(); });
      // Set once, on the first mode of the first case. A later page whose note pushed the cards
      // aside would differ from it in a corner of the rectangle.
      if (!cardsWithoutNote) cardsWithoutNote = cards;
      EXPECT_EQ(cards.min, cardsWithoutNote->min);
      EXPECT_EQ(cards.max, cardsWithoutNote->max);
    }
  }
}

// Reads the marker's own flag rather than whether it can be seen, because the tests ask after the
// search page has given way to the loadout page.
bool YourSeatWaits() {
  return FindComponent<MatchLoadingView>()
      ->Host()
      .FindDescendant("You")
      ->FindChild("Waiting")
      ->IsActiveSelf();
}

// The word that a long search goes on is read at its full size, whole, clear of Cancel and on the screen,
// in the longer language and on every shape of screen.
TEST(MatchFlow, TheWordThatALongSearchGoesOnIsReadableOnEveryScreen) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Play");
  player.Click("1v1 Mode");
  player.Click("Party 1v1/Ready Button");
  // Only a search that the lobby has taken up can become a long one, so the waiting time is
  // counted from here.
  player.WaitUntil("the lobby seats the player", [&] { return visit.IsSearching(); });
  // The language changes in the middle of the search, so the line about the long wait, which comes
  // later, has to appear in the new one.
  visit.Do([] { Localization::SetLanguage("Spanish"); });
  player.Wait(8.5);
  ASSERT_TRUE(
      player.SeesText("Seguimos buscando. A horas tranquilas una partida puede tardar unos minutos."));
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
    visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
    player.Frames(2);
    // The three results are worked out in one go from the same layout and judged outside, where a
    // failure can name the screen.
    const auto [whole, inSight, clearOfCancel] = visit.Do([] {
      GameObject& page = FindComponent<MatchLoadingView>()->Host();
      const Handle<GameObject> line = page.FindDescendant("Long Wait");
      const Handle<Text> text = line->GetComponent<Text>();
      const TextBlock& block = text->Block(RectTransform::Of(*line).ActualSize());
      const Rect rect = RectTransform::Of(*line).ScreenRect();
      const Rect cancel = RectTransform::Of(*page.FindDescendant("Cancel Button")).ScreenRect();
      const Vec2 screenSize(Screen::Width(), Screen::Height());
      return std::tuple{
          !block.isCut && !block.glyphs.empty() && block.glyphs.front().size >= text->size,
          rect.min.x >= 0 && rect.min.y >= 0 && rect.max.x <= screenSize.x && rect.max.y <= screenSize.y,
          rect.max.x <= cancel.min.x};
    });
    EXPECT_TRUE(whole) << screen.x << "x" << screen.y;
    EXPECT_TRUE(inSight) << screen.x << "x" << screen.y;
    EXPECT_TRUE(clearOfCancel) << screen.x << "x" << screen.y;
  }
  visit.Do([] {
    Screen::SetResolution(1280, 720);
    Localization::SetLanguage("English");
  });
}

// Goes through a search that is given up, looking at the page before, during and after, and at the
// lobby server to see that it has let the player go too.
TEST(MatchFlow, CancellingTheSearchEmptiesTheSeatsAndEndsItAtTheLobby) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Play");
  player.Click("1v1 Mode");
  player.WaitFor("Loadout Page");
  EXPECT_TRUE(player.Sees("Party Side"));
  player.Click("Party 1v1/Ready Button");
  player.WaitForText("ada");
  player.WaitUntil("the lobby seats the player", [&] { return visit.IsSearching(); });
  EXPECT_FALSE(player.Sees("Top Bar/Row/Home")) << "the countdown needs its page";
  EXPECT_FALSE(player.SeesText("Still looking"));
  // The line is absent at first and there after 8.5 seconds, so both checks are needed to show
  // that time brings it.
  player.Wait(8.5);
  EXPECT_TRUE(player.SeesText("Still looking")) << "a long search says that it goes on";
  player.Click("Match Loading 1v1/Cancel Button");
  // The page could leave the search before the lobby has heard of it, so the server's side is
  // awaited before the page is looked at.
  player.WaitUntil("the lobby lets the player go", [&] { return !visit.IsSearching(); });
  player.WaitFor("Loadout Page");
  EXPECT_TRUE(visit.Do([] { return YourSeatWaits(); })) << "the seats are emptied";
  EXPECT_TRUE(player.CanClick("Top Bar/Row/Home"));
  // Longer than the lobby waits before it fills a room with bots.
  player.Wait(16);
  EXPECT_TRUE(visit.settings->MatchServerIP.empty()) << "no match was made after the search ended";
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// A rated 1v1 that the player won at wave 7, as the match scene leaves it for the lobby.
void StoreWonDuel(LobbyVisit& visit) {
  // Has to run before the lobby is loaded, since the results page is opened from these values. The
  // first entry is the player's: wave 7, a rating that rises from 1000 to 1016, 120 of the
  // currency and 250 experience. The rival's rating stays at 990, which gives the tests a row
  // without a change. A test that needs another match type sets it after this call.
  visit.Do([&] {
    MatchResultsPanelManager::MatchResultValues() = {
        {.currencyAward = 120,
         .waveReached = 7,
         .oldPlayerRating = 1000,
         .playerRating = 1016,
         .recievedFirstWinBonus = true,
         .matchWon = true,
         .xpGained = 250,
         .accountID = visit.login.playerId,
         .userName = "ada",
         .team = TEAM_ID::TeamA,
         .totalAurumAcquired = 900,
         .totalGoldSpent = 850,
         .lanesLost = 0,
         .plasmaLevel = 4,
         .heroLevel = 0,
         .heroDeaths = 1,
         .heroKills = 3,
         .heroUsed = "guardian_delta_watch"},
        {.currencyAward = 40,
         .waveReached = 7,
         .oldPlayerRating = 990,
         .playerRating = 990,
         .accountID = "rival",
         .userName = "bob",
         .team = TEAM_ID::TeamB,
         .lanesLost = 1,
         .heroUsed = "guardian_ember_regent"},
    };
    // The text is the account id, a dash, then pairs of guardian and count. Of the four pairs
    // three get a place on the results page, with ×2, ×5 and ×0; Guardian_Zuvodiv is left out
    // there, and its capitals check that the comparison ignores case.
    MatchResultsPanelManager::GuardianUsage() = GuardianMatchUsage(
        visit.login.playerId +
        "-guardian_bulwark_1=2,Guardian_Zuvodiv=1,guardian_duelist_1=5,guardian_longshot_1=0");
    visit.settings->MatchType = MatchType::OneVsOne;
    // One second over the minute, so the page's "1:01" shows that seconds are padded to two
    // digits.
    visit.settings->MatchDuration = std::chrono::seconds(61);
  });
}

// Hands back a copy of the colour, so it can still be compared after the page has moved on to
// another row.
Color ColorOf(LobbyVisit& visit, std::string_view path) {
  return visit.Do([&] { return FindObject(path)->GetComponent<Text>()->color; });
}

// The page is read in the order in which it changes: first what stands at once, then the end of
// the count-up, then the other team's tab, and last a second visit to the lobby, which must not
// bring it back.
TEST(MatchResults, AWonDuelShowsItsResultsOnceAndCountsUpTheRewards) {
  LobbyVisit visit("ada", {.entersLobby = false});
  StoreWonDuel(visit);
  // The balance already holds the 120 that the match paid: the top bar shows 1120 and nothing is
  // added to it when the count-up ends.
  visit.Do([] { Service::CloudData()->UpdateUserCurrencies({{"VP", 1120}, {"GP", 15}}); });
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  player.WaitFor("Match Results 1v1");
  EXPECT_TRUE(player.SeesText("Wave 7"));
  EXPECT_TRUE(player.SeesText("1:01"));
  EXPECT_TRUE(player.Sees("Match Results 1v1/Header/Title")) << "the victory title";
  EXPECT_TRUE(player.Sees("First Win"));
  // Wave 7 lies in the third range, 7 to 9, so of the four tiers the third alone is lit.
  for (int tier = 1; tier <= 4; ++tier)
    EXPECT_EQ(player.Sees(fmt::format("Match Results 1v1/Body/Summary/Tiers/{}/Active", tier)), tier == 3);

  const std::string rewards = "Match Results 1v1/Body/Summary/Rewards/";
  // Has to be read right after the page appears, before the amount has reached its end.
  EXPECT_NE(player.TextOf(rewards + "Experience/Amount"), "250") << "it counts up rather than jumping";
  player.WaitUntil("the count-up ends",
                   [&] { return player.TextOf(rewards + "Battle Points/Amount") == "120"; });
  EXPECT_EQ(player.TextOf(rewards + "Experience/Amount"), "250");
  player.Frames(2);
  EXPECT_EQ(player.TextOf("Top Bar/Row/Standard Currency/Label"), "1120")
      << "the top bar shows the new balance";
  EXPECT_EQ(player.TextOf("Top Bar/Row/Premium Currency/Label"), "15");

  const std::string row = "Match Results 1v1/Body/Teams/Rows/Player 1/";
  EXPECT_EQ(player.TextOf(row + "Name"), "ada");
  // The stored level is 0, which the page shows as 1.
  EXPECT_EQ(player.TextOf(row + "Hero Level"), "1") << "hero levels count from 1 on screen";
  EXPECT_EQ(player.TextOf(row + "Gold Earned"), "900");
  EXPECT_EQ(player.TextOf(row + "Rating/New"), "1016");
  EXPECT_EQ(player.TextOf(row + "Guardians/1/Count"), "×2") << "how often it was placed";
  EXPECT_EQ(player.TextOf(row + "Guardians/2/Count"), "×5")
      << "the shared guardian is left out, whatever its case";
  EXPECT_TRUE(player.Sees(row + "Guardians/3/Picture"));
  EXPECT_EQ(player.TextOf(row + "Guardians/3/Count"), "×0") << "a guardian brought but never placed";
  EXPECT_EQ(player.TextOf(row + "Deaths"), "1");
  EXPECT_EQ(player.TextOf(row + "Kills"), "3");
  // Icons alone would leave a new player guessing, so a column without a written name fails.
  for (const char* column :
       {"Gold Earned", "Gold Used", "Lanes Lost", "Hero Level", "Plasma Level", "Kills", "Deaths"}) {
    EXPECT_FALSE(player.TextOf(fmt::format("Teams/Columns/{}/Label", column)).empty())
        << column << " has a name as well as an icon";
  }
  EXPECT_FALSE(player.Sees("Practice Note")) << "a duel pays";
  // Taken now because the same row shows the opponent once the tab is changed.
  const Color rise =
      ColorOf(visit, "/Canvas/Match Results Pages/Match Results 1v1/Body/Teams/Rows/Player 1/Rating/New");

  // Read afresh at each call, since the band takes another colour with the other team.
  const auto band = [&] {
    return visit.Do([] {
      return FindObject("/Canvas/Match Results Pages/Match Results 1v1/Body/Teams/Columns")
          ->GetComponent<Image>()
          ->color;
    });
  };
  EXPECT_GT(band().b, band().r) << "the band over your own team is cyan";

  player.Click("Match Results 1v1/Body/Teams/Team Tabs/Opponents");
  player.WaitForText("bob");
  // Gives the band time to change its colour before it is read.
  player.Wait(0.3);
  EXPECT_GT(band().r, band().b) << "and coral over the opponents";
  // The title tells how the match went for the player, so it must not follow the tab to the side
  // that lost. The bonus belongs to the player's row and does go.
  EXPECT_TRUE(player.Sees("Match Results 1v1/Header/Title")) << "the player's own victory stays the title";
  EXPECT_FALSE(player.Sees("Match Results 1v1/Header/Defeat Title"));
  EXPECT_FALSE(player.Sees("First Win"));
  const Color same =
      ColorOf(visit, "/Canvas/Match Results Pages/Match Results 1v1/Body/Teams/Rows/Player 1/Rating/New");
  // Colours are compared by which channel is stronger, not by exact values, so a shade may be
  // tuned without breaking the test.
  EXPECT_GT(rise.g, rise.r) << "a rise is shown in green";
  // Neither coral nor green: a rating that the match left alone, such as a bot's, is no loss.
  EXPECT_GT(same.b, same.r) << "an unchanged rating is not shown as a fall";
  EXPECT_GT(same.b, same.g) << "nor as a rise";

  player.Click("Continue Button");
  player.WaitFor("Play");
  player.Click("Play");
  player.WaitFor("Game Mode Page");

  // Enters the lobby a second time in the same client. Stored results that were not given up after
  // the first showing would open the page again within the second that follows.
  visit.EnterLobby();
  visit.player.Wait(1);
  EXPECT_FALSE(visit.player.Sees("Match Results 1v1")) << "results are shown once";
}

// A 4:3 screen, a 16:9 one and a very wide one, shared by the tests that measure words.
const glm::ivec2 kScreens[] = {{1024, 768}, {1280, 720}, {2560, 1080}};

// Why the words at `path` cannot be read whole where they stand: cut, smaller than the least we take as
// readable, a word broken over two lines or, for a label meant to keep to one line, a second line. Empty
// when they can.
std::string UnreadableBecause(const std::string& path, bool keepsToOneLine = false) {
  constexpr float kReadablePixels = 12;
  const Handle<GameObject> label = FindObject(path);
  const Handle<Text> text = label->GetComponent<Text>();
  const TextBlock& block = text->Block(label->GetComponent<RectTransform>()->ActualSize());
  // The size on the screen, not on the canvas: a glyph of 20 at a canvas scale of 0.5 is 10 pixels
  // high and falls under the least of 12. A label without glyphs counts as 0 and so as unreadable.
  const float pixels = block.glyphs.empty() ? 0 : block.glyphs.front().size * Canvas::Scale();
  bool isWordBroken = false;
  bool isOnTwoLines = false;
  // Starts at the second glyph, because each is compared with the one before it.
  for (std::size_t i = 1; i < block.glyphs.size(); ++i) {
    const PlacedGlyph& before = block.glyphs[i - 1];
    const PlacedGlyph& glyph = block.glyphs[i];
    // The layout keeps no list of lines here, so a change of height between neighbouring glyphs is
    // taken as a line break.
    const bool isNewLine = glyph.position.y != before.position.y;
    isOnTwoLines |= isNewLine;
    // A break next to a space or a newline is an ordinary one. "Rewards" split as "Rew" and "ards"
    // has a letter on both sides of the break and counts as broken; so does a break right after a
    // hyphen.
    isWordBroken |=
        isNewLine && before.character != U' ' && before.character != U'\n' && glyph.character != U' ';
  }
  // A second line is a fault only for a label that was said to keep to one; a column's name may
  // take two.
  if (!block.isCut && !isWordBroken && !(keepsToOneLine && isOnTwoLines) && pixels >= kReadablePixels)
    return "";
  return fmt::format("\"{}\" at {:.1f} px{}{}", text->GetText(), pixels, block.isCut ? ", cut" : "",
                     isOnTwoLines ? ", on two lines" : "");
}

// The number columns are named in words that a player reads on any screen: whole, and no smaller than the
// least we take as readable.
TEST(MatchResults, EveryColumnIsNamedWholeAndReadablyOnEveryScreenInBothLanguages) {
  // Every name is measured on three screens in both languages, six rounds in one visit. The page
  // stays open throughout, so it also has to follow a change of language and size while it is
  // shown.
  LobbyVisit visit("ada", {.entersLobby = false});
  StoreWonDuel(visit);
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  player.WaitFor("Match Results 1v1");
  EXPECT_EQ(player.TextOf("Teams/Columns/Lanes Lost/Label"), "Lane falls")
      << "it counts each fall of the lane, which neither lanes nor waves say";
  for (const char* language : {"English", "Spanish"}) {
    visit.Do([language] { Localization::SetLanguage(language); });
    for (const glm::ivec2& screen : kScreens) {
      visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
      player.Frames(2);
      // The faults are gathered as text and judged outside, so one failure lists the columns that
      // cannot be read together with the language and the screen.
      const std::vector<std::string> faults = visit.Do([] {
        std::vector<std::string> found;
        for (const char* column :
             {"Gold Earned", "Gold Used", "Lanes Lost", "Hero Level", "Plasma Level", "Kills", "Deaths"}) {
          const std::string fault = UnreadableBecause(fmt::format(
              "/Canvas/Match Results Pages/Match Results 1v1/Body/Teams/Columns/{}/Label", column));
          if (!fault.empty()) found.push_back(fault);
        }
        return found;
      });
      EXPECT_TRUE(faults.empty()) << language << " at " << screen.x << "x" << screen.y << ": "
                                  << fmt::format("{}", fmt::join(faults, "; "));
    }
  }
  visit.Do([] { Localization::SetLanguage("English"); });
}

// The four tiers say what they are and which waves reach each, and once the rewards have counted up each
// reward's name still keeps to one line, on every screen in both languages.
TEST(MatchResults, TheTiersSayWhatTheyAreAndEachRewardKeepsItsNameOnOneLine) {
  LobbyVisit visit("ada", {.entersLobby = false});
  StoreWonDuel(visit);
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  const std::string shown = "Match Results 1v1/Body/Summary/";
  const std::string summary = "/Canvas/Match Results Pages/" + shown;
  player.WaitFor("Match Results 1v1");
  // The amounts are measured when they stand at their final values; while they still count they
  // can have fewer digits and take less room.
  player.WaitUntil("the count-up ends",
                   [&] { return player.TextOf(shown + "Rewards/Battle Points/Amount") == "120"; });
  EXPECT_EQ(player.TextOf(shown + "Tier Note"), "Reward tier, by the wave reached");
  // The ranges have to agree with the tier that the results light: wave 7 is in "7-9", the third.
  std::vector<std::string> waves;
  for (int tier = 1; tier <= 4; ++tier)
    waves.push_back(player.TextOf(fmt::format("{}Tiers/{}/Waves", shown, tier)));
  EXPECT_THAT(waves, testing::ElementsAre("1-3", "4-6", "7-9", "10+")) << "as the results count them";
  for (const char* language : {"English", "Spanish"}) {
    visit.Do([language] { Localization::SetLanguage(language); });
    for (const glm::ivec2& screen : kScreens) {
      visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
      player.Frames(2);
      const std::vector<std::string> faults = visit.Do([&] {
        std::vector<std::string> found;
        // Records the path with the fault, since several labels are measured in one round.
        const auto check = [&](const std::string& path, bool keepsToOneLine) {
          const std::string fault = UnreadableBecause(summary + path, keepsToOneLine);
          if (!fault.empty()) found.push_back(path + ": " + fault);
        };
        check("Tier Note", false);
        const Rect note = RectTransform::Of(*FindObject(summary + "Tier Note")).ScreenRect();
        for (int tier = 1; tier <= 4; ++tier) {
          const std::string path = fmt::format("Tiers/{}/Waves", tier);
          check(path, true);
          const Rect range = RectTransform::Of(*FindObject(summary + path)).ScreenRect();
          // The range's parent is the tier itself, so the words must lie outside the shape that
          // they belong to and also clear of the note.
          const Rect hexagon = RectTransform::Of(*FindObject(summary + path)->Parent()).ScreenRect();
          if (!range.Intersection(note).IsEmpty() || !range.Intersection(hexagon).IsEmpty())
            found.push_back(path + " lies over the hexagon or the note");
        }
        for (const char* reward : {"Experience", "Battle Points"}) {
          check(fmt::format("Rewards/{}/Label", reward), true);
          check(fmt::format("Rewards/{}/Amount", reward), true);
        }
        return found;
      });
      EXPECT_TRUE(faults.empty()) << language << " at " << screen.x << "x" << screen.y << ": "
                                  << fmt::format("{}", fmt::join(faults, "; "));
    }
  }
  visit.Do([] { Localization::SetLanguage("English"); });
}

// Back from a match on a new day, with a prompt due: the results come first, then the day's calendar, and
// only once it is closed the prompt, never one on top of another.
TEST(MatchResults, TheCalendarAndAPromptWaitForTheResultsAndComeOneAtATime) {
  // Sets up both things that wait for the player: no login reward taken today makes the calendar
  // due, and the played matches written at the backend go with the prompt. The results are stored
  // last, before the lobby opens.
  LobbyVisit visit("ada", {.entersLobby = false, .hasLoginRewardToday = false});
  visit.backend.Ask(
      backend::UpdatePlayerData{.playerId = visit.login.playerId, .data = {{"TotalPlayed", "2"}}});
  visit.Do([] { Service::SwapService(Service::CloudData()->Host().GetComponent<UserRewards>()); });
  // The backend was changed behind the client's back, so the client has to fetch its data again
  // before it enters the lobby.
  visit.Refetch();
  StoreWonDuel(visit);
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  player.WaitFor("Match Results 1v1");
  player.WaitUntil("the count-up ends", [&] {
    return player.TextOf("Match Results 1v1/Body/Summary/Rewards/Battle Points/Amount") == "120";
  });
  // The count-up is over, so nothing on the results page is still moving. Four more seconds give a
  // window that does not wait its time to show itself.
  player.Wait(4);
  EXPECT_FALSE(player.Sees("Daily Login Window"));
  EXPECT_FALSE(player.Sees("Notifications Prompt"));

  player.Click("Continue Button");
  player.WaitFor("Daily Login Window", 10);
  // The prompt would have time to come up over the open calendar in these three seconds.
  player.Wait(3);
  EXPECT_FALSE(player.Sees("Notifications Prompt")) << "it waits for the calendar";
  player.Click("Daily Login Window/Panel/Collect");
  player.WaitFor("Notifications Prompt", 10);
  EXPECT_FALSE(player.Sees("Daily Login Window"));
}

// The stored result says only that a level was gained, not which one. The reported number has to
// come from the player's experience, which is why the test sets that as well.
TEST(MatchResults, ALevelUpIsReportedWithTheLevelJustReached) {
  LobbyVisit visit("ada", {.entersLobby = false});
  StoreWonDuel(visit);
  constexpr int kXpNow = 1200;
  const int reached = visit.Do([&] {
    MatchResultsPanelManager::MatchResultValues().front().leveledUp = true;
    // Has to start before the lobby is entered, so that the report is among the recorded events.
    AnalyticsClient::Shared().Start("", "", "");
    const auto rules = Assets::Load<RewardsSettings>("settings/rewards");
    // The career as the refresh after the match leaves it.
    Service::CloudData()->UserData[rules->playerXpAmountKey] = std::to_string(kXpNow);
    Service::CloudData()->UserDataUpdated.Raise(true);
    // The expected level is worked out by the game's own rule from the 1200 points, so a change to
    // the level curve does not break the test.
    return XpLevelProgress::GetLevel(kXpNow);
  });
  visit.EnterLobby();
  visit.player.WaitFor("Match Results 1v1");
  // The exact list is compared below, so a level reported twice fails like a wrong one.
  const std::vector<int> reported = visit.Do([] {
    std::vector<int> levels;
    for (const AnalyticsEvent& event : AnalyticsClient::Shared().Recorded()) {
      if (event.Name() == "levelUp") levels.push_back(event["newLevel"].AsInt());
    }
    return levels;
  });
  EXPECT_THAT(reported, testing::ElementsAre(reached));
}

TEST(MatchResults, BackFromAMatchTheLobbyChoosesItsModeAgainAndEachSizeHasItsPage) {
  struct Case {
    MatchType type;
    int lanes;
    std::string_view page;
    bool showsOpponents;
  };
  // Two, four and six lanes lead to the pages for 1v1, 2v2 and 3v3. The local match names no size
  // in its type, so its six lanes are what can point to the 3v3 page.
  for (const Case& c : {Case{MatchType::Practice, 2, "Match Results 1v1", true},
                        Case{MatchType::TwoVsTwo, 4, "Match Results 2v2", true},
                        Case{MatchType::ThreeVsThree, 6, "Match Results 3v3", true},
                        Case{MatchType::Local, 6, "Match Results 3v3", true}}) {
    SCOPED_TRACE(c.page);
    LobbyVisit visit("ada", {.entersLobby = false});
    StoreWonDuel(visit);
    // Done after the duel is stored, which would otherwise set the match type back to 1v1.
    visit.Do([&] {
      visit.settings->MatchType = c.type;
      visit.settings->LanesToCreate = c.lanes;
    });
    visit.EnterLobby();
    visit.player.WaitFor(c.page);
    EXPECT_EQ(visit.player.Sees(fmt::format("{}/Body/Teams/Team Tabs/Opponents", c.page)), c.showsOpponents);
    EXPECT_EQ(visit.player.Sees(fmt::format("{}/Body/Summary/Practice Note", c.page)),
              c.type == MatchType::Practice)
        << "a practice says why it paid nothing";
    EXPECT_EQ(visit.player.Sees(fmt::format("{}/Body/Teams/Rows/Player 1/Rating", c.page)),
              c.type != MatchType::Practice)
        << "and, unrated, shows no rating";
    // The mode is read once the link stands and two frames have passed, so the lobby has had time
    // to choose it again.
    visit.player.WaitUntil("the lobby link stands", [&] { return visit.link->IsConnected(); });
    visit.player.Frames(2);
    EXPECT_EQ(visit.Do([] { return FindComponent<LobbyMatchmaking>()->MatchType(); }), c.type);
  }
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// Runs once as a guest and once registered; the locks and their notes have to follow that and
// nothing else. The practice has neither in both runs.
TEST(GameMode, AGuestSeesTheLocksOfTheRatedModesWithWhatTheyMeanAndMayStillPickOne) {
  for (bool isGuest : {true, false}) {
    SCOPED_TRACE(isGuest ? "guest" : "registered");
    LobbyVisit visit("ada", {.isGuest = isGuest});
    visit.player.Click("Play");
    visit.player.WaitFor("Game Mode Page");
    for (std::string_view mode : {"1v1 Mode", "2v2 Mode", "3v3 Mode"}) {
      EXPECT_EQ(visit.player.Sees(fmt::format("{}/Lock", mode)), isGuest) << mode;
      EXPECT_EQ(visit.player.Sees(fmt::format("{}/Lock Note", mode)), isGuest) << mode;
    }
    EXPECT_EQ(visit.player.SeesText("make an account to keep your rating"), isGuest);
    EXPECT_FALSE(visit.player.Sees("Practice Mode/Lock"));
    EXPECT_FALSE(visit.player.Sees("Practice Mode/Lock Note"));
    // Picked in both runs: for the guest the lock is a warning and does not stop the choice.
    visit.player.Click("2v2 Mode");
    visit.player.WaitFor("Loadout Page");
    EXPECT_EQ(visit.settings->MatchType, MatchType::TwoVsTwo);
    EXPECT_TRUE(visit.player.SeesText("2 vs 2"));
  }
}

// The typed address is used as it stands, and with none typed the match goes to localhost. Both
// rounds use port 9999 and reach the match scene without a search at the lobby.
TEST(GameMode, ALocalMatchGoesStraightToTheTypedServerOrToThisMachine) {
  for (auto [typed, address] : {std::pair{"", "localhost"}, {"10.0.0.5", "10.0.0.5"}}) {
    SCOPED_TRACE(address);
    LobbyVisit visit;
    visit.player.Click("Play");
    if (*typed) visit.player.Type("Local Match/Address", typed);
    visit.player.Click("Local Match/Connect");
    visit.player.WaitFor("Loadout Page");
    visit.player.Click("Solo Side/Start Button");
    visit.player.WaitUntil("the match scene loads", [&] { return visit.IsIn("Match Loader Stand-in"); });
    EXPECT_TRUE(visit.settings->IsLocalMatch);
    EXPECT_EQ(visit.settings->MatchServerIP, address);
    EXPECT_EQ(visit.settings->MatchServerPort, 9999);
    EXPECT_FALSE(visit.IsSearching()) << "the lobby is not asked";
  }
}

TEST(LobbyArrival, TheLobbysScreensStopListeningToTheServicesWhenTheSceneIsLeft) {
  LobbyVisit visit;
  // Leaving too early would prove little, since the lobby's screens might not be listening yet.
  visit.player.WaitUntil("the lobby link stands", [&] { return visit.link->IsConnected(); });
  visit.Do([] { Service::LoadingScreen()->LoadNextScene("UI_Login"); });
  visit.player.WaitUntil("the login scene loads", [&] { return visit.IsIn("Login Stand-in"); });
  // What the longer-lived services announce later reaches nothing of the lobby, which would fail on its
  // destroyed widgets.
  visit.Do([] {
    CloudDataStore& cache = *Service::CloudData();
    for (Event<bool>* updated :
         {&cache.CatalogUpdated, &cache.CombinedDataUpdated, &cache.UserDataUpdated, &cache.InventoryUpdated,
          &cache.TitleDataUpdated, &cache.UserStatsUpdated, &cache.UserCurrenciesUpdated})
      updated->Raise(true);
    Service::Wallet()->CurrencyUpdated.Raise();
    // Only the lobby's screens listen to the wallet.
    EXPECT_FALSE(Service::Wallet()->CurrencyUpdated.HasSubscribers());
  });
  // One more second, in which a reaction that was put off to a later frame would still fail.
  visit.player.Wait(1);
}

// The loading screen fades in over one scene and out over the next, each of which names the game: it names
// it once at a time, never two names over each other.
TEST(LoadingScreen, LeavesTheGamesNameToTheScenesItFadesBetween) {
  // Looks at every frame of the change and keeps the highest number of names seen at once, because
  // two names over each other could stand for a few frames only.
  LobbyVisit visit;
  visit.player.WaitFor("Main Menu/Logo");
  visit.Do([] { Service::LoadingScreen()->LoadNextScene("UI_Login"); });
  std::size_t most = 0;
  int frames = 0;
  for (; frames < 300; ++frames) {
    visit.player.Frames(1);
    most = std::max(most, visit.Do([] { return FindShown("Vorrak").size(); }));
    // The change is over when the login scene is in and the loading screen has gone; the scene
    // alone could be there while the screen is still fading out.
    if (visit.IsIn("Login Stand-in") && !visit.Do([] { return Service::LoadingScreen()->Host().IsActive(); }))
      break;
  }
  // The loop ends early by its break alone, so a count of 300 means that the change did not
  // finish.
  EXPECT_LT(frames, 300) << "the login comes in and the loading screen goes";
  // Exactly one: more means that two overlapped, and none would mean that the search by text found
  // nothing and the test looked at nothing.
  EXPECT_EQ(most, 1u);
}

TEST(LobbyArrival, ANewAccountAsksTheLobbyForItsStarterItemsOnceTheLinkStands) {
  for (bool isNew : {true, false}) {
    LobbyVisit visit("ada", {.isNew = isNew});
    visit.player.WaitUntil("the lobby link stands", [&] { return visit.link->IsConnected(); });
    // For the account that is not new the test is about silence, so the lobby gets a second in
    // which a wrong request could arrive.
    visit.player.Wait(1);
    EXPECT_EQ(visit.lobby.world.HasLogged("asks for the starter items"), isNew);
  }
}

// A server version of 99 in the title data makes this client the older one. The search has to end
// in the notice: nothing is asked of the lobby and no match server becomes known.
TEST(LobbyArrival, AnOutdatedClientIsSentToTheUpdateInsteadOfIntoASearch) {
  LobbyVisit visit;
  visit.Do([] {
    Service::CloudData()->TitleData["serverVersion"] = "99";
    Service::CloudData()->TitleDataUpdated.Raise(true);
  });
  std::vector<std::string> opened;
  visit.Do([&] {
    // Catches the address that the client would open, so the test can count the calls.
    SystemInfo::Current().UrlOpened.Add(visit.world, [&](const std::string& url) { opened.push_back(url); });
  });
  visit.player.Click("Play");
  visit.player.Click("Practice Mode");
  visit.player.Click("Solo Side/Start Button");
  visit.player.WaitForText("A new version of Vorrak is out");
  visit.player.Click("Continue");
  // The extra time would let a second opening of the page, or a search that starts after all, come
  // to light.
  visit.player.Wait(2);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_FALSE(visit.IsSearching());
  EXPECT_TRUE(visit.settings->MatchServerIP.empty());
}

TEST(LobbyArrival, ATutorialStepEmptiesTheHeroAndGuardiansThreeFramesIn) {
  LobbyVisit visit("ada", {.entersLobby = false});
  // Set before the lobby is entered, since the loadout is emptied on the way in.
  visit.Do([] { Progress::SetOnboardingRunning(true); });
  visit.EnterLobby();
  // One frame more than the three after which it happens.
  visit.player.Frames(4);
  visit.Do([] {
    EXPECT_FALSE(LoadoutSelector::SelectedHero());
    EXPECT_TRUE(std::ranges::none_of(LoadoutSelector::SelectedGuardians(),
                                     [](const auto& slot) { return slot != nullptr; }));
    EXPECT_TRUE(LoadoutSelector::SelectedDeck()) << "the deck stays";
    // Put back at the end, because the progress is reached by static calls and not through the
    // visit.
    Progress::SetOnboardingRunning(false);
  });
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// One client is enough: the event is raised by hand under the name of a party member who does not
// exist. The search is left only when the player has confirmed the message.
TEST(MatchFlow, APartyMemberWhoLeavesTheSearchIsNamedAndContinuingEmptiesTheSeats) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Play");
  player.Click("1v1 Mode");
  player.Click("Party 1v1/Ready Button");
  player.WaitForText("ada");
  // As the lobby client reports the lobby's word that a member of the party left.
  visit.Do([] { FindComponent<LobbyMatchmaking>()->PartyLeftMatchmaking.Raise("bob"); });
  player.WaitForText("The search was called off by bob");
  player.Click("OK");
  player.WaitFor("Loadout Page");
  EXPECT_TRUE(visit.Do([] { return YourSeatWaits(); })) << "the seats are emptied";
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// The lobby seats the last player before the match server is up: from then on no one is being looked for.
TEST(MatchFlow, OnceEverySeatIsTakenThePageNoLongerSaysItLooksForPlayers) {
  // A match server that starts and never says it listens, so the room stays full and the address never comes.
  LobbyTown town(TestCluster::Program([](LoggedWorld&) { InstanceClient::Current().Initialize(); }));
  LobbyVisitor visit(town, "ada");
  PlayerDriver& player = visit.player;
  player.Click("Play");
  player.Click("2v2 Mode");
  player.Click("Party 2v2/Ready Button");
  player.WaitFor("Match Loading 2v2");
  const std::string searching = "Looking for players of your strength";
  EXPECT_TRUE(player.SeesText(searching)) << "the player alone in the room";
  // Awaited at the lobby server, since the client's page is the thing under test. A user who is
  // not registered there yet counts as not ready rather than as a failure.
  player.WaitUntil("the lobby fills the room with bots", [&] {
    const std::shared_ptr<User> user = town.lobby.Server().users.GetWithID(visit.login.playerId);
    if (!user) return false;
    const std::vector<std::shared_ptr<Room>> rooms = town.lobby.Server().rooms.FindAllWithUser(*user);
    return rooms.size() == 1 && rooms.front()->IsFull();
  });
  player.Frames(2);
  // Makes sure that the test is still in that moment; with the address known, the page would have
  // changed for another reason.
  EXPECT_TRUE(visit.settings->MatchServerIP.empty()) << "the match server must not be known yet";
  EXPECT_FALSE(player.SeesText(searching));
  EXPECT_FALSE(player.Sees("Match Loading 2v2/Searching/Footer/Status/Spinner"));
  EXPECT_TRUE(player.CanClick("Match Loading 2v2/Cancel Button")) << "the search can still be left";
  // Longer than the 8.5 seconds after which other searches here say that they go on.
  player.Wait(9);
  EXPECT_FALSE(player.SeesText("Still looking")) << "nor that the search goes on";
  player.Click("Match Loading 2v2/Cancel Button");
  player.WaitUntil("the lobby lets the player go", [&] { return !visit.IsSearching(); });
  // The same page is used again, so what the full room hid has to come back.
  player.Click("Party 2v2/Ready Button");
  player.WaitFor("Match Loading 2v2");
  player.Frames(2);
  EXPECT_TRUE(player.SeesText(searching)) << "a new search looks for players again";
}

// The rooms are filled up to four or six seats, and the name of everyone in the settings has to be
// on the page before the countdown is looked at.
TEST(MatchFlow, ATeamSearchFillsEverySeatOfItsSizeBeforeTheCountdown) {
  for (auto [mode, size, seats] :
       {std::tuple{"2v2", MatchType::TwoVsTwo, 4}, {"3v3", MatchType::ThreeVsThree, 6}}) {
    SCOPED_TRACE(mode);
    LobbyVisit visit;
    PlayerDriver& player = visit.player;
    player.Click("Play");
    player.Click(fmt::format("{} Mode", mode));
    player.Click(fmt::format("Party {}/Ready Button", mode));
    const std::string page = fmt::format("Match Loading {}", mode);
    player.WaitFor(page);
    player.WaitUntil("the match server is known", [&] { return !visit.settings->MatchServerIP.empty(); });
    EXPECT_EQ(visit.settings->MatchType, size);
    EXPECT_EQ(visit.settings->PlayersInMatch.size(), static_cast<std::size_t>(seats));
    player.Frames(2);
    for (const PlayerLoadoutData& seated : visit.settings->PlayersInMatch)
      EXPECT_TRUE(player.SeesText(seated.DisplayName)) << seated.DisplayName;
    // The countdown's dial, at the largest its beat makes it, stays between the teams.
    player.WaitForText("Match found!");
    const std::vector<std::string> covered = visit.Do([&page, seats] {
      const auto rect = [](const std::string& path) {
        return FindObject(path)->GetComponent<RectTransform>()->ScreenRect();
      };
      const Rect dial = rect(page + "/Countdown/Dial/Backing");
      // Half the size, made 12 percent larger for the beat: a dial of 200 reaches 112 to each side
      // of its centre and so covers 224.
      const Vec2 half = dial.Size() * 0.5f * 1.12f;
      const Rect largest{dial.Center() - half, dial.Center() + half};
      std::vector<std::string> found;
      // Each team has half of the seats, two in a 2v2 and three in a 3v3, and the seats are
      // numbered from 1 on both sides.
      for (int seat = 1; seat <= seats / 2; ++seat) {
        for (const std::string& team :
             {fmt::format("Own Team/Ally {}", seat), fmt::format("Opposing Team/Opponent {}", seat)}) {
          if (!largest.Intersection(rect(page + "/Body/Seats/" + team)).IsEmpty()) found.push_back(team);
        }
      }
      return found;
    });
    EXPECT_TRUE(covered.empty()) << fmt::format("{}", fmt::join(covered, ", "));
  }
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

TEST(MatchFlow, BackFromAFinishedMatchTheLobbyHearsOfItAndTheResultsShow) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  StartAPractice(player);
  player.WaitUntil("the match scene loads", [&] { return visit.IsIn("Match Loader Stand-in"); });
  // Kept for the whole test, so the later checks read the same user and show that its state has
  // changed.
  const auto user = visit.lobby.Server().users.GetWithID(visit.login.playerId);
  ASSERT_TRUE(user);
  EXPECT_TRUE(user->isInMatch);

  StoreWonDuel(visit);
  visit.Do([&] {
    // The stored duel sets the type to 1v1, while the match that was really started is a practice.
    // It is set right before the lobby loads and reads it.
    visit.settings->MatchType = MatchType::Practice;
    Service::LoadingScreen()->LoadLobby();
  });
  player.WaitFor("Match Results 1v1");
  EXPECT_TRUE(player.Sees("Match Results 1v1/Body/Teams/Team Tabs/Opponents"))
      << "a practice lists the bot's side as well";
  // The player is back once they have left the results: until then a party shows them still on them.
  player.Wait(1);
  EXPECT_TRUE(user->isInMatch);
  player.Click("Continue Button");
  player.WaitUntil("the lobby hears of the return", [&] {
    return visit.lobby.world.HasLogged(fmt::format("User {} returned to lobby scene.", visit.login.playerId));
  });
  EXPECT_FALSE(user->isInMatch);
  player.Click("Play");
  player.Click("1v1 Mode");
  player.Click("Party 1v1/Ready Button");
  // A player whom the lobby still held to be in a match could not go on to another, so the new
  // search is the last proof of the return.
  player.WaitUntil("the next search starts", [&] { return visit.IsSearching(); });
}

// Left by the top bar's way home rather than by Continue, the results are left all the same.
TEST(MatchFlow, ThePlayerIsBackOnceTheResultsAreLeftByAnyWay) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  StartAPractice(player);
  player.WaitUntil("the match scene loads", [&] { return visit.IsIn("Match Loader Stand-in"); });
  StoreWonDuel(visit);
  visit.Do([&] {
    visit.settings->MatchType = MatchType::Practice;
    Service::LoadingScreen()->LoadLobby();
  });
  // From here on this differs from the test above in one step, the way out of the page.
  player.WaitFor("Match Results 1v1");
  player.Click("Home");
  player.WaitUntilGone("Match Results 1v1");
  player.WaitUntil("the lobby hears of the return", [&] {
    return visit.lobby.world.HasLogged(fmt::format("User {} returned to lobby scene.", visit.login.playerId));
  });
  EXPECT_FALSE(visit.lobby.Server().users.GetWithID(visit.login.playerId)->isInMatch);
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// Plays a match that the lobby has found on the real match server, idly, until it is over, and leaves it
// through the banner that ends it.
void PlayOutAndLeave(LobbyVisit& visit) {
  visit.player.WaitUntil("the match scene loads", [&] { return visit.IsIn("Match UI"); }, 60);
  visit.player.WaitUntil(
      "the match is over",
      [&] { return visit.Do([] { return MatchResultsPanelManager::HasMatchResults(); }); }, 900);
  visit.player.Click("End Banner/Banner/Panel/Continue");
}

// Stops at the search, so that a test can step in before the match is found.
void SearchARatedDuel(PlayerDriver& player) {
  player.Click("Play");
  player.Click("1v1 Mode");
  player.Click("Party 1v1/Ready Button");
}

// A game whose loadout holds a guardian that the account does not own, as a modified game would send.
TEST(NewPlayerRoad, ARatedDuelNamesTheUnownedGuardianAndWhatPlaysInItsPlaceBesideTheMatch) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  // One guardian is swapped for another, so the loadout still has three and can start. The notice
  // then has to name this pair: the one sent, and the one that was taken out here and now plays in
  // its place.
  visit.Do([] {
    LoadoutSelector::RemoveGuardian("guardian_longshot_1");
    LoadoutSelector::AddGuardian(ContentManager::GetUnitDataByAssetID("guardian_reaver_1"));
  });
  SearchARatedDuel(player);
  player.WaitUntil("the match scene loads", [&] { return visit.IsIn("Match UI"); }, 60);
  // The expected line is built from the game's own texts. It is wrapped in fmt::runtime because
  // the pattern is looked up while the program runs and cannot be checked at compile time.
  const std::string line = visit.Do([] {
    return fmt::format(fmt::runtime(Loc::Get("Match/loadout_replaced")),
                       Loc::Get("GuardianInfo/guardian_reaver_1_name"),
                       Loc::Get("GuardianInfo/guardian_longshot_1_name"));
  });
  player.WaitUntil(
      "the notice names the guardians",
      [&] { return player.Sees("Loadout Notice") && Contains(player.TextOf("Loadout Notice/Lines"), line); },
      60);
  // Beside the match: on the screen, off its centre and clear of the cards and the other panels.
  visit.Do([] {
    // Follows a path one child at a time and stops at the first name that is missing. That case
    // fails here, which matters: the empty rectangle it returns would overlap nothing and pass the
    // check below unnoticed.
    const auto rectOf = [](std::string_view path) {
      const std::vector<std::string> names = Split(std::string(path), "/");
      Handle<GameObject> object = FindObject(names.front());
      for (std::size_t i = 1; object && i < names.size(); ++i) object = object->FindChild(names[i]);
      const Handle<RectTransform> rect = object ? object->GetComponent<RectTransform>() : nullptr;
      EXPECT_TRUE(rect) << path;
      return rect ? rect->ScreenRect() : Rect{};
    };
    const Rect notice = rectOf("Loadout Notice");
    const Rect whole{{0, 0}, Vec2(Screen::Width(), Screen::Height())};
    // The part on the screen equals the whole notice, so no edge of it lies outside.
    EXPECT_EQ(whole.Intersection(notice), notice);
    EXPECT_FALSE(notice.Contains(whole.Center()));
    // The parts of the match screen that a player uses or reads while the notice is up; overlap
    // with one of them would hide it.
    for (const std::string_view other :
         {"Card Hand/Hand/Card 1", "Card Hand/Hand/Card 3", "Guardian Picker/Tray",
          "Guardian Picker/Placement", "Hero Panel", "Lane Map", "Tug Of War/Bar", "Match Info/Gold",
          "Match Info/Details", "Kill Feed", "Notices/Hero Arrival"}) {
      EXPECT_TRUE(notice.Intersection(rectOf(other)).IsEmpty()) << other;
    }
  });
}

TEST(NewPlayerRoad, ARatedDuelWhoseServerCannotReadTheInventorySaysWhyAndToTryAgain) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  SearchARatedDuel(player);
  player.WaitFor("Match Loading 1v1");
  // Set once the search page is up, so the search itself starts undisturbed and the fault meets
  // what is read for the match after it.
  visit.backend.Fail("get-user-inventory", TestBackend::Fault::ServerError);
  const std::string status = visit.Do([] { return Loc::Get("StatusMessages/refused_inventory_unread"); });
  // Checks the text itself before it is awaited, so the message has to tell the player what to do
  // and not merely be shown.
  EXPECT_THAT(status, testing::HasSubstr("Try again in a moment"));
  player.WaitForText(status, 60);
}

// Alone with a bot in a rated duel, a player who leaves is told that the match ends with them and counts for
// nothing, and so it is: its server ends at once, and the backend and the lobby hold the player as before.
TEST(NewPlayerRoad, WhoLeavesARatedDuelAgainstABotIsToldItCountsForNothingAndSoItIs) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  const std::string& id = visit.login.playerId;
  // Read before the search, to be compared with the backend and the top bar at the end.
  const int balance = visit.backend.Balance(id, "VP");
  SearchARatedDuel(player);
  player.WaitUntil("the match scene loads", [&] { return visit.IsIn("Match UI"); }, 60);
  ASSERT_EQ(visit.town.lobby.cluster.Instances().size(), 1u);
  // Refers into the cluster's list, so it may be used only while the match runs; the list is empty
  // once the server has ended.
  LoggedWorld& server = *visit.town.lobby.cluster.Instances().front();
  // Leaving before the start would be another case, so the server itself is asked whether the
  // match is running.
  player.WaitUntil(
      "the match starts",
      [&] { return In(server, [] { return FindComponent<ServerGameLogic>()->IsMatchRunning(); }); }, 60);
  player.Click("Match Settings/Settings Button");
  player.Click("Leave Match");
  for (const auto& [language, words] :
       {std::pair{"English",
                  "No other player is in this match. If you leave, it ends here and counts for "
                  "nothing: no rating, no rewards."},
        {"Spanish",
         "No hay más jugadores en esta partida. Si la abandonas, termina aquí y no cuenta para "
         "nada: ni puntuación ni recompensas."}}) {
    // The confirmation stays open while the language changes, so its text has to follow at once.
    visit.Do([language] { Localization::SetLanguage(language); });
    player.Frames(2);
    EXPECT_EQ(player.TextOf("Leave Confirmation/Panel/Message"), words);
  }
  visit.Do([] { Localization::SetLanguage("English"); });
  player.Click("Leave Confirmation/Panel/Buttons/Leave");
  player.WaitFor("Play", 60);
  // The three waits cover the three parties: the client is back in the lobby, the match server has
  // ended, and the lobby has sent its word. The balances are compared only after that, when a late
  // payment would have had its chance.
  player.WaitUntil("the match server ends", [&] { return visit.town.lobby.cluster.Instances().empty(); }, 30);
  player.WaitUntil("the lobby tells her", [&] {
    return visit.town.lobby.world.HasLogged(fmt::format("Telling {} that the match they left", id));
  });
  player.Wait(2);

  EXPECT_EQ(visit.backend.Balance(id, "VP"), balance);
  const backend::Data data = visit.backend.Ask(backend::GetUserData{.playerId = id});
  // The keys must be missing altogether; a stored zero would mean that the match had been written
  // down.
  for (const char* key : {"TotalPlayed", "PlayerXp"}) EXPECT_FALSE(data.data.contains(key)) << key;
  EXPECT_EQ(player.TextOf("Top Bar/Row/Standard Currency/Label"), std::to_string(balance));
  EXPECT_EQ(visit.Do([] { return Service::Career()->TotalPlayed(); }), 0);
}

// Plays two whole matches in one client, so anything that the practice leaves behind in the
// settings or the results would show in the duel.
TEST(NewPlayerRoad, APracticeMatchItsResultsTheLobbyAgainAndThenARatedDuelWhoseRewardsShow) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  StartAPractice(player);
  PlayOutAndLeave(visit);

  player.WaitFor("Match Results 1v1", 60);
  EXPECT_EQ(player.TextOf("Match Results 1v1/Body/Teams/Rows/Player 1/Who/Name"), "ada");
  // Both sides of the practice are listed: the bot that played it has a row of its own.
  player.Click("Match Results 1v1/Body/Teams/Team Tabs/Opponents");
  player.WaitForText("Training Dummy");
  EXPECT_FALSE(player.Sees("Match Results 1v1/Body/Teams/Rows/Player 1/Rating")) << "a practice is unrated";
  player.Click("Continue Button");

  // Read after the practice, so the difference is what the duel alone has paid.
  const int balanceBefore = visit.backend.Balance(visit.login.playerId, "VP");
  player.Click("Play");
  player.Click("1v1 Mode");
  player.Click("Party 1v1/Ready Button");
  player.WaitFor("Match Loading 1v1");
  PlayOutAndLeave(visit);

  player.WaitFor("Match Results 1v1", 60);
  const std::string rewards = "Match Results 1v1/Body/Summary/Rewards/";
  const int earned = visit.backend.Balance(visit.login.playerId, "VP") - balanceBefore;
  EXPECT_GT(earned, 0) << "even a lost duel pays";
  // The amount is not known beforehand, so the page is compared with the change of the balance at
  // the backend.
  player.WaitUntil("the count-up ends",
                   [&] { return player.TextOf(rewards + "Battle Points/Amount") == std::to_string(earned); });
  EXPECT_TRUE(player.Sees("Match Results 1v1/Body/Teams/Team Tabs/Opponents")) << "a duel has an opponent";
  // The seats come in no order that the test could count on, so the opponent is found as the seat
  // that is not the player's.
  const auto opponent = std::ranges::find_if(
      visit.settings->PlayersInMatch,
      [&](const PlayerLoadoutData& seat) { return seat.AccountID != visit.login.playerId; });
  ASSERT_NE(opponent, visit.settings->PlayersInMatch.end());
  player.Click("Match Results 1v1/Body/Teams/Team Tabs/Opponents");
  player.WaitForText(opponent->DisplayName);
}

// A practice pays no experience: the level and bar it leaves are the ones the rated duel before it reached.
TEST(NewPlayerRoad, APracticeAfterARatedDuelLeavesTheLevelTheDuelReached) {
  LobbyVisit visit("ada", {.entersLobby = false, .playsMatches = true});
  PlayerDriver& player = visit.player;
  // A full first level, so that whatever the duel pays reaches the second.
  const auto [xpKey, firstLevelXp] = visit.Do([] {
    const auto rules = Assets::Load<RewardsSettings>("settings/rewards");
    return std::pair(rules->playerXpAmountKey, static_cast<int>(XpLevelProgress::GetRequiredXp(1)));
  });
  visit.backend.Ask(backend::UpdatePlayerData{.playerId = visit.login.playerId,
                                              .data = {{xpKey, std::to_string(firstLevelXp)}}});
  visit.EnterLobby();
  // The experience was written at the backend after the login, so the client has to fetch it
  // before the dashboard can be trusted to show it.
  visit.Do([] { Service::CloudData()->UpdateCombinedData(); });
  player.WaitUntil("the lobby has the first level full",
                   [&] { return visit.Do([] { return Service::Career()->XP(); }) == firstLevelXp; });
  // Compares the level and the bar's label as the player reads them, so a change in either is
  // noticed.
  const auto dashboard = [&] {
    return std::pair(player.TextOf("Dashboard/Badge/Level"), player.TextOf("Dashboard/XP/Label"));
  };
  SearchARatedDuel(player);
  player.WaitFor("Match Loading 1v1");
  PlayOutAndLeave(visit);
  player.WaitFor("Match Results 1v1", 60);
  player.Click("Continue Button");
  // The duel reached a level, so the results are given up later than on a plain Continue. The
  // practice must not start before that, since leftover results would look like the end of its
  // match.
  player.WaitUntil("the level-up lets the results go",
                   [&] { return visit.Do([] { return !MatchResultsPanelManager::HasMatchResults(); }); });
  player.Frames(2);
  const auto afterDuel = dashboard();
  // If the duel had not raised the level, the rest would compare two equal states and prove
  // nothing.
  ASSERT_EQ(afterDuel.first, "2") << "the duel paid experience";

  StartAPractice(player);
  PlayOutAndLeave(visit);
  player.WaitFor("Match Results 1v1", 60);
  // The page is checked as well as the lobby, since a wrong level might show only while the
  // results are open.
  player.Frames(2);
  EXPECT_EQ(dashboard(), afterDuel) << "on the results page";
  player.Click("Continue Button");
  player.Frames(2);
  EXPECT_EQ(dashboard(), afterDuel) << "in the lobby";
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

TEST(LobbyMusic, TheLobbyPlaysItsOwnTuneAndTheLoadoutsFromThePlayButtonUntilHome) {
  LobbyVisit visit("ada", {.entersLobby = false});
  // The audio object is built by hand before the lobby is entered, so that it is there when the
  // lobby asks for its music.
  visit.Do([&] { visit.world.Build("{name: Audio, AudioManager: {}}"); });
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  const auto playing = [&] { return visit.Do([] { return Playlist::CurrentClip(); }); };
  // Only the first tune is awaited; the two later ones have to be the current clip as soon as the
  // click is done.
  player.WaitUntil("the lobby's music plays", [&] { return playing() == "Lobby_Music"; });
  player.Click("Play");
  EXPECT_EQ(playing(), "Loadout_Music");
  player.Click("Top Bar/Row/Home");
  EXPECT_EQ(playing(), "Lobby_Music");
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// The guardians of the player's own lane, fallen ones too.
std::vector<Handle<UnitInfo>> OwnGuardians() {
  // Empty while there is no player data yet, so it may be called at any time of the match.
  // Inactive units are included because a fallen guardian can be hidden, and the test looks for
  // exactly those. Heroes, the shared guardian, attackers and other lanes are passed over.
  std::vector<Handle<UnitInfo>> guardians;
  const Player* own = PrototypeLogic::PlayerMatchData();
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>(Inactive::Include)) {
    if (own && !unit->IsHero() && !unit->IsZuvodiv() && unit->faction == UnitFaction::Defender &&
        unit->GetLaneID() == own->LaneID())
      guardians.push_back(unit);
  }
  return guardians;
}

// Whether the unit shows as itself, solid: not hidden, nor as the hologram of its return.
bool ShowsSolid(const UnitInfo& unit) {
  // One holographic material anywhere on the unit is enough for a no. Otherwise at least one
  // renderer has to be enabled, so a unit without renderers does not count as shown; a renderer
  // without a material is passed over in the first part.
  for (const Handle<Renderer>& renderer : unit.Host().GetComponentsInChildren<Renderer>()) {
    const std::shared_ptr<Material>& material = renderer->SharedMaterial();
    if (material && Contains(material->name, "HolographicSummonMaterial")) return false;
  }
  return std::ranges::any_of(unit.Host().GetComponentsInChildren<Renderer>(),
                             [](const Handle<Renderer>& renderer) { return renderer->IsEnabled(); });
}

// Seconds left of the build phase on the server's clock.
double BuildPhaseLeft() {
  // Falls below zero once the phase is over. It uses the server's time and not the game's, because
  // the two drift apart in the test below.
  return PrototypeLogic::Instance()->BuildPhaseEndTime() - Network::ServerTime();
}

// A machine under heavy load draws few frames, and the game's clock, which takes at most a third of a second
// from each, falls behind the server's, by which the build phases run. The intro and the guardians' return
// after a wave must not eat the phase.
TEST(MatchFlow, AGameWhoseClockFallsBehindStillHasItsBuildPhasesToBuildIn) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  StartAPractice(player);
  player.WaitUntil("the match scene loads", [&] { return visit.IsIn("Match UI"); }, 60);
  // Slows the game's clock to about a third, so 10 seconds on the server are 3.5 in the game. This
  // stands for the few frames of a loaded machine without having to drop any.
  visit.Do([] { Time::SetScale(0.35f); });

  // Dots to build on mean that the intro has let go of the view and the player can act.
  player.WaitUntil(
      "the grid shows where to place the hero",
      [&] { return !visit.Do([] { return ShownConstructionDots(DotOrder::FromTheMiddle); }).empty(); }, 60);
  const double firstPhase = visit.Do([] {
    return PrototypeLogic::Instance()->BuildPhaseEndTime() -
           PrototypeLogic::Instance()->BuildPhaseStartTime();
  });
  // Of a phase of 30 seconds, at least 29.5 have to be left at this point, so the countdown may
  // not have run during the intro.
  EXPECT_GE(visit.Do(BuildPhaseLeft), firstPhase - 0.5) << "the flight took the first build phase";
  // The hero, and a guardian that falls in a later wave, since nothing more is built.
  for (const Vec3& dot : visit.Do([] { return ShownConstructionDots(DotOrder::FromTheMiddle); })) {
    // The point on the screen is worked out anew for each dot, inside the client, in case the view
    // has moved. A dot that takes no hero is followed by the next one outwards from the middle.
    player.ClickAt(visit.Do([&] { return player.PointOf(dot); }));
    player.Frames(3);
    if (visit.Do([] { return LaneUtility::IsHeroAlive(PrototypeLogic::PlayerMatchData()->LaneID()); })) break;
  }
  // The tray can be used only after the hero stands, so the guardian's turn starts with this wait.
  player.WaitUntil("the tray", [&] { return player.CanClick("Guardian Picker/Tray/Slot 1/Picture"); });
  player.Click("Guardian Picker/Tray/Slot 1/Picture");
  player.Frames(2);
  for (const Vec3& dot : visit.Do([] { return ShownConstructionDots(DotOrder::FromTheMiddle); })) {
    player.ClickAt(visit.Do([&] { return player.PointOf(dot); }));
    player.Frames(3);
    // An offered confirmation means that the dot was accepted; the guardian is built only by the
    // click after the loop.
    if (player.CanClick("Confirm Placement")) break;
  }
  player.Click("Confirm Placement");
  player.WaitUntil("the guardian stands", [&] { return !visit.Do(OwnGuardians).empty(); });

  // A wave in which the guardian falls, and the build phase after it.
  const auto phase = [&] { return visit.Do([] { return MatchContext::Current().phase; }); };
  player.WaitUntil(
      "a fight in which the guardian falls",
      [&] {
        // The phase is asked first, so a guardian found fallen outside a fight does not end the
        // wait.
        return phase() == MatchPhase::Combat && visit.Do([] {
          const std::vector<Handle<UnitInfo>> guardians = OwnGuardians();
          return std::ranges::any_of(guardians,
                                     [](const Handle<UnitInfo>& unit) { return !unit->IsAlive(); });
        });
      },
      900);
  player.WaitUntil("the next build phase", [&] { return phase() == MatchPhase::Build; }, 300);
  // The phase may be announced before its countdown begins. The guardians have until that moment
  // to be home, so they are checked when the server's clock reaches it and not earlier.
  player.WaitUntil("its countdown starts", [&] {
    return visit.Do(
        [] { return Network::ServerTime() >= PrototypeLogic::Instance()->BuildPhaseStartTime(); });
  });
  const std::vector<Handle<UnitInfo>> guardians = visit.Do(OwnGuardians);
  // With no guardian the loop below would check nothing and the test would pass.
  ASSERT_FALSE(guardians.empty());
  for (const Handle<UnitInfo>& guardian : guardians) {
    visit.Do([&] {
      EXPECT_TRUE(guardian->IsAlive()) << guardian->assetID;
      // Alive is not enough: the guardian also has to stand within 0.1 of its place for the build
      // phase and be drawn as itself.
      EXPECT_LT(glm::distance(guardian->Position(), guardian->buildPhasePosition), 0.1f)
          << guardian->assetID << " is still up the lane";
      EXPECT_TRUE(ShowsSolid(*guardian)) << guardian->assetID << " is still on its way home";
    });
  }
  // A last proof in the player's terms: a tap on the guardian has to open its upgrade quickly, so
  // it can really be built on in this phase.
  player.ClickAt(visit.Do([&] { return player.PointOf(WhereAHandTaps(*guardians.front())); }));
  player.WaitFor("Guardian Picker/Selection/Upgrade", 2);
}

}  // namespace
}  // namespace vorrak
