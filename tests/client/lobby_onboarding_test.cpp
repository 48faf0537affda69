#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/lobby_visit.h"
#include "client/onboarding/element_collection.h"
#include "client/onboarding/onboarding_step.h"
#include "client_match/construction/construction_markers.h"
#include "client_match/model/prototype_logic.h"
#include "content/content_manager.h"
#include "content/player/loadout_selector.h"
#include "content/player/player.h"
#include "core/loc.h"
#include "engine/draw/camera.h"
#include "engine/draw/screen.h"
#include "engine/draw/world_text.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/flow/server_game_logic.h"
#include "match/flow/tug_of_war.h"
#include "match/lanes/lane.h"
#include "match/server/network_game_server.h"
#include "presentation/camera/camera_fsm.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/onboarding_progress.h"
#include "services/player/career.h"
#include "services/player/user_data.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "services/store/item_store.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "support/client_match/kill_feed.h"
#include "ui/social_account/settings/settings_view.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr Vec2 kAnywhere{960, 700};

// Asks the player's data store for one part again, as `ask` does, and waits until `updated` says it came.
void FetchAgain(LobbyVisit& visit, Event<bool> CloudDataStore::* updated,
                const std::function<void(CloudDataStore&)>& ask, const std::string& what) {
  bool isFetched = false;
  // Listens for as long as this call waits, and no longer.
  std::unique_ptr<Object> listener;
  visit.Do([&] {
    listener = std::make_unique<Object>();
    CloudDataStore& cache = *Service::CloudData();
    (cache.*updated).Add(*listener, [&](bool) { isFetched = true; });
    ask(cache);
  });
  visit.player.WaitUntil(what, [&] { return isFetched; });
  visit.Do([&] { listener.reset(); });
}

// As the start-up flow leaves it before the lobby: the catalogue is in.
void FetchCatalogue(LobbyVisit& visit) {
  FetchAgain(
      visit, &CloudDataStore::CatalogUpdated, [](CloudDataStore& cache) { cache.UpdateCatalog(); },
      "the catalogue arrives");
}

// With the onboarding where it was left.
void ArriveAfter(LobbyVisit& visit, OnboardingGroup completed) {
  FetchCatalogue(visit);
  visit.Do([completed] { Progress::Save(completed); });
  visit.EnterLobby();
}

// Does what each step of the welcome asks, which ends at the login.
void GetWelcomed(LobbyVisit& visit) {
  PlayerDriver& player = visit.player;
  player.WaitFor("LobbyWelcome/Greeting");
  EXPECT_TRUE(visit.Do([] { return Progress::IsOnboardingRunning(); }));
  player.Wait(0.5);
  player.ClickAt(kAnywhere);
  player.WaitFor("LobbyWelcome/Account");
  player.Wait(0.5);
  player.ClickAt(kAnywhere);
  player.WaitUntil("the login scene", [&visit] { return visit.IsIn("Login Stand-in"); });
  EXPECT_EQ(visit.Do([] { return Progress::GetLastCompletedGroup(); }), OnboardingGroup::LobbyWelcome);
}

// The words of a step leave what they talk about in sight, on every shape of screen.
void ExpectStepClearOf(LobbyVisit& visit, const std::string& step, std::vector<std::string> parts) {
  PlayerDriver& player = visit.player;
  player.WaitFor("LobbyTour/" + step + "/Panel/Label");
  const Vec2 before = visit.Do([] { return Screen::Size(); });
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
    visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
    player.Frames(2);
    for (const std::string& part : parts) {
      EXPECT_TRUE(visit.Do([&] {
        const auto rect = [](const std::string& path) {
          const Handle<GameObject> found = FindObject(path);
          if (!found) throw std::runtime_error("no " + path);
          return found->GetComponent<RectTransform>()->ScreenRect();
        };
        return rect("LobbyTour/" + step + "/Panel").Intersection(rect(part)).IsEmpty();
      })) << step
          << " covers " << part << " at " << screen.x << "x" << screen.y;
    }
  }
  visit.Do([before] { Screen::SetResolution(static_cast<int>(before.x), static_cast<int>(before.y)); });
  player.Frames(2);
}

void FollowTheTourFromTheHeroes(LobbyVisit& visit);

// Does what each step of the tour asks, and ends with a squad that can start a match.
void TakeTheTour(LobbyVisit& visit) {
  PlayerDriver& player = visit.player;
  player.WaitFor("LobbyTour/Intro");
  player.Wait(0.5);
  player.ClickAt(kAnywhere);
  FollowTheTourFromTheHeroes(visit);
}

// From the step that asks for the hero page on, whatever the player did before.
void FollowTheTourFromTheHeroes(LobbyVisit& visit) {
  PlayerDriver& player = visit.player;
  // Each step over the main menu lights the button it asks for.
  const auto expectLit = [&player](const char* step, const char* button) {
    player.WaitFor(fmt::format("LobbyTour/{}/Panel/Label", step));
    EXPECT_NO_THROW(player.WaitFor(fmt::format("{}/Highlight", button), 2)) << step;
  };
  player.WaitFor("LobbyTour/Heroes");
  ExpectStepClearOf(visit, "Heroes", {"Collection Menu", "Social Menu", "Bottom Bar", "Play Button"});
  expectLit("Heroes", "Heroes Button");
  player.Click("Heroes Button");
  player.WaitFor("Heroes Page");
  player.Click("Hero Button guardian_delta_watch");
  ExpectStepClearOf(visit, "Choose Hero", {"Hero List", "Hero Stats", "Choose Hero Button"});
  player.Click("Choose Hero Button");
  // The tour waits for the home button: the page's own back arrow, which would leave the tour waiting on a
  // button no longer on screen, is held off.
  player.WaitFor("LobbyTour/Back From Heroes");
  EXPECT_FALSE(player.CanClick("Heroes Page/Header/Back"));
  player.Click("Top Bar/Row/Home");
  expectLit("Guardians", "Guardians Button");
  EXPECT_FALSE(player.Sees("Heroes Button/Highlight")) << "a step done still points";
  player.Click("Guardians Button");
  player.WaitFor("Guardians Page");
  // The first is held back until bought, with credits given for it.
  player.Click("Guardian Button guardian_bulwark_1");
  ExpectStepClearOf(visit, "Buy Guardian",
                    {"Guardian List", "Guardian Tiers", "Guardian Stats", "Buy Guardian Button"});
  player.Click("Buy Guardian Button");
  player.WaitFor("Purchase Window");
  player.WaitFor("LobbyTour/Confirm Purchase/Panel/Label");
  EXPECT_TRUE(visit.Do([] {
    const auto rect = [](const char* path) {
      return FindObject(path)->GetComponent<RectTransform>()->ScreenRect();
    };
    return rect("LobbyTour/Confirm Purchase/Panel").Intersection(rect("Purchase Window/Panel")).IsEmpty();
  })) << "the assistant's words leave what is bought, its price and the buttons in sight";
  EXPECT_EQ(player.TextOf("Purchase Window/Panel/Price Lines/After Row/Amount"), "0");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitFor("Add Guardian Button");
  ExpectStepClearOf(visit, "Add Guardian 1",
                    {"Guardian Tiers", "Guardian Stats", "Guardian Slots", "Add Guardian Button"});
  player.Click("Add Guardian Button");
  for (const char* guardian : {"guardian_duelist_1", "guardian_longshot_1"}) {
    player.Click(std::string("Guardian Button ") + guardian);
    player.Click("Add Guardian Button");
  }
  player.WaitFor("LobbyTour/Back From Guardians");
  EXPECT_FALSE(player.CanClick("Guardians Page/Header/Back"));
  player.Click("Top Bar/Row/Home");
  expectLit("Play", "Main Menu/Body/Play Button");
  player.Click("Main Menu/Body/Play Button");
  player.WaitFor("Game Mode Page");

  EXPECT_EQ(visit.Do([] { return Progress::GetLastCompletedGroup(); }), OnboardingGroup::LobbyTour);
  EXPECT_FALSE(visit.Do([] { return Progress::IsOnboardingRunning(); }));
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetHeroId(); }), "guardian_delta_watch");
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }).size(), 3u);
}

TEST(LobbyOnboarding, TheWelcomeGreetsThePlayerAndSendsThemToMakeAnAccount) {
  LobbyVisit visit("ada", {.entersLobby = false});
  ArriveAfter(visit, OnboardingGroup::MatchTutorial);
  GetWelcomed(visit);
}

TEST(LobbyOnboarding, TheTourEndsWithASquadThatCanStartAMatch) {
  LobbyVisit visit("ada", {.entersLobby = false, .hasFullLoadout = false});
  ArriveAfter(visit, OnboardingGroup::LobbyWelcome);
  TakeTheTour(visit);
}

// The day's login reward waits while the tour is on screen, and comes once it ends, without another
// connection to the lobby.
TEST(LobbyOnboarding, TheDaysLoginRewardComesOnceTheTourEnds) {
  LobbyVisit visit("ada", {.entersLobby = false, .hasFullLoadout = false, .hasLoginRewardToday = false});
  visit.Do([] { Service::SwapService(Service::CloudData()->Host().GetComponent<UserRewards>()); });
  visit.Refetch();
  visit.Do([] { Progress::Save(OnboardingGroup::LobbyWelcome); });
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  player.WaitFor("LobbyTour/Intro");
  player.Wait(3);
  EXPECT_FALSE(player.Sees("Daily Login Window")) << "the calendar lies over the tour";
  TakeTheTour(visit);
  player.WaitFor("Daily Login Window", 10);
  player.Click("Daily Login Window/Panel/Collect");
  player.WaitUntilGone("Daily Login Window");
  player.WaitUntil("the day's credits are paid",
                   [&] { return visit.backend.Balance(visit.login.playerId, "VP") == 100; });
}

// The tour takes the squad apart and has the player choose it again, whatever the loadout held as the lobby
// came and whenever its first step comes on screen: it never waits on a button that the page hides.
TEST(LobbyOnboarding, TheTourWaitsOnlyOnWhatThePlayerCanPressWhateverTheLoadoutHeldBefore) {
  struct Case {
    std::string what;
    double after;
    std::function<void()> meanwhile;
  };
  const std::vector<Case> cases{
      // As a step of the scene before does, going with it just after the tour's first step came on.
      {"the onboarding seemed over a moment", 0, [] { Progress::SetOnboardingRunning(false); }},
      {"the hero was chosen again while the tour went on", 0.5,
       [] { LoadoutSelector::SetHeroUnit(ContentManager::GetUnitDataByAssetID("guardian_delta_watch")); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tutorial's squad, or one this device kept.
    LobbyVisit visit("ada", {.entersLobby = false, .hasFullLoadout = true});
    FetchCatalogue(visit);
    visit.Do([] { Progress::Save(OnboardingGroup::LobbyWelcome); });
    visit.EnterLobby();
    if (c.after > 0) visit.player.Wait(c.after);
    visit.Do(c.meanwhile);
    TakeTheTour(visit);
  }
}

// A newcomer who leaves the tour for a practice finds it cannot start without the guardian that the tour
// has them buy, chooses hero and guardians from the loadout's slots, and comes back: every step of the tour
// can still be taken, and it ends with a squad that can start a match.
TEST(LobbyOnboarding, APlayerWhoChoosesTheirSquadOffTheToursRoadIsStillLedToAMatch) {
  LobbyVisit visit("ada", {.entersLobby = false, .hasFullLoadout = false});
  ArriveAfter(visit, OnboardingGroup::LobbyWelcome);
  PlayerDriver& player = visit.player;
  player.WaitFor("LobbyTour/Intro");
  player.Wait(0.5);
  player.ClickAt(kAnywhere);

  player.Click("Main Menu/Body/Play Button");
  player.Click("Practice Mode");
  player.WaitFor("Loadout Page");
  player.Click("Hero Column/Hero Slot");
  player.WaitFor("Heroes Page");
  player.Click("Hero Button guardian_delta_watch");
  player.Click("Choose Hero Button");
  player.Click("Top Bar/Row/Home");
  player.Click("Main Menu/Body/Play Button");
  player.Click("Practice Mode");
  player.Click("Guardian Slots/1");
  player.WaitFor("Guardians Page");
  for (const char* guardian : {"guardian_duelist_1", "guardian_longshot_1"}) {
    player.Click(std::string("Guardian Button ") + guardian);
    player.Click("Add Guardian Button");
  }
  player.Click("Top Bar/Row/Home");
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetHeroId(); }), "guardian_delta_watch");

  FollowTheTourFromTheHeroes(visit);
}

// A player may leave the tour's road from the main menu. Its words keep to the page where what they ask is
// done, so they never lie over another page or a window, and come back, at the same step, with the player; a
// match cannot start before the tour is over, and the loadout page says so. On the hero and guardian pages
// the ways off the page are held off until the tour asks for home.
TEST(LobbyOnboarding, TheToursWordsKeepToTheirPageAndComeBackWithThePlayer) {
  LobbyVisit visit("ada", {.entersLobby = false, .hasFullLoadout = true});
  ArriveAfter(visit, OnboardingGroup::LobbyWelcome);
  PlayerDriver& player = visit.player;
  player.WaitFor("LobbyTour/Intro");
  player.Wait(0.5);
  player.ClickAt(kAnywhere);
  player.WaitFor("LobbyTour/Heroes/Panel/Label");

  player.Click("Main Menu/Body/Play Button");
  player.WaitFor("Game Mode Page");
  EXPECT_FALSE(player.Sees("LobbyTour/Heroes/Panel")) << "over the modes";
  player.Click("Practice Mode");
  player.WaitFor("Loadout Page");
  EXPECT_FALSE(player.Sees("LobbyTour/Heroes/Panel")) << "over the loadout";
  // With a squad chosen off the road, as the loadout's slots allow.
  visit.Do([] {
    LoadoutSelector::SetHeroUnit(ContentManager::GetUnitDataByAssetID("guardian_delta_watch"));
    for (const char* guardian : {"guardian_bulwark_1", "guardian_duelist_1", "guardian_longshot_1"})
      LoadoutSelector::AddGuardian(ContentManager::GetUnitDataByAssetID(guardian), false);
  });
  player.Click("Top Bar/Row/Home");
  player.Click("Main Menu/Body/Play Button");
  player.Click("Practice Mode");
  player.WaitFor("Loadout Page");
  // The party modes' own Ready is held as the practice's Start.
  for (const auto& [mode, start] : {std::pair{"Practice Mode", "Solo Side/Start Button"},
                                    {"1v1 Mode", "Party 1v1/Ready Button"},
                                    {"2v2 Mode", "Party 2v2/Ready Button"}}) {
    if (mode != std::string("Practice Mode")) {
      player.Click("Loadout Page/Header/Back");
      player.Click(mode);
      player.WaitFor(start);
    }
    for (const auto& [language, words] : {std::pair{"English", "Finish the tour first: tap home."},
                                          {"Spanish", "Termina antes el recorrido: toca inicio."}}) {
      visit.Do([language] { Localization::SetLanguage(language); });
      player.Frames(2);
      EXPECT_FALSE(player.CanClick(start)) << mode << " in " << language;
      EXPECT_EQ(player.TextOf("Loadout Page/Missing Note"), words) << mode;
    }
    visit.Do([] { Localization::SetLanguage("English"); });
  }
  EXPECT_FALSE(visit.IsSearching());
  player.Click("Top Bar/Row/Home");
  player.WaitFor("LobbyTour/Heroes/Panel/Label");

  player.Click("Heroes Button");
  player.WaitFor("LobbyTour/Choose Hero/Panel/Label");
  for (const char* way : {"Top Bar/Row/Home", "Top Bar/Row/Settings Button", "Heroes Page/Header/Back"})
    EXPECT_FALSE(player.CanClick(way)) << way;
  player.Click("Hero Button guardian_delta_watch");
  player.Click("Choose Hero Button");
  player.WaitFor("LobbyTour/Back From Heroes/Panel/Label");
  player.Click("Top Bar/Row/Home");
  player.Click("Guardians Button");
  player.Click("Guardian Button guardian_bulwark_1");
  player.Click("Buy Guardian Button");
  player.WaitFor("LobbyTour/Confirm Purchase/Panel/Label");

  // The purchase window closed, by its cross, its cancel or Escape, takes the words with it, and they come
  // back with it.
  for (const std::function<void()>& close :
       std::vector<std::function<void()>>{[&] { player.Click("Purchase Window/Panel/Close"); },
                                          [&] { player.Click("Purchase Window/Panel/Buttons/Cancel"); },
                                          [&] { player.PressKey(Key::Escape); }}) {
    close();
    player.WaitUntil("the window goes", [&] { return !player.Sees("Purchase Window/Panel"); });
    player.Frames(2);
    EXPECT_FALSE(player.Sees("LobbyTour/Confirm Purchase/Panel")) << "with no window under them";
    EXPECT_FALSE(player.CanClick("Top Bar/Row/Home"));
    player.Click("Buy Guardian Button");
    player.WaitFor("LobbyTour/Confirm Purchase/Panel/Label");
  }
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitFor("LobbyTour/Add Guardian 1/Panel/Label");
}

