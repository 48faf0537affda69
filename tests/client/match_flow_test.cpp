#include "client/lobby_visit.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "lobby_server/users/users.h"

namespace vorrak {
namespace {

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
  player.WaitUntil("the match server is known", [&] { return !visit.settings->MatchServerIP.empty(); });
  player.WaitUntilGone("Match Loading 1v1/Cancel Button", 2);
  player.WaitUntil("the match scene loads", [&] { return visit.IsIn("Match Loader Stand-in"); }, 10);
  EXPECT_EQ(visit.settings->PlayersInMatch.size(), 2u);
}

TEST(MatchFlow, AnIncompleteLoadoutCannotStartAndSaysWhatIsMissing) {
  struct Case {
    std::string_view missing;
    std::function<void(LobbyVisit&)> take;
  };
  const Case cases[] = {
      {"hero", [](LobbyVisit&) { LoadoutSelector::RemoveHero(); }},
      {"guardian", [](LobbyVisit&) { LoadoutSelector::RemoveGuardian(1); }},
      {"card", [](LobbyVisit&) { LoadoutSelector::SelectedDeck()->RemoveCard(3); }},
      {"deck",
       [](LobbyVisit& visit) {
         visit.profile->decks.SetDecks(std::vector<std::shared_ptr<Deck>>{});
         LoadoutSelector::SetDeck(nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    LobbyVisit visit("ada", {.entersLobby = false});
    visit.Do([&] { c.take(visit); });
    visit.EnterLobby();
    visit.player.Click("Play");
    visit.player.Click("Practice Mode");
    visit.player.WaitFor("Loadout Page");
    visit.player.Wait(0.5);
    EXPECT_FALSE(visit.player.CanClick("Solo Side/Start Button"));
    EXPECT_EQ(visit.player.SeesText("No deck selected."), c.missing == "deck");
  }
}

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
  player.Click("Match Loading 1v1/Cancel Button");
  player.WaitUntil("the lobby lets the player go", [&] { return !visit.IsSearching(); });
  EXPECT_FALSE(player.SeesText("ada"));
  EXPECT_TRUE(player.Sees("Match Loading 1v1/Body/Seats/Own Team/You/Waiting"));
  // Longer than the lobby waits before it fills a room with bots.
  player.Wait(16);
  EXPECT_TRUE(visit.settings->MatchServerIP.empty()) << "no match was made after the search ended";
}

}  // namespace
}  // namespace vorrak
