// Every page of the lobby's menus, reached by clicking and left by its own way back.
#include <string>
#include <vector>

#include "client/lobby_visit.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "net/backend/server_operations.h"

namespace vorrak {
namespace {

struct Step {
  std::string click;
  std::string page;
};

// Pages open one above another and come back in turn, each by the back button of its header.
TEST(LobbyPages, EachPageOfTheMenusOpensAndItsBackButtonReturnsToWhereItCameFrom) {
  const std::vector<std::vector<Step>> roads = {
      {{"Heroes Button", "Heroes Page"}},
      {{"Guardians Button", "Guardians Page"}},
      {{"Decks Button", "Decks Page"}},
      {{"Store Button", "Booster Store Page"}, {"Credits Link", "Credit Store Page"}},
      {{"Friends Button", "Friends Page"}},
      {{"Leaderboard Button", "Leaderboard Page"}},
      {{"Career Button", "Career Page"}},
      {{"Portraits Button", "Portraits Page"}},
      {{"Play Button", "Game Mode Page"}, {"1v1 Mode", "Loadout Page"}},
      {{"Settings Button", "Settings Page"}},
      {{"Bottom Bar/Rewards", "Reward Center Page"}},
      {{"Top Bar/Row/Standard Currency", "Credit Store Page"}},
  };
  LobbyVisit visit("ada");
  PlayerDriver& player = visit.player;
  player.WaitFor("Play Button");
  for (const std::vector<Step>& road : roads) {
    SCOPED_TRACE(road.back().page);
    for (const Step& step : road) {
      player.Click(step.click);
      player.WaitFor(step.page + "/Header/Title", 5);
    }
    for (auto step = road.rbegin(); step != road.rend(); ++step) {
      player.Click(step->page + "/Header/Back");
      player.WaitUntilGone(step->page, 5);
      const auto below = std::next(step);
      player.WaitFor(below == road.rend() ? std::string("Play Button") : below->page + "/Header/Title", 5);
    }
  }
}

// However deep the player has gone, the top bar's home button leads straight back to the main menu.
// A guest plays on the device's own account, and may come from the tutorial before any of it was read.
TEST(TopBar, AGuestSeesTheirMoneyAndProfileLikeAnyPlayer) {
  LobbyVisit visit("bea", {.entersLobby = false, .isGuest = true});
  visit.backend.Ask(backend::AddCurrency{visit.login.playerId, "VP", 150});
  const std::string money = std::to_string(visit.backend.Balance(visit.login.playerId, "VP"));
  visit.EnterLobby();
  visit.player.WaitUntil("the money shows",
                         [&] { return visit.player.TextOf("Top Bar/Row/Standard Currency/Label") == money; });
  EXPECT_TRUE(visit.player.Sees("Top Bar/Row/Standard Currency"));
  EXPECT_TRUE(visit.player.Sees("Top Bar/Row/Premium Currency"));
  EXPECT_TRUE(visit.player.Sees("Top Bar/Row/Dashboard"));
  EXPECT_EQ(visit.player.TextOf("Top Bar/Row/Dashboard/Name"), visit.login.displayName);
}

TEST(LobbyPages, HomeLeavesEveryOpenPageForTheMainMenu) {
  LobbyVisit visit("ada");
  PlayerDriver& player = visit.player;
  player.Click("Store Button");
  player.Click("Credits Link");
  player.WaitFor("Credit Store Page/Header/Title", 5);
  player.Click("Home");
  player.WaitUntilGone("Credit Store Page", 5);
  player.WaitUntilGone("Booster Store Page", 5);
  player.WaitFor("Play Button", 5);
  // And from there the way back is empty: the store opens afresh, one page deep.
  player.Click("Store Button");
  player.WaitFor("Booster Store Page/Header/Title", 5);
  player.Click("Booster Store Page/Header/Back");
  player.WaitUntilGone("Booster Store Page", 5);
  player.WaitFor("Play Button", 5);
}

// Every button of the lobby does something once the pages that own it have been on screen: a scene wire
// or a handler in code. Rows made from a list's template are wired as they are made, so the templates are
// left out, as is what only a chosen item wires.
TEST(LobbyPages, NoButtonIsLeftWithoutAnythingToDo) {
  LobbyVisit visit("ada");
  visit.player.WaitFor("Play Button");
  std::vector<Handle<GameObject>> shown;
  visit.Do([&] {
    for (const Handle<Button>& button : FindComponents<Button>(Inactive::Include)) {
      for (Handle<GameObject> up = button->Host().Parent(); up; up = up->Parent()) {
        if (!up->IsActiveSelf() && std::ranges::find(shown, up) == shown.end()) shown.push_back(up);
      }
    }
    for (const Handle<GameObject>& object : shown) object->SetActive(true);
  });
  visit.player.Wait(0.5);
  visit.Do([&] {
    for (auto object = shown.rbegin(); object != shown.rend(); ++object) {
      if (*object) (*object)->SetActive(false);
    }
  });
  visit.player.Wait(0.5);
  // Templates of the collection lists, and the skin strip's third tile and buy button, which the hero
  // page wires for the skin on show.
  const std::vector<std::string> wiredLater = {
      "/Canvas/Heroes Page/Body/Hero List/Content/Hero Button",
      "/Canvas/Guardians Page/Body/Guardian List/Content/Guardian Button",
      "/Canvas/Portraits Page/Body/Portrait List/Content/Portrait Button",
      "/Canvas/Heroes Page/Body/Hero Sheet/Hero Skins/3",
      "/Canvas/Heroes Page/Body/Hero Actions/Skin State/Locked/Buy Skin Button"};
  const std::vector<std::string> idle = visit.Do([&] {
    std::vector<std::string> found;
    for (const Handle<Button>& button : FindComponents<Button>(Inactive::Include)) {
      const std::string path = button->Host().Path();
      if (button->onClick.IsWired() || button->onClick.HasSubscribers()) continue;
      if (std::ranges::find(wiredLater, path) == wiredLater.end()) found.push_back(path);
    }
    return found;
  });
  EXPECT_TRUE(idle.empty()) << fmt::format("{}", fmt::join(idle, "\n"));
}

}  // namespace
}  // namespace vorrak