// Lets each step before that one go as if done. The player stays on the main menu, so the words of a step
// that belongs to another page are out of sight.
void SkipTo(LobbyVisit& visit, const std::string& step) {
  visit.player.WaitUntil(
      "the step is reached",
      [&] {
        if (visit.Do([&] {
              const Handle<GameObject> on = FindObject(step);
              return on && on->IsActive();
            }))
          return true;
        visit.Do([] {
          for (const Handle<OnboardingStep>& on : FindComponents<OnboardingStep>()) on->FinishUp();
        });
        visit.player.Frames(2);
        return false;
      },
      30);
}

// Takes the tour's road as far as the guardians page, which it opens.
void OpenTheGuardiansPageOnTheTour(PlayerDriver& player) {
  player.WaitFor("LobbyTour/Intro");
  player.Wait(0.5);
  player.ClickAt(kAnywhere);
  player.Click("Heroes Button");
  player.Click("Hero Button guardian_delta_watch");
  player.Click("Choose Hero Button");
  player.WaitFor("LobbyTour/Back From Heroes");
  player.Click("Top Bar/Row/Home");
  player.Click("Guardians Button");
}

// The purchase that the tour answers itself is its own guardian's. Another locked guardian, picked and bought
// while the tour asks for that one, goes to the real store, and the game owns only what the backend sold.
TEST(LobbyOnboarding, AnotherGuardianBoughtMidTourIsBoughtForRealOrNotAtAll) {
  LobbyVisit visit("ada", {.entersLobby = false, .hasFullLoadout = false});
  const std::string& id = visit.login.playerId;
  // Enough for the price on screen with the tour's gift, and not enough without it.
  visit.backend.Ask(backend::AddCurrency{id, "VP", 500});
  visit.Do([] {
    GameObject& playerData = Service::CloudData()->Host();
    Service::SwapService<IItemStore>(playerData.AddComponent<ItemStore>());
  });
  visit.Refetch();
  ArriveAfter(visit, OnboardingGroup::LobbyWelcome);
  PlayerDriver& player = visit.player;
  OpenTheGuardiansPageOnTheTour(player);
  player.Click("Guardian Button guardian_bulwark_1");
  player.WaitFor("LobbyTour/Buy Guardian/Panel/Label");
  player.Click("Guardian Button guardian_reaver_1");
  player.Click("Buy Guardian Button");
  player.WaitFor("Purchase Window");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  // The tour's own stand-in would have answered within this.
  player.Wait(2);
  EXPECT_EQ(visit.backend.CountRequests("/client/purchase"), 1) << "the real store is asked";
  const auto owns = [&](const char* guardian) {
    return visit.Do(
        [&] { return std::ranges::count(Service::CloudData()->User().OwnedGuardians, guardian) > 0; });
  };
  EXPECT_EQ(visit.backend.Uses(id, "guardian_reaver_1"), 0);
  EXPECT_EQ(visit.backend.Balance(id, "VP"), 500);
  // The backend refused it, and the player is told so and can still only buy it.
  EXPECT_TRUE(player.SeesText(visit.Do([] { return Loc::Get("Store/purchase_failed"); })))
      << player.DescribeScreen();
  player.Click("Dialog Window/Panel/Buttons/Continue");
  EXPECT_FALSE(owns("guardian_reaver_1"));
  EXPECT_TRUE(player.CanClick("Buy Guardian Button")) << "bought on the screen only";
  EXPECT_FALSE(player.Sees("Add Guardian Button"));
  EXPECT_EQ(player.TextOf("Top Bar/Row/Standard Currency/Label"), "900") << "nothing was charged";
  // The tour still asks for its own guardian to be bought, and says nothing yet of adding it.
  EXPECT_TRUE(player.Sees("LobbyTour/Buy Guardian/Panel/Label")) << player.DescribeScreen();
  EXPECT_FALSE(player.Sees("LobbyTour/Add Guardian 1"));

  // Nor does confirming another guardian's purchase count for the tour's own.
  player.Click("Guardian Button guardian_bulwark_1");
  player.Click("Buy Guardian Button");
  player.WaitFor("LobbyTour/Confirm Purchase/Panel/Label");
  player.Click("Purchase Window/Panel/Buttons/Cancel");
  player.WaitUntilGone("Purchase Window");
  player.Click("Guardian Button guardian_reaver_1");
  player.Click("Buy Guardian Button");
  player.WaitFor("Purchase Window");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitUntil("the second refusal",
                   [&] { return visit.backend.CountRequests("/client/purchase") == 2; });
  player.WaitForText(visit.Do([] { return Loc::Get("Store/purchase_failed"); }));
  player.Click("Dialog Window/Panel/Buttons/Continue");
  player.Wait(1);
  EXPECT_FALSE(player.Sees("LobbyTour/Add Guardian 1")) << player.DescribeScreen();
  EXPECT_FALSE(owns("guardian_reaver_1"));

  // The tour's own guardian, bought at last, takes the tour on to adding it.
  player.Click("Guardian Button guardian_bulwark_1");
  player.Click("Buy Guardian Button");
  player.WaitFor("LobbyTour/Confirm Purchase/Panel/Label");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitFor("LobbyTour/Add Guardian 1/Panel/Label");
  EXPECT_TRUE(player.CanClick("Add Guardian Button"));
}

// The guardians page opens on the tour's own guardian, offered for sale. A newcomer who buys it there and
// then, before tapping any guardian, has the credits for it and is taken on to adding it.
TEST(LobbyOnboarding, TheToursGuardianBoughtAsThePageOpensIsPaidForAndLeadsOnToAddingIt) {
  LobbyVisit visit("ada", {.entersLobby = false, .hasFullLoadout = false});
  ArriveAfter(visit, OnboardingGroup::LobbyWelcome);
  PlayerDriver& player = visit.player;
  OpenTheGuardiansPageOnTheTour(player);
  player.WaitFor("LobbyTour/Pick Guardian 1/Panel/Label");
  EXPECT_EQ(player.TextOf("Top Bar/Row/Standard Currency/Label"), "400") << "the credits are there";
  player.Click("Buy Guardian Button");
  player.WaitFor("Purchase Window");
  EXPECT_EQ(player.TextOf("Purchase Window/Panel/Price Lines/After Row/Amount"), "0");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitFor("LobbyTour/Add Guardian 1/Panel/Label");
  EXPECT_TRUE(player.CanClick("Add Guardian Button"));
  EXPECT_EQ(visit.backend.CountRequests("/client/purchase"), 0) << "answered as the tour's purchase";
  player.Click("Add Guardian Button");
  for (const char* guardian : {"guardian_duelist_1", "guardian_longshot_1"}) {
    player.Click(std::string("Guardian Button ") + guardian);
    player.Click("Add Guardian Button");
  }
  player.WaitFor("LobbyTour/Back From Guardians");
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }).size(), 3u);
}

TEST(LobbyOnboarding, LeavingAtAnyStepTakesTheGroupUpAgainAndEndsWithASquadThatCanStartAMatch) {
  struct Case {
    OnboardingGroup before;
    std::string step;
  };
  std::vector<Case> cases{{OnboardingGroup::MatchTutorial, "LobbyWelcome/Greeting"},
                          {OnboardingGroup::MatchTutorial, "LobbyWelcome/Account"}};
  for (const char* step :
       {"Intro", "Heroes", "Choose Hero", "Back From Heroes", "Guardians", "Pick Guardian 1", "Buy Guardian",
        "Confirm Purchase", "Add Guardian 1", "Pick Guardian 2", "Add Guardian 2", "Pick Guardian 3",
        "Add Guardian 3", "Back From Guardians", "Play"})
    cases.push_back({OnboardingGroup::LobbyWelcome, fmt::format("LobbyTour/{}", step)});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const bool isWelcome = c.before == OnboardingGroup::MatchTutorial;
    LobbyVisit visit("ada", {.entersLobby = false, .hasFullLoadout = isWelcome});
    ArriveAfter(visit, c.before);
    visit.player.Wait(0.5);
    SkipTo(visit, c.step);

    // The game is closed there, and started again: what the assistant gave only here is fetched anew.
    FetchAgain(
        visit, &CloudDataStore::UserCurrenciesUpdated,
        [](CloudDataStore& cache) { cache.UpdateUserCurrencies(); }, "the wallet arrives");
    visit.EnterLobby();
    EXPECT_EQ(visit.Do([] { return Progress::GetLastCompletedGroup(); }), c.before);
    if (isWelcome) {
      GetWelcomed(visit);
      visit.EnterLobby();
    }
    TakeTheTour(visit);
  }
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// As the first play does after the player accepts the tutorial: from the lobby into the tutorial match.
void StartTutorialMatch(LobbyVisit& visit) {
  visit.Do([] {
    Progress::Restart();
    LobbyMatchmaking& matchmaking = *FindComponent<LobbyMatchmaking>();
    matchmaking.ReceivedMatchAddress.Add(matchmaking, &LobbyMatchmaking::SignalTransitionToScene);
    matchmaking.StartMatchmaking(MatchType::Practice, true);
  });
  visit.player.WaitUntil("the match scene loads", [&] { return visit.IsIn("Match UI"); }, 60);
}

void TapDotsUntil(LobbyVisit& visit, const std::function<bool()>& done);

// From the lobby into the tutorial match, and a tap past its welcome.
void EnterTutorialPastItsWelcome(LobbyVisit& visit) {
  FetchCatalogue(visit);
  StartTutorialMatch(visit);
  visit.player.WaitFor("MatchTutorial/Welcome", 60);
  visit.player.Wait(1.5);
  visit.player.ClickAt(kAnywhere);
}

// Every step of the tutorial match, in the order they come.
std::vector<std::string> TutorialSteps() {
  std::vector<std::string> steps{
      "Welcome",   "Place Hero",      "Build Guardian",   "Build Another",  "Start Fight", "Move Hero",
      "Attack",    "Select Guardian", "Upgrade Guardian", "Upgrade Plasma", "Spend Gold",  "Cast",
      "Play Card", "Look Across",     "Teleport",         "Lane Lock",      "Finale"};
  for (int n = 1; n <= 12; ++n) steps.push_back(fmt::format("Press On {}", n));
  steps.emplace_back("Win");
  return steps;
}

TEST(MatchTutorial, QuittingAtAnyStepLeavesAGameThatCanStillStartAMatch) {
  const std::vector<std::string> steps = TutorialSteps();
  for (std::size_t at = 0; at < steps.size(); ++at) {
    const std::string& step = steps[at];
    SCOPED_TRACE(step);
    LobbyVisit visit("ada", {.playsMatches = true});
    PlayerDriver& player = visit.player;
    FetchCatalogue(visit);
    StartTutorialMatch(visit);
    player.WaitFor("MatchTutorial/Welcome", 60);
    player.Wait(1.5);
    // The hero is placed for real, as the later steps ask things of it.
    if (at > 1) {
      player.ClickAt(kAnywhere);
      player.WaitFor("MatchTutorial/Place Hero");
      TapDotsUntil(visit, [] { return !FindComponents<HeroicUnitController>().empty(); });
    }
    // Each step before is let go as if done, and the player leaves as soon as this one is on.
    player.WaitUntil(
        "the step " + step + " is reached",
        [&] {
          if (player.Sees("MatchTutorial/" + step)) return true;
          // The clash of heroes is taught while the heroes meet, which they do not here: its step waits on,
          // out of sight.
          if (step == "Lane Lock" && visit.Do([&] {
                const Handle<GameObject> on = FindObject("MatchTutorial")->FindChild(step);
                return on && on->IsActive();
              }))
            return true;
          // The jump is asked for over there, where it is offered.
          if (player.Sees("MatchTutorial/Look Again") && player.CanClick("Lane Map/Enemies/Slot 3"))
            player.Click("Lane Map/Enemies/Slot 3");
          // The step itself may be waiting, out of sight, for its phase.
          visit.Do([&] {
            for (const Handle<OnboardingStep>& on : FindComponents<OnboardingStep>())
              if (on->Host().Name() != step) on->FinishUp();
          });
          player.Frames(2);
          return false;
        },
        120);

    if (player.CanClick("Match Settings/Settings Button")) {
      player.Click("Match Settings/Settings Button");
      player.Click("Leave Match");
    } else {
      // The step's blocker keeps the menu out of reach: the leave that the menu asks for.
      visit.Do([] { FindComponent<SettingsView>(Inactive::Include)->OnQuitClick(); });
    }
    player.WaitUntil("the login scene", [&visit] { return visit.IsIn("Login Stand-in"); }, 30);
    // The login scene takes no loading screen down: leaving for it, the loading screen goes by itself.
    player.WaitUntil(
        "the loading screen goes",
        [&visit] { return visit.Do([] { return !Service::LoadingScreen()->Host().IsActive(); }); }, 10);
    EXPECT_FALSE(visit.Do([] { return Progress::IsOnboardingRunning(); })) << "no step is left on screen";
    const bool isTutorialDone =
        at > static_cast<std::size_t>(std::ranges::find(steps, "Finale") - steps.begin());
    // Left before its end, the tutorial is done with as if declined: no later start asks for it again.
    EXPECT_EQ(visit.Do([] { return Progress::GetLastCompletedGroup(); }),
              isTutorialDone ? OnboardingGroup::MatchTutorial : OnboardingGroup::LobbyTour);

    // Past the login again, the loading screen brings the lobby: it takes up the onboarding where it was, or
    // lets the player play.
    visit.Do([] { Service::LoadingScreen()->LoadLobby(); });
    player.WaitUntil("the lobby", [&visit] { return visit.IsIn("Canvas"); }, 30);
    if (isTutorialDone) {
      // The onboarding goes on, and its tour has the player choose the squad.
      GetWelcomed(visit);
    } else {
      EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetHeroId(); }), "guardian_delta_watch");
      EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }).size(), 3u);
      EXPECT_FALSE(visit.Do([] { return Progress::IsOnboardingRunning(); }));
      player.Click("Main Menu/Body/Play Button");
      player.WaitFor("Game Mode Page");
    }
  }
}

TEST(MatchTutorial, ALostTutorialShowsItsDefeatInFullViewAndIsNeverOfferedAgain) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  EnterTutorialPastItsWelcome(visit);
  player.WaitFor("MatchTutorial/Place Hero");

  // The opponent wins there and then, as it would once the player's resistance is gone.
  ASSERT_EQ(visit.Do([] { return PrototypeLogic::PlayerMatchData()->TeamID(); }), TEAM_ID::TeamA);
  ASSERT_EQ(visit.town.lobby.cluster.Instances().size(), 1u);
  In(*visit.town.lobby.cluster.Instances().front(),
     [] { FindComponent<ServerGameLogic>()->EndMatch(TEAM_ID::TeamB); });
  player.WaitFor("End Banner/Defeat", 30);
  EXPECT_FALSE(player.Sees("MatchTutorial/Place Hero/Panel")) << "the tutorial's words over the defeat";
  player.WaitUntil("Continue takes a tap", [&] { return player.CanClick("End Banner/Continue"); }, 3);
  EXPECT_EQ(visit.Do([] { return Progress::GetLastCompletedGroup(); }), OnboardingGroup::MatchTutorial);

  // The game goes on to the welcome, as after a won tutorial, and the next start offers no tutorial. The
  // greeting praises no win that the player did not have.
  player.Click("End Banner/Continue");
  player.WaitFor("LobbyWelcome/Greeting");
  for (const char* praise : {"Well fought", "Victory", "victory"})
    EXPECT_FALSE(player.SeesText(praise)) << player.TextOf("LobbyWelcome/Greeting/Panel/Label");
  GetWelcomed(visit);
}

// A guest on a first start comes to the tutorial from the title screen, before anything of its account is
// read; the tutorial pays nothing, so the lobby after it has no level to celebrate.
TEST(MatchTutorial, AGuestsLostTutorialLeadsToTheLobbyWithoutALevelUpAsAMatchPlayedToItsEnd) {
  LobbyVisit visit("ada", {.isGuest = true, .playsMatches = true});
  PlayerDriver& player = visit.player;
  EnterTutorialPastItsWelcome(visit);
  player.WaitFor("MatchTutorial/Place Hero");
  visit.Do([] { Service::CloudData()->ClearUser(); });
  ASSERT_EQ(visit.Do([] { return Service::Career()->Level(); }), 0) << "nothing of the guest read";

  ASSERT_EQ(visit.town.lobby.cluster.Instances().size(), 1u);
  In(*visit.town.lobby.cluster.Instances().front(),
     [] { FindComponent<ServerGameLogic>()->EndMatch(TEAM_ID::TeamB); });
  player.WaitFor("End Banner/Defeat", 30);
  // The player reads the defeat for a while, and its match server ends meanwhile.
  player.WaitUntil("the match server ends", [&] { return visit.town.lobby.cluster.Instances().empty(); }, 30);
  player.Click("End Banner/Continue");
  bool celebrated = false;
  for (int look = 0; look < 80 && !celebrated; ++look) {
    player.Wait(0.1);
    celebrated = player.Sees("Level Up");
  }
  EXPECT_FALSE(celebrated) << "a level-up of the level that the guest had all along";
  EXPECT_EQ(visit.Do([] { return Service::Career()->Level(); }), 1) << "the guest's data has been read";
  EXPECT_TRUE(player.Sees("LobbyWelcome/Greeting"));
  // A tutorial played to its end was not left early: the lobby has nothing to tell of it later.
  EXPECT_TRUE(visit.town.lobby.world.HasLogged("returned to lobby scene"));
  EXPECT_FALSE(visit.town.lobby.world.HasLogged("that the match they left"));
  EXPECT_FALSE(visit.world.HasLogged("A match that this player left has ended"));
}

TEST(MatchTutorial, AFreshPlayerIsLedStepByStepAndQuittingMidStepLeavesAWorkingGame) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  StartTutorialMatch(visit);

  player.WaitFor("MatchTutorial/Welcome", 60);
  player.Wait(0.5);
  EXPECT_TRUE(visit.Do([] { return Progress::IsOnboardingRunning(); }));
  player.Wait(1);
  player.ClickAt(kAnywhere);
  player.WaitFor("MatchTutorial/Place Hero");
  EXPECT_FALSE(player.Sees("MatchTutorial/Welcome"));

  // The settings stand in front of the words, which come back once they close.
  player.Click("Match Settings/Settings Button");
  player.WaitFor("Settings Window/Panel/Music");
  EXPECT_FALSE(player.Sees("MatchTutorial/Place Hero/Panel")) << "the words over the settings";
  player.Click("Settings Window/Panel/Buttons/Resume");
  player.WaitFor("MatchTutorial/Place Hero/Panel");

  player.Click("Match Settings/Settings Button");
  player.Click("Leave Match");
  player.WaitUntil("the login scene", [&visit] { return visit.IsIn("Login Stand-in"); }, 30);
  EXPECT_FALSE(visit.Do([] { return Progress::IsOnboardingRunning(); })) << "no step is left on screen";
  // The next start is no first play: it asks for no region, language or tutorial, and the login scene comes
  // as it came now.
  EXPECT_FALSE(visit.Do([] { return Progress::IsFirstPlay(); }));
  EXPECT_FALSE(visit.Do([] { return Progress::DoWeSkipLogin(); }));
}

// Closing the game's window is leaving the tutorial too. A tutorial already won is left as it stands.
TEST(MatchTutorial, ClosingTheGameDuringTheTutorialLeavesItAsTheSettingsDo) {
  for (const OnboardingGroup before : {OnboardingGroup::None, OnboardingGroup::MatchTutorial}) {
    SCOPED_TRACE(fmt::format("{}", before));
    LobbyVisit visit("ada", {.playsMatches = true});
    PlayerDriver& player = visit.player;
    EnterTutorialPastItsWelcome(visit);
    player.WaitFor("MatchTutorial/Place Hero");
    visit.Do([before] {
      Progress::Save(before);
      World::Current().Quit();
    });
    // As the game's own loop does: the frame after the window closed is its last.
    visit.world.Step(1.0 / 60);
    EXPECT_EQ(visit.Do([] { return Progress::GetLastCompletedGroup(); }),
              before == OnboardingGroup::None ? OnboardingGroup::LobbyTour : before);
  }
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// Taps the shown dots in turn until that holds.
void TapDotsUntil(LobbyVisit& visit, const std::function<bool()>& done) {
  visit.player.WaitUntil("the grid shows where to place", [&] {
    return !visit.Do([] { return ShownConstructionDots(DotOrder::FromTheMiddle); }).empty();
  });
  const std::vector<Vec3> dots = visit.Do([] { return ShownConstructionDots(DotOrder::FromTheMiddle); });
  for (const Vec3& dot : dots) {
    visit.player.ClickAt(visit.Do([&] { return visit.player.PointOf(dot); }));
    visit.player.Wait(0.5);
    if (visit.Do(done)) return;
  }
  FAIL() << visit.player.DescribeScreen();
}

// Picks the guardian of that slot of the picker and places it on the first shown dot that takes it.
bool BuildGuardian(LobbyVisit& visit, int slot) {
  PlayerDriver& player = visit.player;
  const std::string tile = fmt::format("Guardian Picker/Tray/Slot {}/Picture", slot);
  if (!player.CanClick(tile)) return false;
  player.Click(tile);
  player.Frames(2);
  for (const Vec3& dot : visit.Do([] { return ShownConstructionDots(DotOrder::FromTheMiddle); })) {
    const std::optional<Vec2> at = visit.Do([&]() -> std::optional<Vec2> {
      try {
        return player.PointOf(dot);
      } catch (const DriverError&) {
        return std::nullopt;
      }
    });
    if (!at) continue;
    player.ClickAt(*at);
    player.Frames(3);
    if (player.CanClick("Confirm Placement")) {
      player.Click("Confirm Placement");
      return true;
    }
  }
  // Nowhere to put it: the pick is put back, by Cancel or by a second tap on its tile.
  if (player.CanClick("Cancel Placement")) {
    player.Click("Cancel Placement");
  } else if (player.Sees(fmt::format("Guardian Picker/Tray/Slot {}/Chosen", slot)) && player.CanClick(tile)) {
    player.Click(tile);
  }
  return false;
}

// Presses the button whenever it can be pressed, until the tutorial's next step shows.
void PressUntil(PlayerDriver& player, std::string_view what, std::string_view button, std::string_view step,
                double seconds) {
  player.WaitUntil(
      what,
      [&] {
        if (player.CanClick(button)) player.Click(button);
        return player.Sees(step);
      },
      seconds);
}

// What the step on screen points the player at is lit.
void ExpectLit(const PlayerDriver& player, std::string_view target) {
  EXPECT_TRUE(player.Sees(fmt::format("{}/Highlight", target))) << target << "\n" << player.DescribeScreen();
}

// Holds the stick up the screen, towards the void, for this many frames and lets go.
void WalkUp(PlayerDriver& player, int frames) {
  const Vec2 stick = player.PointOf("Movement Stick");
  player.Press(kMousePointer, stick);
  for (int step = 1; step <= frames; ++step) {
    player.Move(kMousePointer, stick + Vec2(0, -std::min(step, 10) * 6));
    player.Frames();
  }
  player.Release(kMousePointer);
}

// Taps the hero's skills that glow, where it stands, as the words of the skill lesson say.
void TapTheSkills(PlayerDriver& player) {
  for (const char* skill : {"Hero Panel/Skill 1", "Hero Panel/Skill 2"}) {
    if (player.Sees(fmt::format("{}/Highlight", skill)) && player.CanClick(skill)) player.Click(skill);
  }
}

// On each shape of screen in turn, a second into the tutorial's step that asks to place the hero.
void AtThePlaceHeroStepOnEveryScreen(
    const std::function<void(LobbyVisit& visit, PlayerDriver& player)>& check) {
  for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {2560, 1080}}) {
    SCOPED_TRACE(fmt::format("{}x{}", width, height));
    LobbyVisit visit("ada", {.playsMatches = true});
    PlayerDriver& player = visit.player;
    visit.Do([&] { Screen::SetResolution(width, height); });
    EnterTutorialPastItsWelcome(visit);
    player.WaitFor("MatchTutorial/Place Hero");
    player.Wait(1);
    check(visit, player);
  }
}

TEST(MatchTutorial, TheAssistantsWordsLeaveTheGridTheLaneBannersAndTheKillNoticesClearOnEveryScreen) {
  AtThePlaceHeroStepOnEveryScreen([](LobbyVisit& visit, PlayerDriver& player) {
    const Rect words = visit.Do([] {
      return FindObject("MatchTutorial")
          ->FindChild("Place Hero/Panel")
          ->GetComponent<RectTransform>()
          ->ScreenRect();
    });
    for (const Vec3& dot : visit.Do([] { return ShownConstructionDots(); }))
      EXPECT_FALSE(words.Contains(visit.Do([&] { return player.PointOf(dot); }))) << "a place for the hero";

    // Both banners of a duel and three kill notices, the most that come at once.
    visit.Do([] {
      const Handle<GameObject> banners = FindObject("Lane Banners");
      for (const char* banner : {"Ally Lost", "Enemy Defended"}) banners->FindChild(banner)->SetActive(true);
      ShowThreeKillNotices();
    });
    player.Frames(3);
    visit.Do([&] {
      for (const char* holder : {"Lane Banners", "Kill Feed"}) {
        const Handle<GameObject> column = FindObject(holder);
        for (int i = 0; i < column->ChildCount(); ++i) {
          const GameObject& shown = column->Child(i);
          if (!shown.IsActive()) continue;
          const Rect covered = shown.GetComponent<RectTransform>()->ScreenRect();
          EXPECT_TRUE(words.Intersection(covered).IsEmpty())
              << "the words over " << holder << "/" << shown.Name();
        }
      }
    });
  });
}

// The wave's gold and plasma come up under the lane map at the start of a build phase, where the words stand:
// the words stay in sight, and the two pop-ups take turns below them.
TEST(MatchTutorial, TheWavesGoldAndPlasmaTakeTurnsBelowTheAssistantsWords) {
  AtThePlaceHeroStepOnEveryScreen([](LobbyVisit& visit, PlayerDriver& player) {
    ASSERT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Build);
    visit.Do([] {
      PrototypeLogic::Instance()->ReceivedEndOfWaveBonus.Raise(
          PlayerEndOfWaveBonuses{.aurumWaveCleared = 130, .plasmaWaveCleared = 4});
    });
    std::map<std::string, int> framesShown;
    for (int frame = 0; frame < 360; ++frame, player.Frames()) {
      EXPECT_TRUE(player.Sees("MatchTutorial/Place Hero/Panel/Label")) << "frame " << frame;
      visit.Do([&] {
        const auto screenRect = [](const Handle<GameObject>& object) {
          return object->GetComponent<RectTransform>()->ScreenRect();
        };
        std::vector<std::pair<std::string, Rect>> shown{
            {"the words", screenRect(FindObject("MatchTutorial")->FindChild("Place Hero/Panel"))}};
        for (const char* popup : {"Gold Bonus", "Plasma Bonus"}) {
          const Handle<GameObject> object = FindObject("Bonus Popups")->FindChild(popup);
          if (object->GetComponent<CanvasGroup>()->alpha < 0.05f) continue;
          ++framesShown[popup];
          shown.emplace_back(popup, screenRect(object));
        }
        for (std::size_t a = 0; a < shown.size(); ++a) {
          for (std::size_t b = a + 1; b < shown.size(); ++b) {
            EXPECT_TRUE(shown[a].second.Intersection(shown[b].second).IsEmpty())
                << "frame " << frame << ": " << shown[b].first << " over " << shown[a].first;
          }
        }
      });
    }
    EXPECT_GT(framesShown["Gold Bonus"], 30) << "the wave's gold was shown";
    EXPECT_GT(framesShown["Plasma Bonus"], 30) << "the wave's plasma was shown";
  });
}

// A newcomer may read the welcome for a while, or the intro may run slowly: the build phase waits, so the
// hero is still the player's to place once they tap.
TEST(MatchTutorial, TheFirstBuildPhaseWaitsForThePlayerToReadTheWelcome) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  FetchCatalogue(visit);
  StartTutorialMatch(visit);
  player.WaitFor("MatchTutorial/Welcome", 60);
  player.Wait(45);
  EXPECT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Build);
  const auto ownHero = [] { return LaneUtility::IsHeroAlive(PrototypeLogic::PlayerMatchData()->LaneID()); };
  EXPECT_FALSE(visit.Do(ownHero)) << "the hero was placed for the player";
  player.ClickAt(kAnywhere);
  player.WaitFor("MatchTutorial/Place Hero");
  TapDotsUntil(visit, ownHero);
  player.WaitFor("MatchTutorial/Build Guardian");
}

// Where a creature of the waves shows on the screen, for a tap that aims a card at it.
std::optional<Vec2> AttackerInView(LobbyVisit& visit) {
  return visit.Do([&]() -> std::optional<Vec2> {
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->faction != UnitFaction::Attacker || !unit->IsAlive()) continue;
      try {
        return visit.player.PointOf(unit->Position());
      } catch (const DriverError&) {
        // Out of view, so out of reach of a tap.
      }
    }
    return std::nullopt;
  });
}

// Until the player's hero and the opponent's are locked together in one lane.
void WaitForTheHeroesToClash(LobbyVisit& visit, double seconds) {
  visit.player.WaitUntil(
      "the heroes clash",
      [&] {
        return visit.Do([] {
          const Handle<HeroicUnitController> hero =
              FindComponent<OnboardingStep>(Inactive::Include)->GetPlayerHero();
          return hero && hero->IsHeroLaneLocked();
        });
      },
      seconds);
}

TEST(MatchTutorial, AFreshPlayerDoesOnlyWhatEachStepAsksWinsAndEndsWithASquadThatCanStartAMatch) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  EnterTutorialPastItsWelcome(visit);
  // A step that asks for what only one phase allows comes on screen in that phase alone.
  const auto expectIn = [&](std::string_view step, MatchPhase phase) {
    EXPECT_EQ(visit.Do([] { return MatchContext::Current().phase; }), phase) << step;
    if (phase == MatchPhase::Combat)
      EXPECT_TRUE(visit.Do([] { return PrototypeLogic::Instance()->CanAllowInput(); })) << step;
  };

  player.WaitFor("MatchTutorial/Place Hero");
  TapDotsUntil(visit, [] { return !FindComponents<HeroicUnitController>().empty(); });
  player.WaitFor("MatchTutorial/Build Guardian");
  ExpectLit(player, "Guardian Picker/Tray/Slot 1");
  player.Click("Guardian Picker/Tray/Slot 1/Picture");
  TapDotsUntil(visit, [&] { return player.CanClick("Confirm Placement"); });
  ExpectLit(player, "Confirm Placement");
  player.Click("Confirm Placement");
  player.WaitFor("MatchTutorial/Build Another");
  ASSERT_TRUE(BuildGuardian(visit, 2));
  player.WaitFor("MatchTutorial/Start Fight");
  EXPECT_FALSE(player.Sees("Guardian Picker/Tray/Slot 1/Highlight")) << "only while its step is on";
  player.WaitFor("MatchTutorial/Move Hero", 30);
  expectIn("Move Hero", MatchPhase::Combat);
  ExpectLit(player, "Movement Stick");
  // The stick is held up and to the side until the hero has walked far enough.
  const Vec2 stick = player.PointOf("Movement Stick");
  player.Press(kMousePointer, stick);
  for (int step = 1; step <= 20; ++step) {
    player.Move(kMousePointer, stick + Vec2(step * 3, -step * 3));
    player.Frames();
  }
  player.WaitFor("MatchTutorial/Attack", 15);
  expectIn("Attack", MatchPhase::Combat);
  player.Release(kMousePointer);
  EXPECT_FALSE(player.Sees("Movement Stick/Highlight"));
  ExpectLit(player, "Hero Panel/Attack");
  player.Click("Hero Panel/Attack");
  // Guardians are picked out in a build phase.
  player.WaitUntil(
      "the bulwark is picked out",
      [&] {
        const std::optional<Vec3> bulwark = visit.Do([]() -> std::optional<Vec3> {
          if (MatchContext::Current().phase != MatchPhase::Build) return std::nullopt;
          for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>())
            if (unit->assetID == "guardian_bulwark_1") return unit->Position();
          return std::nullopt;
        });
        if (bulwark) {
          player.ClickAt(visit.Do([&] { return player.PointOf(*bulwark); }));
          player.Wait(0.5);
        }
        return player.Sees("MatchTutorial/Upgrade Guardian");
      },
      60);
  expectIn("Upgrade Guardian", MatchPhase::Build);
  ExpectLit(player, "Guardian Picker/Selection/Upgrade");
  player.Click("Upgrade");
  player.WaitFor("MatchTutorial/Upgrade Plasma", 5);
  ExpectLit(player, "Plasma Bar/Charges/Upgrade Plasma");
  player.Click("Plasma Bar/Charges/Upgrade Plasma");
  // What is left of the gold goes on guardians, in the same build phase.
  player.WaitFor("MatchTutorial/Spend Gold", 5);
  expectIn("Spend Gold", MatchPhase::Build);
  player.WaitFor("MatchTutorial/Cast", 60);
  expectIn("Cast", MatchPhase::Combat);
  EXPECT_FALSE(player.Sees("Hero Panel/Attack/Highlight"));
  // The hero is walked up to the void until a skill glows, as it reaches the void, and that one is tapped.
  player.WaitUntil(
      "the hero casts",
      [&] {
        if (player.Sees("MatchTutorial/Cast/Panel")) {
          TapTheSkills(player);
          player.Frames(3);
          if (player.Sees("MatchTutorial/Cast/Panel")) WalkUp(player, 40);
        }
        player.Frames(3);
        return player.Sees("MatchTutorial/Play Card");
      },
      180);
  expectIn("Play Card", MatchPhase::Combat);
  ExpectLit(player, "Card Hand/Hand");
  player.WaitUntil(
      "a card is played",
      [&] {
        const std::optional<Vec2> enemy = AttackerInView(visit);
        if (enemy && player.CanClick("Card Hand/Card 1")) {
          player.Click("Card Hand/Card 1");
          player.ClickAt(*enemy);
        }
        return visit.Do([] {
          return FindObject("MatchTutorial")
              ->FindChild("Play Card")
              ->GetComponent<OnboardingStep>()
              ->HasWaitEventTriggered();
        });
      },
      30);
  // Lanes can be looked at only in combat, while one of the opponent's is still fought over, and the step
  // waits for it.
  player.WaitFor("MatchTutorial/Look Across", 120);
  EXPECT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Combat);
  ExpectLit(player, "Lane Map/Enemies");
  // A lane is looked at, and the hero sent there, during combat.
  PressUntil(player, "the opponent's lane is looked at", "Lane Map/Enemies/Slot 3", "MatchTutorial/Teleport",
             60);
  // The jump is offered once the view has come to rest over there, and not into a lane whose wave is over:
  // the lane is then looked at again in the next fight.
  player.WaitUntil(
      "the hero teleports",
      [&] {
        const bool isLookingAway =
            visit.Do([] { return PrototypeLogic::Instance()->IsPlayerLookingAtAnotherLane(); });
        if (!isLookingAway && player.CanClick("Lane Map/Enemies/Slot 3"))
          player.Click("Lane Map/Enemies/Slot 3");
        if (player.CanClick("Hero Panel/Teleport")) {
          ExpectLit(player, "Hero Panel/Teleport");
          player.Click("Hero Panel/Teleport");
        }
        player.Wait(0.2);
        return player.Sees("MatchTutorial/Lane Lock");
      },
      180);
  // Over there the hero's first blow at the opponent's hero locks the two together; the step stays to the end
  // of the fight.
  WaitForTheHeroesToClash(visit, 60);
  EXPECT_TRUE(player.Sees("MatchTutorial/Lane Lock"));
  player.WaitFor("MatchTutorial/Finale", 60);
  EXPECT_FALSE(player.Sees("Highlight")) << "the last pointer went with its step";
  EXPECT_EQ(visit.Do([] { return Progress::GetLastCompletedGroup(); }), OnboardingGroup::None);
  player.Wait(1);
  player.ClickAt(kAnywhere);
  player.WaitFor("MatchTutorial/Press On 1");
  EXPECT_EQ(visit.Do([] { return Progress::GetLastCompletedGroup(); }), OnboardingGroup::MatchTutorial);

  // As taught: guardians built at home, and the hero sent across to break the opponent's lane.
  int built = 1;
  // The build phases after the first fight leave a person the time to build and upgrade.
  std::vector<double> buildPhases;
  std::optional<double> buildStart;
  player.WaitUntil(
      "the match is over",
      [&] {
        const MatchPhase phase = visit.Do([] { return MatchContext::Current().phase; });
        const double now = visit.Do([] { return Time::Now(); });
        if (phase == MatchPhase::Build && !buildStart) buildStart = now;
        if (phase == MatchPhase::Combat && buildStart) {
          buildPhases.push_back(now - *buildStart);
          buildStart.reset();
        }
        const bool isLookingAway =
            visit.Do([] { return PrototypeLogic::Instance()->IsPlayerLookingAtAnotherLane(); });
        const bool isHeroHome = visit.Do([] {
          const Player* own = PrototypeLogic::PlayerMatchData();
          return own && own->CurrentHeroLane == own->LaneID();
        });
        try {
          if (phase == MatchPhase::Build && !isLookingAway && BuildGuardian(visit, built % 3 + 1)) ++built;
          if (phase == MatchPhase::Combat && isHeroHome) {
            // The jump is offered as the lane is pressed, while the hero is free to go: pressing the lane
            // on screen again asks once more.
            if (!player.CanClick("Hero Panel/Teleport") && player.CanClick("Lane Map/Enemies/Slot 3"))
              player.Click("Lane Map/Enemies/Slot 3");
            if (isLookingAway && player.CanClick("Hero Panel/Teleport")) player.Click("Hero Panel/Teleport");
          }
          if (phase == MatchPhase::Combat && player.CanClick("Hero Panel/Attack"))
            player.Click("Hero Panel/Attack");
        } catch (const DriverError&) {
          // The phase ended halfway through.
        }
        player.Wait(0.3);
        return player.Sees("End Banner/Victory") || player.Sees("End Banner/Defeat");
      },
      1800);
  ASSERT_TRUE(player.Sees("End Banner/Victory")) << player.DescribeScreen();
  ASSERT_FALSE(buildPhases.empty());
  // The first may have been joined half way through.
  for (std::size_t i = 1; i < buildPhases.size(); ++i) EXPECT_GE(buildPhases[i], 15) << "build phase " << i;
  EXPECT_FALSE(player.Sees("MatchTutorial/Win/Panel")) << "the tutorial's words cover the result";
  EXPECT_TRUE(visit.Do([] { return Progress::IsOnboardingRunning(); })) << "the last step stays to the end";

  player.Click("End Banner/Continue");
  GetWelcomed(visit);
  // The login leads back to a fresh lobby, where the tour starts.
  visit.EnterLobby();
  TakeTheTour(visit);
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// A tutorial step's words are on screen.
bool Shows(const PlayerDriver& player, std::string_view step) {
  return player.Sees(fmt::format("MatchTutorial/{}/Panel", step));
}

// The words of the tutorial's step on screen, if one shows.
std::string ShownWords(PlayerDriver& player) {
  for (const std::string& step : TutorialSteps())
    if (Shows(player, step)) return player.TextOf(fmt::format("MatchTutorial/{}/Panel/Label", step));
  for (const char* standIn : {"Between Fights", "Look Again", "Hero Worn", "Hero Across", "Boss At Home"})
    if (Shows(player, standIn)) return player.TextOf(fmt::format("MatchTutorial/{}/Panel/Label", standIn));
  return {};
}

// A step that is on, and not yet done, shows that blocker.
bool IsShownByAStepOn(const std::string& id) {
  return std::ranges::any_of(FindComponents<OnboardingStep>(), [&id](const Handle<OnboardingStep>& step) {
    return !step->HasWaitEventTriggered() &&
           std::ranges::find(step->BlockerIds(), id) != step->BlockerIds().end();
  });
}

// The guardians standing on the player's own grid.
std::vector<Handle<UnitInfo>> OwnGuardians() {
  const Player* own = PrototypeLogic::PlayerMatchData();
  std::vector<Handle<UnitInfo>> guardians;
  if (!own) return guardians;
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
    if (unit->IsAlive() && !unit->IsHero() && unit->GetLaneID() == own->LaneID() &&
        unit->assetID.starts_with("guardian_"))
      guardians.push_back(unit);
  }
  return guardians;
}

// Taps a guardian of the grid and presses its upgrade, if the gold pays for it.
bool UpgradeAGuardian(LobbyVisit& visit) {
  PlayerDriver& player = visit.player;
  for (const Handle<UnitInfo>& guardian : visit.Do([] { return OwnGuardians(); })) {
    const std::optional<Vec2> at = visit.Do([&]() -> std::optional<Vec2> {
      if (!guardian) return std::nullopt;
      try {
        return player.PointOf(WhereAHandTaps(*guardian));
      } catch (const DriverError&) {
        return std::nullopt;
      }
    });
    if (!at) continue;
    player.ClickAt(*at);
    player.Frames(3);
    if (player.CanClick("Guardian Picker/Selection/Upgrade")) {
      player.Click("Guardian Picker/Selection/Upgrade");
      player.Frames(3);
      return true;
    }
  }
  return false;
}

// Into the tutorial match, with the hero placed as the words ask, up to the first guardian's lesson.
void PlaceTheHero(LobbyVisit& visit) {
  EnterTutorialPastItsWelcome(visit);
  visit.player.WaitFor("MatchTutorial/Place Hero");
  TapDotsUntil(visit, [] { return !FindComponents<HeroicUnitController>().empty(); });
  visit.player.WaitFor("MatchTutorial/Build Guardian");
}

// Into the tutorial match, through its first build phase as the words ask.
void PlaceTheHeroAndTheFirstTwoGuardians(LobbyVisit& visit) {
  PlayerDriver& player = visit.player;
  PlaceTheHero(visit);
  player.Click("Guardian Picker/Tray/Slot 1/Picture");
  TapDotsUntil(visit, [&] { return player.CanClick("Confirm Placement"); });
  player.Click("Confirm Placement");
  player.WaitFor("MatchTutorial/Build Another");
  ASSERT_TRUE(BuildGuardian(visit, 2));
}

// The words of a lesson are typed out, and on a slow screen what is typed may stand a while: a word cut short
// reads as words cut off by the box, so they come a whole word at a time, in both languages. Each word comes
// where it stays once all are there: the lines neither move nor shrink as the rest comes.
TEST(MatchTutorial, TheWordsComeAWholeWordAtATimeInTheirOwnPlaces) {
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    LobbyVisit visit("ada", {.playsMatches = true});
    PlayerDriver& player = visit.player;
    visit.Do([&] { Localization::SetLanguage(language); });
    FetchCatalogue(visit);
    StartTutorialMatch(visit);
    // The welcome's words as read every frame while they are typed, with where their characters stand,
    // until they have stood still a while.
    struct Seen {
      std::string text;
      std::vector<PlacedGlyph> glyphs;
    };
    std::vector<Seen> typed;
    int framesStill = 0;
    player.WaitUntil(
        "the welcome typed out",
        [&] {
          const std::optional<Seen> seen = visit.Do([]() -> std::optional<Seen> {
            const Handle<GameObject> found = FindObject("MatchTutorial/Welcome/Panel/Label");
            if (!found) return std::nullopt;
            const Text& label = *found->GetComponent<Text>();
            std::vector<PlacedGlyph> glyphs = label.Block(RectTransform::Of(*found).ActualSize()).glyphs;
            const std::string text = label.ReadableText();
            glyphs.resize(std::min(glyphs.size(), DecodeUtf8(text).size()));
            return Seen{text, glyphs};
          });
          if (!seen) return false;
          framesStill = !typed.empty() && typed.back().text == seen->text ? framesStill + 1 : 0;
          typed.push_back(*seen);
          return !seen->text.empty() && framesStill >= 30;
        },
        60);
    visit.Do([] { Localization::SetLanguage("English"); });
    const Seen& whole = typed.back();
    ASSERT_GT(whole.text.size(), 20U);
    EXPECT_GT(
        std::ranges::count_if(typed, [&](const Seen& seen) { return seen.text.size() < whole.text.size(); }),
        1)
        << "the words were not seen being typed";
    for (const Seen& seen : typed) {
      ASSERT_TRUE(whole.text.starts_with(seen.text)) << seen.text;
      EXPECT_TRUE(seen.text.empty() || seen.text.size() == whole.text.size() ||
                  whole.text[seen.text.size()] == ' ')
          << "a word cut short: " << seen.text;
      for (std::size_t at = 0; at < seen.glyphs.size(); ++at) {
        const PlacedGlyph& now = seen.glyphs[at];
        const PlacedGlyph& last = whole.glyphs[at];
        EXPECT_TRUE(glm::distance(now.position, last.position) < 0.5f && now.size == last.size)
            << "moved or shrank as the words came: \"" << seen.text << "\" at character " << at;
        if (glm::distance(now.position, last.position) >= 0.5f || now.size != last.size) break;
      }
    }
  }
}

// While the hero swings at the void it does not walk, whatever the stick says: the step that asks for the
// stick still ends once the player has pushed it for a while.
TEST(MatchTutorial, TheStickStepEndsWhileTheHeroIsTooBusyFightingToWalk) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  player.WaitFor("MatchTutorial/Move Hero", 45);
  const auto heroAt = [] { return PrototypeLogic::Instance()->PlayerHero()->Position(); };
  const Vec3 before = visit.Do(heroAt);
  const auto stand = [&] {
    visit.Do([] { PrototypeLogic::Instance()->PlayerHero()->StateMachine().Pause(); });
  };
  stand();
  player.Frames(2);
  const Vec2 stick = player.PointOf("Movement Stick");
  player.Press(kMousePointer, stick);
  for (int step = 1; step <= 10; ++step) {
    player.Move(kMousePointer, stick + Vec2(0, -step * 8));
    stand();
    player.Frames();
  }
  player.WaitUntil(
      "the stick is pushed for a while",
      [&] {
        stand();
        return player.Sees("MatchTutorial/Attack");
      },
      5);
  player.Release(kMousePointer);
  EXPECT_LT(visit.Do([&] { return glm::length(Flat(heroAt() - before)); }), OnboardingStep::kStickMoveMetres);
}

// The hero swings at the void that comes within its reach by itself: that is not the player sending it, and
// the step that asks for it waits until the player does.
TEST(MatchTutorial, TheAttackStepWaitsForThePlayersOwnOrderAndNotTheHerosOwnSwing) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  player.WaitFor("MatchTutorial/Move Hero", 45);
  const Vec2 stick = player.PointOf("Movement Stick");
  player.Press(kMousePointer, stick);
  for (int step = 1; step <= 20; ++step) {
    player.Move(kMousePointer, stick + Vec2(step * 3, -step * 3));
    player.Frames();
  }
  player.WaitFor("MatchTutorial/Attack", 15);
  player.Release(kMousePointer);

  const auto ownChoices = std::make_shared<int>(0);
  visit.Do([&] {
    HeroicUnitController& hero = *PrototypeLogic::Instance()->PlayerHero();
    hero.TargetAcquired.Add(hero, [ownChoices](UnitInfo& target) {
      if (target.faction == UnitFaction::Attacker) ++*ownChoices;
    });
  });
  player.WaitUntil("the hero goes at the void by itself", [&] { return *ownChoices > 0; }, 60);
  player.Wait(1);
  EXPECT_TRUE(player.Sees("MatchTutorial/Attack/Panel")) << "done by the hero alone";

  player.WaitUntil(
      "the player sends the hero",
      [&] {
        if (player.CanClick("Hero Panel/Attack")) player.Click("Hero Panel/Attack");
        player.Frames(3);
        return player.Sees("MatchTutorial/Select Guardian");
      },
      60);
}

// A lesson of a fight that the player has not done by its end comes back in the next one, or gives way to the
// next lesson, and meets a new wave: that wave is weakened as the first was. Meanwhile the hero, not sent
// anywhere, keeps to its guardians.
TEST(MatchTutorial, ALessonThatComesBackInTheNextFightIsAsFairAsTheFirstTime) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  const auto heroAt = [] { return PrototypeLogic::Instance()->PlayerHero()->Position(); };
  const Vec3 placed = visit.Do(heroAt);
  player.WaitFor("MatchTutorial/Move Hero", 45);
  // What is left of each void creature's health, as the match server has it.
  const auto voidHealth = [&] {
    std::vector<float> health;
    In(*visit.town.lobby.cluster.Instances().front(), [&] {
      for (const LaneId lane : LaneUtility::RegisteredLanes()) {
        for (const Handle<UnitInfo>& unit :
             LaneUtility::Get(lane)->GetUnitsOfFaction(UnitFaction::Attacker, true))
          health.push_back(unit->Stats().GetHealthRatio());
      }
    });
    return health;
  };
  player.Wait(3);
  EXPECT_LT(visit.Do([&] { return glm::length(Flat(heroAt() - placed)); }), 1.5f)
      << "the hero went off alone at the start of the fight";
  ASSERT_FALSE(voidHealth().empty());
  EXPECT_THAT(voidHealth(), testing::Each(testing::Le(0.31f)));

  player.WaitUntil(
      "the next build phase",
      [&] { return visit.Do([] { return MatchContext::Current().phase; }) == MatchPhase::Build; }, 120);
  EXPECT_FALSE(Shows(player, "Move Hero"));
  // The build phase between still says what to do with the gold, for as long as it lasts.
  player.Wait(1);
  ASSERT_TRUE(Shows(player, "Between Fights")) << "a build phase without words";
  player.Wait(2);
  EXPECT_THAT(ShownWords(player), testing::HasSubstr("Spend your gold"));
  // The stick lesson has given way with its fight; the next lesson of the fights comes in the next.
  player.WaitUntil(
      "a lesson in the next fight", [&] { return Shows(player, "Move Hero") || Shows(player, "Attack"); },
      120);
  EXPECT_FALSE(Shows(player, "Between Fights")) << "two sets of words at once";
  player.Wait(1);
  ASSERT_FALSE(voidHealth().empty());
  EXPECT_THAT(voidHealth(), testing::Each(testing::Le(0.31f))) << "the second wave stands whole";
}

// Both sides have lost some resistance when the last lesson comes: the top bar goes on showing both as they
// are, and what gets through to the player's own bastion after it costs what it did before.
TEST(MatchTutorial, TheFinaleLeavesTheTopBarTrueAndThePlayersOwnLossesAsTheyWere) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  EnterTutorialPastItsWelcome(visit);
  player.WaitFor("MatchTutorial/Place Hero");
  TapDotsUntil(visit, [] { return !FindComponents<HeroicUnitController>().empty(); });
  ASSERT_EQ(visit.Do([] { return PrototypeLogic::PlayerMatchData()->TeamID(); }), TEAM_ID::TeamA);
  auto& server = *visit.town.lobby.cluster.Instances().front();
  const auto resistance = [&] {
    std::pair<int, int> both;
    In(server, [&] {
      const TugOfWar& tug = *FindComponent<TugOfWar>();
      both = {tug.teamAResistance, tug.teamBResistance};
    });
    return both;
  };
  const auto bar = [&] {
    return std::pair{player.TextOf("Tug Of War/Bar/Allies/Percent"),
                     player.TextOf("Tug Of War/Bar/Enemies/Percent")};
  };
  const auto asOnTheBar = [](std::pair<int, int> both) {
    const auto percent = [](int value) { return std::to_string(std::max(0, value * 100 / 200)); };
    return std::pair{percent(both.first), percent(both.second)};
  };
  // The opponent's bastion falls once.
  In(server, [] { FindComponent<ServerGameLogic>()->RegisterLaneLost(1, 45); });
  player.WaitUntil("the top bar takes the loss", [&] { return bar() == asOnTheBar(resistance()); }, 10);
  ASSERT_LT(resistance().second, 200);

  // Every lesson before the last is let go as if done.
  player.WaitUntil(
      "the last lesson",
      [&] {
        if (Shows(player, "Finale")) return true;
        visit.Do([] {
          for (const Handle<OnboardingStep>& on : FindComponents<OnboardingStep>())
            if (on->Host().Name() != "Finale") on->FinishUp();
        });
        player.Frames(2);
        return false;
      },
      120);
  player.Wait(2);
  EXPECT_EQ(bar(), asOnTheBar(resistance())) << "the top bar after the last lesson";

  // Now the player's own bastion falls.
  const int before = resistance().first;
  In(server, [] { FindComponent<ServerGameLogic>()->RegisterLaneLost(0, 30); });
  player.Wait(2);
  EXPECT_EQ(resistance().first, before - 30) << "the player's loss multiplied";
  EXPECT_EQ(bar(), asOnTheBar(resistance()));
}

// The tutorial's step of that name, on screen or waiting out of sight.
bool IsOn(LobbyVisit& visit, std::string_view step) {
  return visit.Do([step] {
    const Handle<GameObject> found = FindObject("MatchTutorial")->FindChild(std::string(step));
    return found && found->IsActive() && !found->GetComponent<OnboardingStep>()->HasWaitEventTriggered();
  });
}

// Lets every lesson before that one go as if it were done.
void LetTheLessonsGoUntil(LobbyVisit& visit, std::string_view step) {
  visit.player.WaitUntil(
      fmt::format("the {} lesson", step),
      [&] {
        if (IsOn(visit, step)) return true;
        visit.Do([step] {
          for (const Handle<OnboardingStep>& on : FindComponents<OnboardingStep>())
            if (on->Host().Name() != step) on->FinishUp();
        });
        visit.player.Frames(2);
        return false;
      },
      120);
}

// Every creature of the void falls at once, in every lane or in the one given, on the match server.
void ClearTheVoid(LobbyVisit& visit, std::optional<LaneId> only = std::nullopt) {
  In(*visit.town.lobby.cluster.Instances().front(), [only] {
    for (const LaneId lane : LaneUtility::RegisteredLanes()) {
      if (only && lane != *only) continue;
      for (const Handle<UnitInfo>& unit :
           LaneUtility::Get(lane)->GetUnitsOfFaction(UnitFaction::Attacker, true))
        if (unit->isWaveAttacker && !unit->IsHero()) unit->DestroyUnit();
    }
  });
}

// Through the first build phase and every lesson before `step`, until its words show and the gold that it
// gives is in.
void ToTheLessonsWordsWithItsGoldIn(LobbyVisit& visit, std::string_view step) {
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, step);
  visit.player.WaitFor(fmt::format("MatchTutorial/{}/Panel", step), 120);
  visit.player.Wait(3);
}

int PlayersGold(LobbyVisit& visit) {
  return visit.Do([] { return int{PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired()}; });
}

// Builds the tray's guardians in turn while the gold reaches `price`, pausing after each.
void BuildWhileTheGoldReaches(LobbyVisit& visit, const std::function<int()>& price, double pause) {
  for (int slot = 1; PlayersGold(visit) >= price() && slot < 30; ++slot) {
    BuildGuardian(visit, slot % 3 + 1);
    visit.player.Wait(pause);
  }
}

// The upgrade lesson holds the build phase until the Bulwark is upgraded, and the plasma's lesson until the
// plasma is. A player who spent the lessons' gold on other guardians first still has what each costs once
// they are asked for it.
TEST(MatchTutorial, TheUpgradeAndPlasmaLessonsLeaveThePlayerTheGoldForWhatTheyAsk) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  ToTheLessonsWordsWithItsGoldIn(visit, "Select Guardian");
  const auto gold = [&] { return PlayersGold(visit); };
  // The gold goes on more guardians, while the phase waits, until too little is left for an upgrade.
  BuildWhileTheGoldReaches(visit, [] { return 45; }, 1);
  ASSERT_LT(gold(), 110) << "the gold was not spent";
  for (const Handle<UnitInfo>& guardian : visit.Do([] { return OwnGuardians(); })) {
    if (guardian->assetID != "guardian_bulwark_1") continue;
    player.ClickAt(visit.Do([&] { return player.PointOf(WhereAHandTaps(*guardian)); }));
    break;
  }
  player.WaitFor("MatchTutorial/Upgrade Guardian/Panel", 5);
  player.WaitUntil(
      "the Bulwark is upgraded",
      [&] {
        if (player.CanClick("Guardian Picker/Selection/Upgrade"))
          player.Click("Guardian Picker/Selection/Upgrade");
        player.Wait(0.5);
        return player.Sees("MatchTutorial/Upgrade Plasma");
      },
      20);
  EXPECT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Build);

  // The plasma's lesson likewise, once the gold that it gave has gone on guardians.
  const auto plasmaPrice = [&] {
    return visit.Do([] { return int{PrototypeLogic::PlayerMatchData()->PlasmaIncreaseCost()}; });
  };
  player.Wait(3);
  BuildWhileTheGoldReaches(visit, plasmaPrice, 1);
  ASSERT_LT(gold(), plasmaPrice()) << "the gold was not spent";
  // The gold that then comes is shown as the lesson's, so that the last purchase does not look free.
  const int shortfall = plasmaPrice() - gold();
  player.WaitUntil("the lesson's gold shows", [&] {
    return player.Sees("Bonus Popups/Gold Bonus/Title") &&
           player.TextOf("Bonus Popups/Gold Bonus/Title") == "Gold for the lesson";
  });
  EXPECT_EQ(player.TextOf("Bonus Popups/Gold Bonus/Amount"), fmt::format("+ {} gold", shortfall));
  player.WaitUntil(
      "the plasma is upgraded",
      [&] {
        if (player.CanClick("Plasma Bar/Charges/Upgrade Plasma"))
          player.Click("Plasma Bar/Charges/Upgrade Plasma");
        player.Wait(0.5);
        return !player.Sees("MatchTutorial/Upgrade Plasma");
      },
      20);
  EXPECT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Build);
}

// A player who upgrades the Bulwark in the first build phase, before its lesson, is not asked to choose it
// for an upgrade that is done: the lesson passes, and the plasma's words come next, with nothing on the grid
// chosen that they would be out of step with.
TEST(MatchTutorial, ABulwarkUpgradedBeforeItsLessonTakesTheLessonOnToThePlasma) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  player.WaitUntil(
      "the upgrade is offered",
      [&] {
        for (const Handle<UnitInfo>& guardian : visit.Do([] { return OwnGuardians(); })) {
          if (guardian->assetID != "guardian_bulwark_1") continue;
          player.ClickAt(visit.Do([&] { return player.PointOf(WhereAHandTaps(*guardian)); }));
          player.Wait(0.5);
          break;
        }
        return player.CanClick("Guardian Picker/Selection/Upgrade");
      },
      10);
  player.Click("Guardian Picker/Selection/Upgrade");
  player.WaitUntil("the Bulwark upgraded", [&] {
    return visit.Do([] {
      return std::ranges::any_of(OwnGuardians(), [](const Handle<UnitInfo>& guardian) {
        return guardian->assetID == "guardian_bulwark_2";
      });
    });
  });
  LetTheLessonsGoUntil(visit, "Attack");
  visit.Do(
      [] { FindObject("MatchTutorial")->FindChild("Attack")->GetComponent<OnboardingStep>()->FinishUp(); });
  std::set<std::string> shown;
  player.WaitUntil(
      "the plasma's lesson",
      [&] {
        for (const char* step : {"Select Guardian", "Upgrade Guardian"})
          if (Shows(player, step)) shown.insert(step);
        return Shows(player, "Upgrade Plasma");
      },
      180);
  EXPECT_THAT(shown, testing::IsEmpty());
  EXPECT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Build);
}

// The words that ask the player to spend their gold go once it buys neither a guardian nor an upgrade, and
// the build phase goes on to its fight.
TEST(MatchTutorial, TheWordsThatAskToSpendTheGoldGoWithTheGold) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  ToTheLessonsWordsWithItsGoldIn(visit, "Spend Gold");
  const int cheapest = visit.Do([] {
    int price = std::numeric_limits<int>::max();
    for (const std::shared_ptr<UnitData>& guardian : LoadoutSelector::SelectedGuardians())
      if (guardian) price = std::min(price, guardian->goldCost);
    return price;
  });
  BuildWhileTheGoldReaches(visit, [cheapest] { return cheapest; }, 0.3);
  ASSERT_LT(PlayersGold(visit), cheapest) << "the gold was not spent";
  player.Wait(0.5);
  const bool asksToSpend = player.Sees("MatchTutorial/Spend Gold/Panel");
  ASSERT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Build);
  EXPECT_FALSE(asksToSpend) << "the words ask to spend " << PlayersGold(visit) << " gold";
  player.WaitUntil(
      "the next fight",
      [&] { return visit.Do([] { return MatchContext::Current().phase; }) == MatchPhase::Combat; }, 60);
}

// The last lesson comes with a build phase and dims the screen until a tap: that phase waits for the tap, and
// then leaves the time to build that the words after it ask for.
TEST(MatchTutorial, TheLastLessonKeepsItsBuildPhaseForThePlayer) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, "Lane Lock");
  player.WaitFor("MatchTutorial/Finale/Panel", 180);
  player.Wait(45);
  EXPECT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Build)
      << "the build phase ran out under the dimmed screen";
  player.ClickAt(kAnywhere);
  player.WaitFor("MatchTutorial/Press On 1/Panel", 5);
  const double shown = visit.Do([] { return Time::Now(); });
  player.WaitUntil(
      "the next fight",
      [&] { return visit.Do([] { return MatchContext::Current().phase; }) != MatchPhase::Build; }, 60);
  EXPECT_GE(visit.Do([] { return Time::Now(); }) - shown, 20) << "seconds left to spend the gold";
}

// A tap already on its way as the last lesson comes, meant for the fight that has just ended, does not pass
// its words unread: one made once they have stood a moment does.
TEST(MatchTutorial, TheLastLessonWaitsForATapMadeAfterItsWordsCome) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, "Lane Lock");
  player.WaitUntil("the last fight", [&] { return IsOn(visit, "Finale"); }, 180);
  player.Press(kMousePointer, kAnywhere);
  player.WaitFor("MatchTutorial/Finale/Panel", 180);
  player.Frames(2);
  player.Release(kMousePointer);
  player.Frames(2);
  player.ClickAt(kAnywhere);
  player.Frames(2);
  EXPECT_TRUE(player.Sees("MatchTutorial/Finale/Panel")) << "taps made as the words came passed them";
  player.Wait(1.5);
  player.ClickAt(kAnywhere);
  player.WaitFor("MatchTutorial/Press On 1/Panel", 5);
}

// The fights from the one in which `lesson` comes until `next` is on, while the player does `meanwhile`
// whenever the lesson's words show.
int FightsUntil(LobbyVisit& visit, std::string_view lesson, std::string_view next,
                const std::function<void()>& meanwhile) {
  int fights = 0;
  bool wasInCombat = false;
  LetTheLessonsGoUntil(visit, lesson);
  visit.player.WaitUntil(
      fmt::format("the {} lesson", next),
      [&] {
        const bool isInCombat = visit.Do([] { return MatchContext::Current().phase; }) == MatchPhase::Combat;
        if (isInCombat && !wasInCombat) ++fights;
        wasInCombat = isInCombat;
        if (Shows(visit.player, lesson)) meanwhile();
        visit.player.Wait(0.2);
        return IsOn(visit, next);
      },
      600);
  return fights;
}

// One who never takes up the stick is not held at the first lesson of the fights: after a fight it gives way,
// and the lessons after it, those of the build phase among them, still come.
TEST(MatchTutorial, TheStickLessonGivesWayAfterAFightWithoutTheStick) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  EXPECT_LE(FightsUntil(visit, "Move Hero", "Attack", [] {}), 1) << "fights without the stick";
  EXPECT_FALSE(IsOn(visit, "Move Hero")) << "the stick lesson waits on beside the next";
}

// The guardians may clear the lane before the void comes within reach of the hero's skills, fight after
// fight: the skill lesson then gives way, and the lessons after it still come.
TEST(MatchTutorial, TheSkillLessonGivesWayWhenTheGuardiansLeaveNothingToCastAt) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  EXPECT_LE(FightsUntil(visit, "Cast", "Play Card", [&] { ClearTheVoid(visit); }), 2)
      << "fights with nothing in reach of a skill";
  player.WaitUntil("the card lesson's fight", [&] { return Shows(player, "Play Card"); }, 120);
}

// The void of the card lesson's fights falls fast, and a newcomer may not have played a card by its end:
// after two such fights the lesson gives way, and the jump lessons after it still come.
TEST(MatchTutorial, TheCardLessonGivesWayWhenNoCardIsPlayedInTime) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  EXPECT_LE(FightsUntil(visit, "Play Card", "Look Across", [] {}), 2) << "fights without a card played";
  player.WaitUntil("the look-across lesson's fight", [&] { return Shows(player, "Look Across"); }, 120);
}

void WalkUpBehindTheFrontGuardians(LobbyVisit& visit);

// The skill lesson's words come while the void is in the hero's lane, and a skill glows only while pressing
// it casts it: the first skill to glow, pressed at once, ends the lesson and nothing answers that nothing is
// in reach.
TEST(MatchTutorial, TheSkillLessonLightsASkillOnlyWhileTheVoidIsWithinItsReach) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, "Cast");
  player.WaitUntil("the skill lesson's words", [&] { return Shows(player, "Cast"); }, 180);
  const auto ownLane = visit.Do([] { return LaneId{PrototypeLogic::PlayerMatchData()->LaneID()}; });
  const auto isVoidInTheHerosLane = [&] {
    return visit.Do([] {
      const Handle<HeroicUnitController> hero = PrototypeLogic::Instance()->PlayerHero();
      return hero && LaneUtility::HowManyUnitsOfFaction(UnitFaction::Attacker, hero->Unit().GetLaneID()) > 0;
    });
  };
  // The void of the own lane falls while the fight goes on over there: nothing is left to cast at.
  ClearTheVoid(visit, ownLane);
  player.Frames(3);
  const bool isStillFighting = visit.Do([] { return MatchContext::Current().phase; }) == MatchPhase::Combat;
  EXPECT_TRUE(isStillFighting) << "the fight ended with the own lane's void";
  if (isStillFighting) EXPECT_FALSE(Shows(player, "Cast")) << "the words with no void in the lane";

  player.WaitUntil("the next fight's void", [&] { return Shows(player, "Cast"); }, 180);
  WalkUpBehindTheFrontGuardians(visit);
  std::string lit;
  player.WaitUntil(
      "a skill glows",
      [&] {
        if (Shows(player, "Cast")) EXPECT_TRUE(isVoidInTheHerosLane()) << "the words with no void to cast at";
        for (const char* skill : {"Hero Panel/Skill 1", "Hero Panel/Skill 2"})
          if (player.Sees(fmt::format("{}/Highlight", skill))) lit = skill;
        if (lit.empty()) player.Frames();
        return !lit.empty();
      },
      240);
  player.Click(lit);
  player.Frames(3);
  EXPECT_FALSE(player.Sees("Hero Panel/No Target")) << lit << " glowed with nothing in reach";
  player.WaitUntil("the skill lesson is done", [&] { return !IsOn(visit, "Cast"); }, 5);
}

// The jump is offered only while the view is on the opponent's lane: the jump lesson's words and pointer come
// there, and while the view is back home the words ask again to look across.
TEST(MatchTutorial, TheJumpLessonAsksForTheJumpOnlyWhereItIsOffered) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, "Teleport");
  const auto isLookingAway = [&] {
    return visit.Do([] { return PrototypeLogic::Instance()->IsPlayerLookingAtAnotherLane(); });
  };
  player.WaitUntil("the words to look across", [&] { return Shows(player, "Look Again"); }, 240);
  EXPECT_FALSE(isLookingAway());
  EXPECT_FALSE(Shows(player, "Teleport")) << "the jump asked for with none on screen";
  player.Click("Lane Map/Enemies/Slot 3");
  player.WaitUntil("the jump lesson's words", [&] { return Shows(player, "Teleport"); }, 10);
  EXPECT_TRUE(isLookingAway());
  EXPECT_FALSE(Shows(player, "Look Again")) << "two sets of words at once";
  EXPECT_TRUE(player.CanClick("Hero Panel/Teleport"));
  ExpectLit(player, "Hero Panel/Teleport");
  player.Click("Lane Map/Allies/Slot 0");
  player.WaitUntil("the view home", [&] { return !isLookingAway(); }, 10);
  player.Frames(2);
  EXPECT_FALSE(Shows(player, "Teleport")) << "the jump asked for with none on screen";
  EXPECT_TRUE(Shows(player, "Look Again"));
  EXPECT_FALSE(player.Sees("Hero Panel/Teleport/Highlight"));
}

// The first fights are short, and the void may fall to the guardians before it comes within the hero's
// reach, so that the glowing sword has nothing to send the hero at: the attack lesson gives way after two
// such fights, and does not come back once the lessons after it have started.
TEST(MatchTutorial, TheAttackLessonGivesWayWhenTheVoidFallsBeforeItIsInReach) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  const int fights = FightsUntil(visit, "Attack", "Select Guardian", [&] {
    ClearTheVoid(visit);
    if (player.CanClick("Hero Panel/Attack")) player.Click("Hero Panel/Attack");
  });
  EXPECT_LE(fights, 2) << "fights in which the sword had nothing to send the hero at";
  player.WaitFor("MatchTutorial/Select Guardian/Panel", 120);
  EXPECT_FALSE(IsOn(visit, "Attack")) << "the attack lesson waits on beside the next";
}

// Taps the opponent's lane whenever the jump lesson asks to look across, until the jump is offered.
void LookAcrossUntilTheJumpIsOffered(PlayerDriver& player) {
  player.WaitUntil(
      "the jump is offered",
      [&] {
        if (Shows(player, "Look Again") && player.CanClick("Lane Map/Enemies/Slot 3"))
          player.Click("Lane Map/Enemies/Slot 3");
        player.Wait(0.2);
        return Shows(player, "Teleport") && player.CanClick("Hero Panel/Teleport");
      },
      240);
}

// What stands in every lane on the match server: each unit's health, the heroes' too, and the player's gold.
std::pair<std::vector<float>, int> TheFightOnTheServer(LobbyVisit& visit) {
  return In(*visit.town.lobby.cluster.Instances().front(), [] {
    std::vector<float> health;
    for (const LaneId lane : LaneUtility::RegisteredLanes()) {
      for (const Handle<UnitInfo>& unit : LaneUtility::Get(lane)->GetUnits())
        if (unit && unit->IsEnabled()) health.push_back(unit->Stats().CurrentHp());
    }
    return std::pair{health,
                     int{FindComponent<NetworkGameServer>()->GetPlayer(LaneId{0})->CurrentGoldAcquired()}};
  });
}

// The fights in which the way across is taught may be short, and a newcomer takes a while to read the words,
// find the lane map and then the jump: the whole fight, in every lane, stands still while each of the two
// lessons' words are read, until the player next presses the screen.
TEST(MatchTutorial, TheFightStandsStillWhileTheWordsOfTheWayAcrossAreRead) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, "Look Across");
  const auto expectAStill = [&](std::string_view step) {
    const auto before = TheFightOnTheServer(visit);
    player.Wait(4);
    const auto after = TheFightOnTheServer(visit);
    EXPECT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Combat) << step;
    EXPECT_EQ(after.second, before.second) << step << ": the gold of creatures felled while the words stood";
    EXPECT_EQ(after.first, before.first) << step << ": the health of what stands in the lanes";
  };
  player.WaitUntil("the words to look across", [&] { return Shows(player, "Look Across"); }, 240);
  player.Wait(1);
  expectAStill("looking across");
  player.Click("Lane Map/Enemies/Slot 3");
  player.WaitUntil("the jump lesson's words", [&] { return Shows(player, "Teleport"); }, 10);
  player.Wait(1);
  expectAStill("the jump");
  EXPECT_TRUE(player.CanClick("Hero Panel/Teleport"));
}

// The game takes no jump to the opponent's lane once its fight is over: as that fight ends, the jump and the
// lesson's words that ask for it go together while the own lane fights on, the lesson is not done, and in a
// later fight it asks again and the jump it asks for is taken.
TEST(MatchTutorial, AsTheFightOverThereEndsTheJumpLessonStopsAskingForTheJumpTheGameNoLongerGives) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, "Teleport");
  LookAcrossUntilTheJumpIsOffered(player);
  const LaneId across = visit.Do([] { return PrototypeLogic::Instance()->LanePlayerIsLookingAt(); });
  ClearTheVoid(visit, across);
  player.WaitUntil("the jump goes", [&] { return !player.CanClick("Hero Panel/Teleport"); }, 5);
  EXPECT_FALSE(Shows(player, "Teleport")) << "the words ask for a jump that is not offered";
  const auto lessonDone = [&] {
    return visit.Do([] {
      return FindObject("MatchTutorial")
          ->FindChild("Teleport")
          ->GetComponent<OnboardingStep>()
          ->HasWaitEventTriggered();
    });
  };
  EXPECT_FALSE(lessonDone()) << "the lesson done with no jump";
  player.WaitUntil(
      "the fight's end",
      [&] { return visit.Do([] { return MatchContext::Current().phase; }) == MatchPhase::Build; }, 90);
  LookAcrossUntilTheJumpIsOffered(player);
  player.Click("Hero Panel/Teleport");
  player.WaitUntil("the lesson is done", lessonDone, 10);
}

// The jump is offered only while the opponent's lane is fought over, which may be too short for a newcomer:
// after three fights in which it was offered and not taken, the jump lesson gives way to the last lesson,
// and the clash of heroes, which only follows a jump, is not taught.
TEST(MatchTutorial, TheJumpLessonGivesWayToTheLastLessonWhenNoJumpIsTakenInTime) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, "Teleport");
  int fights = 0;
  bool wasInCombat = false;
  player.WaitUntil(
      "the last lesson",
      [&] {
        const bool isInCombat = visit.Do([] { return MatchContext::Current().phase; }) == MatchPhase::Combat;
        if (isInCombat && !wasInCombat) ++fights;
        wasInCombat = isInCombat;
        if (Shows(player, "Look Again") && player.CanClick("Lane Map/Enemies/Slot 3"))
          player.Click("Lane Map/Enemies/Slot 3");
        player.Wait(0.2);
        return IsOn(visit, "Finale");
      },
      600);
  EXPECT_LE(fights, 3) << "fights in which the jump was not taken";
  EXPECT_FALSE(IsOn(visit, "Lane Lock")) << "the clash of heroes taught with the hero at home";
  player.WaitFor("MatchTutorial/Finale/Panel", 5);
}

// A hero worn by the fight at home would fall at once to the guardians over there: the jump lesson waits,
// with words that say why, and comes again in the next fight, once the hero is whole.
TEST(MatchTutorial, TheJumpLessonSendsNoWornHeroAcross) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, "Teleport");
  player.WaitUntil("the words to look across", [&] { return Shows(player, "Look Again"); }, 240);
  auto& server = *visit.town.lobby.cluster.Instances().front();
  In(server, [] {
    for (const Handle<HeroicUnitController>& hero : FindComponents<HeroicUnitController>()) {
      UnitInfo& unit = hero->Unit();
      if (unit.CreatorLaneID() == 0) unit.SetUnitHealth(unit.Stats().RecalculateMaxHp() * 0.3f);
    }
  });
  const auto heroHealth = [&] {
    return visit.Do([] { return PrototypeLogic::Instance()->PlayerHero()->Unit().Stats().GetHealthRatio(); });
  };
  player.WaitUntil("the client sees the hero worn", [&] { return heroHealth() < 0.5f; }, 5);
  player.Click("Lane Map/Enemies/Slot 3");
  player.Wait(2);
  ASSERT_TRUE(visit.Do([] { return PrototypeLogic::Instance()->IsPlayerLookingAtAnotherLane(); }));
  EXPECT_FALSE(Shows(player, "Teleport")) << "the jump asked of a worn hero";
  EXPECT_FALSE(player.Sees("Hero Panel/Teleport/Highlight"));
  EXPECT_FALSE(Shows(player, "Look Again")) << "two sets of words at once";
  EXPECT_TRUE(Shows(player, "Hero Worn")) << player.DescribeScreen();

  ClearTheVoid(visit);
  player.WaitUntil(
      "the next build phase",
      [&] { return visit.Do([] { return MatchContext::Current().phase; }) == MatchPhase::Build; }, 60);
  player.Wait(1);
  EXPECT_FALSE(Shows(player, "Hero Worn"));
  LookAcrossUntilTheJumpIsOffered(player);
  EXPECT_GE(heroHealth(), 0.99f);
  ExpectLit(player, "Hero Panel/Teleport");
  player.Click("Hero Panel/Teleport");
  player.WaitFor("MatchTutorial/Lane Lock/Panel", 10);
}

// Looks at the opponent's lane until the jump there is offered.
void LookAcrossUntilTheJumpShows(LobbyVisit& visit) {
  PlayerDriver& player = visit.player;
  player.WaitUntil(
      "the jump is offered",
      [&] {
        if (!visit.Do([] { return PrototypeLogic::Instance()->IsPlayerLookingAtAnotherLane(); }) &&
            player.CanClick("Lane Map/Enemies/Slot 3"))
          player.Click("Lane Map/Enemies/Slot 3");
        player.Wait(0.2);
        return player.CanClick("Hero Panel/Teleport");
      },
      240);
}

// Sends the hero across once the jump is offered, and waits for it to land over there.
void JumpAcross(LobbyVisit& visit) {
  PlayerDriver& player = visit.player;
  LookAcrossUntilTheJumpShows(visit);
  player.Click("Hero Panel/Teleport");
  player.WaitUntil(
      "the hero lands over there",
      [&] { return visit.Do([] { return PrototypeLogic::PlayerMatchData()->CurrentHeroLane != 0; }); }, 20);
}

// The hero of that side falls on the match server, to a blow of the other side's hero.
void FellHeroOf(LobbyVisit& visit, bool isTheOpponents) {
  In(*visit.town.lobby.cluster.Instances().front(), [isTheOpponents] {
    UnitInfo* own = nullptr;
    UnitInfo* other = nullptr;
    for (const Handle<HeroicUnitController>& hero : FindComponents<HeroicUnitController>())
      (hero->Unit().CreatorLaneID() == 0 ? own : other) = &hero->Unit();
    UnitInfo& victim = isTheOpponents ? *other : *own;
    UnitInfo& killer = isTheOpponents ? *own : *other;
    victim.TakeDamage(*killer.Skills().GetSkillsList().at(0), 1e6f, ElementType::Physical, false, false, 100,
                      false);
  });
}

// The match's sign that the lanes are open would stand under the words at the start of every fight, long
// before the lesson that points at the lanes itself.
TEST(MatchTutorial, TheLanesSignLeavesTheWordsAlone) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  player.WaitUntil(
      "the first fight",
      [&] { return visit.Do([] { return MatchContext::Current().phase; }) == MatchPhase::Combat; }, 60);
  for (int look = 0; look < 50; ++look, player.Wait(0.2)) {
    EXPECT_FALSE(visit.Do([] {
      const Handle<GameObject> sign = FindObject("Lane Switch Sign");
      return sign && sign->FindChild("Text")->GetComponent<WorldText>()->color.a > 0;
    })) << "the sign shows "
        << look * 0.2 << " s into the fight";
  }
}

// The gold that a lesson gives comes up as the lesson's, as the words that give it come: gold that simply
// rose as the player paid for what the lesson before asked would look like a refund.
TEST(MatchTutorial, GoldThatALessonGivesShowsAsTheLessonsGold) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHero(visit);
  player.WaitUntil("the lesson's gold shows", [&] {
    return player.Sees("Bonus Popups/Gold Bonus/Title") &&
           player.TextOf("Bonus Popups/Gold Bonus/Title") == "Gold for the lesson";
  });
  EXPECT_EQ(player.TextOf("Bonus Popups/Gold Bonus/Amount"), "+ 150 gold");
}

// A guardian on its cell waits for Place in the tutorial as anywhere: the band under the top bar says so.
TEST(MatchTutorial, AGuardianOnItsCellAsksForPlaceInTheTutorialToo) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHero(visit);
  player.Click("Guardian Picker/Tray/Slot 1/Picture");
  TapDotsUntil(visit, [&] { return player.CanClick("Confirm Placement"); });
  EXPECT_TRUE(player.Sees("Guardian Picker/Place Prompt")) << player.DescribeScreen();
  player.Click("Confirm Placement");
  player.Frames(2);
  EXPECT_FALSE(player.Sees("Guardian Picker/Place Prompt"));
}

// Plays the tutorial on to the clash lesson's words, with the hero over in the opponent's lane.
void ComeToTheClashLesson(LobbyVisit& visit) {
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, "Teleport");
  JumpAcross(visit);
  visit.player.WaitUntil("the clash lesson's words", [&] { return Shows(visit.player, "Lane Lock"); }, 5);
}

// Over there the clash of heroes is taught while the opponent's hero stands beside the player's: once it
// falls those words go, and the hero is told what it is there for, until the last lesson comes with the build
// phase.
TEST(MatchTutorial, TheClashLessonsWordsGoWithTheOpponentsHero) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  ComeToTheClashLesson(visit);
  FellHeroOf(visit, true);
  player.Wait(1.5);
  ASSERT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Combat);
  EXPECT_FALSE(Shows(player, "Lane Lock")) << "the words ask to fight a hero that has fallen";
  EXPECT_THAT(ShownWords(player), testing::HasSubstr("Your hero is in their lane"));
  ClearTheVoid(visit);
  player.WaitFor("MatchTutorial/Finale/Panel", 60);
  EXPECT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Build);
  EXPECT_FALSE(Shows(player, "Hero Across")) << "two sets of words at once";
}

// Over there the opponent's hero is weakened, and the player's would fell it before a newcomer has read that
// they are to fight it: the fight stands still while the clash lesson's words are read, and goes on with the
// tap on the opponent's hero that they ask for.
TEST(MatchTutorial, TheOpponentsHeroStandsWhileTheClashLessonsWordsAreRead) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  ComeToTheClashLesson(visit);
  player.Wait(1);
  const auto before = TheFightOnTheServer(visit);
  player.Wait(4);
  EXPECT_EQ(TheFightOnTheServer(visit).first, before.first) << "the health of what stands in the lanes";
  ASSERT_TRUE(Shows(player, "Lane Lock")) << "the words went before they could be done";
  const Vec2 enemyHero = visit.Do([&] {
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>())
      if (unit->IsHero() && unit->IsAlive() && unit->CreatorLaneID() != 0)
        return player.PointOf(WhereAHandTaps(*unit));
    throw DriverError("no opponent's hero on screen");
  });
  player.ClickAt(enemyHero);
  WaitForTheHeroesToClash(visit, 20);
}

GameObject* FindBelow(GameObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (int i = 0; i < root.ChildCount(); ++i)
    if (GameObject* found = FindBelow(root.Child(i), name)) return found;
  return nullptr;
}

UnitInfo& TheOpponentsHero() {
  for (const Handle<HeroicUnitController>& hero : FindComponents<HeroicUnitController>())
    if (hero->Unit().CreatorLaneID() != 0) return hero->Unit();
  throw DriverError("no opponent's hero");
}

// On the player's screen, from its feet to its head: a figure standing shows its head above its feet.
Vec2 TheOpponentsHeroOnScreen(LobbyVisit& visit) {
  return visit.Do([] {
    const Handle<Camera> camera = Camera::Main();
    GameObject& body = TheOpponentsHero().Host();
    const GameObject* head = FindBelow(body, "Head");
    if (!camera || !head) throw DriverError("no view of the opponent's hero's head");
    return Vec2(camera->WorldToScreenPoint(head->Position()) - camera->WorldToScreenPoint(body.Position()));
  });
}

// The opponent's hero falls where it stands, on the match server, to the void of its lane.
void FellTheOpponentsHeroByTheVoid(LobbyVisit& visit) {
  In(*visit.town.lobby.cluster.Instances().front(), [] {
    UnitInfo& hero = TheOpponentsHero();
    for (const Handle<UnitInfo>& unit :
         LaneUtility::Get(hero.GetLaneID())->GetUnitsOfFaction(UnitFaction::Attacker, true)) {
      if (unit->IsHero()) continue;
      hero.TakeDamage(*unit->Skills().GetSkillsList().at(0), 1e6f, ElementType::Physical, false, false, 100,
                      false);
      return;
    }
    throw DriverError("no void in the opponent's hero's lane");
  });
}

// The lanes are seen from their ends: a rival's lane looked at from home from one end, and from the other
// once the hero has jumped there. The opponent's hero falls to the void of its lane as the player looks
// across, and lies across its lane on the player's screen from either end: lying along it, seen from its feet
// under the steep view, it looked like a figure standing, with no plate and no bar, while the kill notice
// said it had fallen.
TEST(MatchTutorial, TheOpponentsFallenHeroLiesAcrossItsLaneFromEitherEnd) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, "Teleport");
  const auto expectLying = [&](std::string_view where) {
    player.WaitUntil(
        "the opponent's hero has fallen on the player's screen",
        [&] { return visit.Do([] { return TheOpponentsHero().isDead; }); }, 5);
    player.Wait(2);
    const Vec2 toTheHead = TheOpponentsHeroOnScreen(visit);
    EXPECT_LT(std::abs(toTheHead.y), std::abs(toTheHead.x))
        << where << ": its head stands " << toTheHead.y << " px above its feet and " << toTheHead.x
        << " px aside";
  };
  LookAcrossUntilTheJumpShows(visit);
  // The fight goes on.
  player.ClickAt(kAnywhere);
  player.Wait(0.5);
  FellTheOpponentsHeroByTheVoid(visit);
  expectLying("looked at from home");
  JumpAcross(visit);
  expectLying("after the jump");
}

// The fights after the last lesson ask for the jump while the hero is at home. Once it is over there, the
// words say what it does there and who holds the lane meanwhile; in a boss wave they keep it at home, and the
// build phase after that fight still says what the gold is for.
TEST(MatchTutorial, TheLastLessonsFightsAskForTheJumpOnlyWhileTheHeroCanBeSpared) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  LetTheLessonsGoUntil(visit, "Press On 2");
  player.WaitUntil("the fight's words", [&] { return Shows(player, "Press On 2"); }, 120);
  ASSERT_FALSE(visit.Do([] { return PrototypeLogic::Instance()->IsBossWave(); }));
  EXPECT_THAT(ShownWords(player), testing::HasSubstr("Tap their lane on the map"));
  JumpAcross(visit);
  player.Wait(1);
  EXPECT_FALSE(Shows(player, "Press On 2")) << "the way across asked of a hero that is over there";
  EXPECT_THAT(ShownWords(player), testing::HasSubstr("Your guardians hold your own lane"));

  // On to the first boss wave, doing nothing but reading.
  const auto isBossFight = [&] {
    return visit.Do([] {
      const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
      return logic->CurrentMatchPhase() == MatchPhase::Combat && logic->IsBossWave() &&
             logic->CanAllowInput();
    });
  };
  player.WaitUntil("a boss wave", isBossFight, 600);
  player.Wait(1);
  EXPECT_THAT(ShownWords(player), testing::HasSubstr("keep your hero at home"));
  // The opponent's lane has its own boss: the words hold for whichever lane the view is on.
  for (const char* lane : {"Lane Map/Enemies/Slot 3", "Lane Map/Allies/Slot 0"}) {
    player.Click(lane);
    player.Wait(1.5);
    EXPECT_THAT(ShownWords(player), testing::HasSubstr("Bosses are coming down every lane, yours too"))
        << lane;
  }
  std::string jumpAskedFor;
  player.WaitUntil(
      "the boss fight's end",
      [&] {
        if (const std::string words = ShownWords(player); words.find("Tap their lane") != std::string::npos)
          jumpAskedFor = words;
        player.Wait(0.5);
        return visit.Do([] { return MatchContext::Current().phase; }) == MatchPhase::Build;
      },
      300);
  EXPECT_THAT(jumpAskedFor, testing::IsEmpty()) << "the jump asked for in a boss wave";
  player.Wait(2);
  EXPECT_THAT(ShownWords(player), testing::HasSubstr("Spend your gold")) << "a build phase without words";
}

// The hero falls over in the opponent's lane, or the player looks over there as the fight ends: the next
// build phase shows the player's own grid, with the hero on it.
TEST(MatchTutorial, AfterAFightAcrossTheBuildPhaseShowsTheOwnGridWithTheHero) {
  for (const bool falls : {true, false}) {
    SCOPED_TRACE(falls ? "the hero falls over there" : "the player looks over there as the fight ends");
    LobbyVisit visit("ada", {.playsMatches = true});
    PlayerDriver& player = visit.player;
    PlaceTheHeroAndTheFirstTwoGuardians(visit);
    LetTheLessonsGoUntil(visit, "Teleport");
    LookAcrossUntilTheJumpIsOffered(player);
    if (falls) {
      player.Click("Hero Panel/Teleport");
      player.WaitUntil(
          "the hero lands over there",
          [&] { return visit.Do([] { return PrototypeLogic::PlayerMatchData()->CurrentHeroLane != 0; }); },
          20);
      player.Wait(1);
      FellHeroOf(visit, false);
      player.Wait(1);
    }
    ClearTheVoid(visit);
    player.WaitUntil(
        "the build phase",
        [&] { return visit.Do([] { return MatchContext::Current().phase; }) == MatchPhase::Build; }, 120);
    player.Wait(6);
    EXPECT_FALSE(visit.Do([] { return PrototypeLogic::Instance()->IsPlayerLookingAtAnotherLane(); }))
        << "the view is on the opponent's lane";
    EXPECT_TRUE(visit.Do([] {
      const Handle<HeroicUnitController> hero = PrototypeLogic::Instance()->PlayerHero();
      return hero && hero->Host().IsActive() && hero->Unit().IsAlive() &&
             hero->Unit().GetLaneID() == PrototypeLogic::PlayerMatchData()->LaneID();
    })) << player.DescribeScreen();
    const std::optional<Vec2> heroOnScreen = visit.Do([&]() -> std::optional<Vec2> {
      try {
        return player.PointOf(PrototypeLogic::Instance()->PlayerHero()->Position());
      } catch (const DriverError&) {
        return std::nullopt;
      }
    });
    EXPECT_TRUE(heroOnScreen) << "the hero is out of view";
  }
}

// In a build phase the hero waits on the grid: the sword, which sends it at the nearest foe however far, and
// a tap on a foe leave it there, and so does the stick.
TEST(MatchTutorial, TheHeroTakesNoOrdersInABuildPhase) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  const auto phase = [&] { return visit.Do([] { return MatchContext::Current().phase; }); };
  player.WaitUntil("the first fight", [&] { return phase() == MatchPhase::Combat; }, 60);
  player.WaitUntil("the next build phase", [&] { return phase() == MatchPhase::Build; }, 120);
  player.Wait(4);
  const auto isOnItsPlace = [&] {
    return visit.Do([] {
      const Handle<HeroicUnitController> hero = PrototypeLogic::Instance()->PlayerHero();
      return hero && glm::length(Flat(hero->Position()) - Flat(hero->Unit().buildPhasePosition)) < 0.5f;
    });
  };
  ASSERT_TRUE(isOnItsPlace());
  // The opponent's hero is a foe that the sword finds from anywhere.
  visit.Do([] {
    const Handle<HeroicUnitController> hero = PrototypeLogic::Instance()->PlayerHero();
    for (const Handle<HeroicUnitController>& other : FindComponents<HeroicUnitController>())
      if (other.Get() != hero.Get()) hero->SendAtTargetForThePlayer(other->Unit());
  });
  player.Click("Hero Panel/Attack");
  const Vec2 stick = player.PointOf("Movement Stick");
  player.Press(kMousePointer, stick);
  for (int step = 1; step <= 60; ++step) {
    player.Move(kMousePointer, stick + Vec2(0, -std::min(step, 10) * 6));
    player.Frames();
  }
  player.Release(kMousePointer);
  player.Wait(4);
  ASSERT_EQ(phase(), MatchPhase::Build);
  EXPECT_TRUE(isOnItsPlace()) << "the hero left the grid in the build phase";
  EXPECT_TRUE(In(*visit.town.lobby.cluster.Instances().front(), [] {
    for (const Handle<HeroicUnitController>& hero : FindComponents<HeroicUnitController>()) {
      if (hero->Unit().CreatorLaneID() == 0)
        return glm::length(Flat(hero->Position()) - Flat(hero->Unit().buildPhasePosition)) < 0.5f;
    }
    return false;
  })) << "on the server";
}

// A blow reaches the hero as the fight ends, a moment before or after the build phase starts: the hero stands
// on the grid through the build phase.
TEST(MatchTutorial, AHeroHitHardAsTheFightEndsIsOnTheGridInTheBuildPhase) {
  for (const double after : {0.5, 1.0, 1.5}) {
    SCOPED_TRACE(fmt::format("the blow comes {} s after the last void creature falls", after));
    LobbyVisit visit("ada", {.playsMatches = true});
    PlayerDriver& player = visit.player;
    PlaceTheHeroAndTheFirstTwoGuardians(visit);
    player.WaitFor("MatchTutorial/Move Hero/Panel", 45);
    auto& server = *visit.town.lobby.cluster.Instances().front();
    ClearTheVoid(visit);
    player.Wait(after);
    FellHeroOf(visit, false);
    player.WaitUntil(
        "the build phase",
        [&] { return visit.Do([] { return MatchContext::Current().phase; }) == MatchPhase::Build; }, 60);
    player.Wait(6);
    EXPECT_TRUE(visit.Do([] {
      const Handle<HeroicUnitController> hero = PrototypeLogic::Instance()->PlayerHero();
      return hero && hero->Host().IsActive() && hero->Unit().IsAlive() &&
             hero->Unit().GetLaneID() == PrototypeLogic::PlayerMatchData()->LaneID();
    })) << player.DescribeScreen();
    EXPECT_TRUE(In(server, [] {
      for (const Handle<HeroicUnitController>& hero : FindComponents<HeroicUnitController>())
        if (hero->Unit().CreatorLaneID() == 0) return hero->Unit().IsEnabled() && hero->Unit().IsAlive();
      return false;
    })) << "on the server";
  }
}

// The last held step of the first build phase is done: the words after it, and the gold left, get their time.
TEST(MatchTutorial, TheHeldFirstBuildPhaseLeavesTimeForTheWordsAfterItsLastStep) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  PlaceTheHeroAndTheFirstTwoGuardians(visit);
  player.WaitFor("MatchTutorial/Start Fight/Panel");
  const double shown = visit.Do([] { return Time::Now(); });
  player.WaitUntil(
      "the first fight",
      [&] { return visit.Do([] { return MatchContext::Current().phase; }) != MatchPhase::Build; }, 60);
  EXPECT_GE(visit.Do([] { return Time::Now(); }) - shown, 10) << "seconds to read and spend the gold left";
}

// Holds the stick up the screen, down the lane, until the hero stands just behind the guardian furthest up
// it, as a hand that watches the hero does.
void WalkUpBehindTheFrontGuardians(LobbyVisit& visit) {
  PlayerDriver& player = visit.player;
  const auto heroAt = [&] {
    return visit.Do([] {
      const Handle<HeroicUnitController> hero = PrototypeLogic::Instance()->PlayerHero();
      return hero ? Flat(hero->Position()) : Vec3{};
    });
  };
  const Vec3 start = heroAt();
  const Vec2 stick = player.PointOf("Movement Stick");
  player.Press(kMousePointer, stick);
  for (int frame = 1; frame <= 600; ++frame) {
    player.Move(kMousePointer, stick + Vec2(0, -std::min(frame, 10) * 6));
    player.Frames();
    const Vec3 walked = heroAt() - start;
    if (glm::length(walked) < 0.5f) continue;
    const Vec3 up = glm::normalize(walked);
    float front = 0;
    for (const Handle<UnitInfo>& guardian : visit.Do([] { return OwnGuardians(); }))
      front = std::max(front, glm::dot(visit.Do([&] { return Flat(guardian->Position()); }) - start, up));
    if (glm::dot(walked, up) >= front - 1) break;
  }
  player.Release(kMousePointer);
}

// Holds the stick up the screen, down the lane, while the skill lesson's words ask it and no skill glows,
// as a hand that watches the skill buttons does: a hero that a guardian stops is steered round it. Lets go
// once a skill glows, or after ten seconds.
void WalkUpUntilASkillGlows(LobbyVisit& visit) {
  PlayerDriver& player = visit.player;
  const auto glows = [&] {
    return player.Sees("Hero Panel/Skill 1/Highlight") || player.Sees("Hero Panel/Skill 2/Highlight");
  };
  const auto heroAt = [&] {
    return visit.Do([] {
      const Handle<HeroicUnitController> hero = PrototypeLogic::Instance()->PlayerHero();
      return hero ? Flat(hero->Position()) : Vec3{};
    });
  };
  const Vec2 stick = player.PointOf("Movement Stick");
  const double until = visit.Do([] { return Time::Now(); }) + 10;
  // Screen points count up from the bottom.
  Vec2 way(0, 60);
  Vec3 at = heroAt();
  player.Press(kMousePointer, stick);
  for (int frame = 1; Shows(player, "Cast") && !glows() && visit.Do([] { return Time::Now(); }) < until;
       ++frame) {
    player.Move(kMousePointer, stick + way * (static_cast<float>(std::min(frame % 30 + 1, 10)) / 10));
    player.Frames();
    if (frame % 30 != 0) continue;
    // Stopped: sideways past what stands in the way, then up again.
    const bool isStopped = glm::length(heroAt() - at) < 0.3f;
    way = isStopped && way.x == 0 ? Vec2(-60, 0) : Vec2(0, 60);
    at = heroAt();
  }
  player.Release(kMousePointer);
}

// Plays the tutorial as a newcomer does: reads the words on screen and does what they say, no more. Told to
// move the hero, they hold the stick towards the enemy for as long as the words ask it; told to break the
// opponent's bastion, they send the hero across as they were shown; told to spend their gold, they build and
// upgrade guardians.
// What a newcomer's tutorial came to.
struct NewcomersTutorial {
  double minutes = 0;
  int waves = 0;
  // The lessons that gave way before the newcomer had done them.
  std::vector<std::string> givenWay;
};

// `asksNoFall`: the hero never falls while words are on, which a reader slower than the fights may not meet
// in the later, stronger waves that they reach.
NewcomersTutorial PlayAsANewcomer(const std::string& language, int width, int height,
                                  double readingSeconds = 4, bool asksNoFall = true) {
  LobbyVisit visit("ada", {.playsMatches = true});
  PlayerDriver& player = visit.player;
  const auto phaseNow = [&] { return visit.Do([] { return MatchContext::Current().phase; }); };
  visit.Do([&] {
    Localization::SetLanguage(language);
    Screen::SetResolution(width, height);
  });
  EnterTutorialPastItsWelcome(visit);
  const double started = visit.Do([] { return Time::Now(); });
  player.WaitFor("MatchTutorial/Place Hero");
  TapDotsUntil(visit, [] { return !FindComponents<HeroicUnitController>().empty(); });
  player.WaitFor("MatchTutorial/Build Guardian");
  // A newcomer may take longer over a step than a build phase lasts: it waits for them.
  player.Wait(45);
  EXPECT_EQ(phaseNow(), MatchPhase::Build) << "the fight came while the words asked for the Bulwark";
  player.Click("Guardian Picker/Tray/Slot 1/Picture");
  TapDotsUntil(visit, [&] { return player.CanClick("Confirm Placement"); });
  player.Click("Confirm Placement");

  std::string story;
  bool hasDawdledOverThePlasma = false;
  bool hasTriedToLookAcross = false;
  int firstWaveToLookAcross = 0;
  int lastWave = 0;
  int slot = 1;
  std::string readWords;
  std::string lastError;  // What the last thing that could not be done said.
  bool holdsStick = false;
  double stickPressed = 0;
  double stickHeld = 0;
  // Each fall of the hero, with the words that were on and the wave.
  const auto fallsInLessons = std::make_shared<std::vector<std::string>>();
  const auto lessonOn = std::make_shared<std::string>();
  const HeroicUnitController* heroWatched = nullptr;
  bool hasWalkedUpToTheGuardians = false;
  std::optional<double> buildStart;
  double enemyHeroTapped = -100;
  int heroLookedForIn = 0;
  std::vector<int> wavesWithoutTheHero;
  std::vector<std::string> doneLessons;
  std::set<std::string> lessonsBack;
  // What the words on screen ask for, whatever the language.
  const auto asks = [](const std::string& words, std::string_view term) {
    return words == Localization::Get(fmt::format("Onboarding/{}", term));
  };
  player.WaitUntil(
      "the match is over",
      [&] {
        const MatchPhase phase = visit.Do([] { return MatchContext::Current().phase; });
        // A fallen hero's lesson leaves the screen at once: the one on before counts.
        visit.Do([&] {
          const Handle<HeroicUnitController> hero = PrototypeLogic::Instance()->PlayerHero();
          if (!hero || hero.Get() == heroWatched) return;
          heroWatched = hero.Get();
          auto last = std::make_shared<std::string>();
          hero->Unit().AttackedByOtherUnit.Add(*hero, [last](UnitInfo&, UnitInfo& by) {
            *last = by.assetID + "@" + std::to_string(by.GetLaneID());
          });
          hero->Unit().UnitDefeated.Add(*hero, [fallsInLessons, lessonOn, last](UnitInfo&) {
            fallsInLessons->push_back(fmt::format("{} in wave {}", lessonOn->empty() ? "-" : *lessonOn,
                                                  MatchContext::Current().wave));
          });
        });
        for (const std::string& lesson : TutorialSteps())
          if (Shows(player, lesson)) *lessonOn = lesson;
        // A lesson that is done never comes back, neither its words nor its pointers.
        visit.Do([&] {
          for (const Handle<OnboardingStep>& step : FindComponents<OnboardingStep>(Inactive::Include)) {
            if (!step->HasWaitEventTriggered() || step->Host().IsActive()) continue;
            for (const std::string& id : step->BlockerIds()) {
              const Handle<GameObject> blocker = ElementCollection::GetElement(id);
              if (blocker && blocker->IsActive() && !IsShownByAStepOn(id))
                lessonsBack.insert(fmt::format("{} ({})", step->Host().Name(), id));
            }
          }
        });
        for (const std::string& lesson : TutorialSteps()) {
          if (!Shows(player, lesson)) continue;
          if (std::ranges::find(doneLessons, lesson) != doneLessons.end()) lessonsBack.insert(lesson);
        }
        visit.Do([&] {
          for (const Handle<OnboardingStep>& step : FindComponents<OnboardingStep>(Inactive::Include)) {
            if (step->HasWaitEventTriggered() && !step->Host().IsActive() &&
                std::ranges::find(doneLessons, step->Host().Name()) == doneLessons.end())
              doneLessons.push_back(step->Host().Name());
          }
        });

        EXPECT_FALSE(Shows(player, "Upgrade Plasma") && phase != MatchPhase::Build)
            << "the plasma's words stayed into the fight";
        const int wave = visit.Do([] { return MatchContext::Current().wave; });
        // The hero is back on the grid early in each build phase.
        const double now = visit.Do([] { return Time::Now(); });
        if (phase != MatchPhase::Build) buildStart.reset();
        if (phase == MatchPhase::Build && !buildStart) buildStart = now;
        if (buildStart && now - *buildStart > 6 && wave != heroLookedForIn) {
          heroLookedForIn = wave;
          const bool isHome = visit.Do([] {
            const Handle<HeroicUnitController> hero = PrototypeLogic::Instance()->PlayerHero();
            const Player* own = PrototypeLogic::PlayerMatchData();
            return hero && own && hero->Host().IsActive() && hero->Unit().IsAlive() &&
                   hero->Unit().GetLaneID() == own->LaneID();
          });
          if (!isHome) wavesWithoutTheHero.push_back(wave);
        }
        if (wave != lastWave) {
          lastWave = wave;
          In(*visit.town.lobby.cluster.Instances().front(), [&] {
            const TugOfWar& tug = *FindComponent<TugOfWar>();
            story += fmt::format(" w{} {}:{}", wave, tug.teamAResistance, tug.teamBResistance);
          });
        }
        try {
          const std::string words = ShownWords(player);
          // The stick is let go as soon as the words change.
          if (holdsStick && !Shows(player, "Move Hero")) {
            player.Release(kMousePointer);
            holdsStick = false;
            stickHeld += visit.Do([] { return Time::Now(); }) - stickPressed;
          }
          // The first time they are asked to look across, they only watch their own fight; the next, a tap on
          // the lane that the words point at, as soon as they show, does what they say.
          if (Shows(player, "Look Across") && !firstWaveToLookAcross) firstWaveToLookAcross = wave;
          if (Shows(player, "Look Across") && wave == firstWaveToLookAcross) {
            player.Wait(0.1);
            return false;
          }
          if (Shows(player, "Look Across") && !hasTriedToLookAcross) {
            hasTriedToLookAcross = true;
            EXPECT_TRUE(visit.Do([] { return FindComponent<CameraFSM>()->TakesLaneSwitches(); }))
                << "the words asked for a tap that the view does not take yet";
            player.Click("Lane Map/Enemies/Slot 3");
            player.Wait(1);
            EXPECT_TRUE(visit.Do([] { return PrototypeLogic::Instance()->IsPlayerLookingAtAnotherLane(); }))
                << "the tap on the opponent's lane did nothing";
          }
          // New words are read before anything is done about them.
          if (words != readWords) {
            readWords = words;
            story += fmt::format(" <{}>", words.substr(0, 24));
            player.Wait(readingSeconds);
            return false;
          }
          if (Shows(player, "Build Another")) BuildGuardian(visit, 2);
          if (Shows(player, "Move Hero")) {
            // Up the screen is down the lane, towards the void, and the stick is held while the words stay.
            const Vec2 stick = player.PointOf("Movement Stick");
            if (!holdsStick) {
              player.Press(kMousePointer, stick);
              for (int step = 1; step <= 10; ++step) {
                player.Move(kMousePointer, stick + Vec2(0, -step * 6));
                player.Frames();
              }
              holdsStick = true;
              stickPressed = visit.Do([] { return Time::Now(); });
            }
          }
          if (Shows(player, "Attack") && player.CanClick("Hero Panel/Attack"))
            player.Click("Hero Panel/Attack");
          // The hero is walked up the lane until a skill glows, and a glowing skill is tapped.
          if (Shows(player, "Cast") && !hasWalkedUpToTheGuardians) {
            hasWalkedUpToTheGuardians = true;
            WalkUpUntilASkillGlows(visit);
          }
          if (!Shows(player, "Cast")) hasWalkedUpToTheGuardians = false;
          if (Shows(player, "Cast")) {
            TapTheSkills(player);
            player.Wait(0.5);
          }
          if (Shows(player, "Play Card") && player.CanClick("Card Hand/Card 1")) {
            if (AttackerInView(visit)) {
              player.Click("Card Hand/Card 1");
              // The view rises to show where the card may land: the creature is looked for there, as a
              // person's eye does, not where it stood before the card came up.
              player.Wait(0.6);
              const std::optional<Vec2> enemy = AttackerInView(visit);
              if (enemy) player.ClickAt(*enemy);
              // A card is played once; a second would be held up, aimed, over the next step.
              player.Wait(3);
            }
          }
          if (Shows(player, "Select Guardian")) {
            for (const Handle<UnitInfo>& guardian : visit.Do([] { return OwnGuardians(); })) {
              if (guardian->assetID != "guardian_bulwark_1") continue;
              player.ClickAt(visit.Do([&] { return player.PointOf(WhereAHandTaps(*guardian)); }));
              player.Wait(0.5);
              break;
            }
          }
          if (Shows(player, "Upgrade Guardian")) UpgradeAGuardian(visit);
          if (Shows(player, "Upgrade Plasma") && !hasDawdledOverThePlasma) {
            hasDawdledOverThePlasma = true;
            player.Wait(45);
            EXPECT_EQ(visit.Do([] { return MatchContext::Current().phase; }), MatchPhase::Build)
                << "the fight came while the words asked for the plasma";
          }
          if (Shows(player, "Upgrade Plasma") && player.CanClick("Plasma Bar/Charges/Upgrade Plasma"))
            player.Click("Plasma Bar/Charges/Upgrade Plasma");
          const bool crossesOver =
              Shows(player, "Look Across") || Shows(player, "Look Again") || Shows(player, "Teleport") ||
              (phase == MatchPhase::Combat && (asks(words, "press_fight") || asks(words, "win")));
          if (crossesOver) {
            const bool isLookingAway =
                visit.Do([] { return PrototypeLogic::Instance()->IsPlayerLookingAtAnotherLane(); });
            if (!isLookingAway && player.CanClick("Lane Map/Enemies/Slot 3"))
              player.Click("Lane Map/Enemies/Slot 3");
            if (isLookingAway && player.CanClick("Hero Panel/Teleport")) player.Click("Hero Panel/Teleport");
          }
          // Kept at home as a boss comes, the hero is sent at the void beside the guardians.
          if (phase == MatchPhase::Combat && asks(words, "boss_at_home") &&
              player.CanClick("Hero Panel/Attack"))
            player.Click("Hero Panel/Attack");
          if (phase == MatchPhase::Combat && asks(words, "lane_lock")) {
            const std::optional<Vec2> enemyHero = visit.Do([&]() -> std::optional<Vec2> {
              for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
                if (!unit->IsHero() || !unit->IsAlive() || unit->CreatorLaneID() == 0) continue;
                try {
                  return player.PointOf(WhereAHandTaps(*unit));
                } catch (const DriverError&) {
                }
              }
              return std::nullopt;
            });
            // Once, and again only if the hero has not gone for it a while later.
            if (enemyHero && now - enemyHeroTapped > 3) {
              player.ClickAt(*enemyHero);
              enemyHeroTapped = now;
            }
          }
          if (Shows(player, "Finale")) {
            player.Wait(1);
            player.ClickAt(kAnywhere);
          }
          if (phase == MatchPhase::Build && (asks(words, "press_build") || asks(words, "win"))) {
            if (BuildGuardian(visit, slot)) {
              slot = slot % 3 + 1;
            } else if (!BuildGuardian(visit, slot % 3 + 1)) {
              UpgradeAGuardian(visit);
            }
          }
        } catch (const DriverError& error) {
          // The phase ended halfway through.
          lastError = error.what();
        }
        player.Wait(0.1);
        return player.Sees("End Banner/Victory") || player.Sees("End Banner/Defeat");
      },
      1800);
  EXPECT_TRUE(player.Sees("End Banner/Victory")) << "resistance by wave, and the words read:" << story << "\n"
                                                 << lastError;
  EXPECT_LT(stickHeld, 8) << "the words asked to move the hero for that long";
  if (asksNoFall)
    EXPECT_THAT(*fallsInLessons, testing::IsEmpty()) << "the words led the hero into a fall:" << story;
  EXPECT_THAT(wavesWithoutTheHero, testing::IsEmpty()) << "build phases without the hero on the grid";
  EXPECT_THAT(lessonsBack, testing::IsEmpty()) << "lessons that came back once done";
  NewcomersTutorial played{.minutes = (visit.Do([] { return Time::Now(); }) - started) / 60,
                           .waves = lastWave};
  visit.Do([&] {
    for (const Handle<OnboardingStep>& step : FindComponents<OnboardingStep>(Inactive::Include))
      if (step->HasGivenWay()) played.givenWay.push_back(step->Host().Name());
    Localization::SetLanguage("English");
  });
  std::cout << fmt::format(
      "A newcomer reading for {} s at {}x{} in {}: {:.1f} minutes, {} waves, won {}, "
      "lessons given way: {}\n",
      readingSeconds, width, height, language, played.minutes, played.waves,
      player.Sees("End Banner/Victory"), fmt::join(played.givenWay, ", "));
  return played;
}

// Under the address sanitizer each tutorial takes minutes to play: the first shape serves there to find
// memory faults on the way, and the plain build plays all three.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORRAK_ONE_TUTORIAL_SHAPE 1
#endif
#endif

TEST(MatchTutorial, ANewcomerWhoDoesWhatTheWordsSayWinsIt) {
  std::vector<std::tuple<const char*, int, int>> shapes = {
      {"English", 1024, 768}, {"Spanish", 2560, 1080}, {"English", 1280, 720}};
#ifdef VORRAK_ONE_TUTORIAL_SHAPE
  shapes.resize(1);
#endif
  for (const auto& [language, width, height] : shapes) {
    SCOPED_TRACE(fmt::format("{} at {}x{}", language, width, height));
    const NewcomersTutorial played = PlayAsANewcomer(language, width, height);
    EXPECT_LE(played.minutes, 12);
    EXPECT_THAT(played.givenWay, testing::IsEmpty()) << "lessons that gave way before they were done";
  }
}

// One who takes about 12 s over each prompt still meets every lesson: a fight lesson holds the fight while
// its words are read, and the void is still there to act on.
TEST(MatchTutorial, ASlowReaderIsTaughtEveryLessonAndWins) {
  const NewcomersTutorial played = PlayAsANewcomer("English", 1280, 720, 12, false);
  EXPECT_THAT(played.givenWay, testing::IsEmpty()) << "lessons that gave way before they were done";
}

}  // namespace
}  // namespace vorrak
