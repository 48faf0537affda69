/*
 * Checks that the page history and the pages on screen agree as pages are opened, left and
 * reopened, and that a page controller only turns where its buttons allow. The fixture reduces
 * both to strings of page names, such as MAB, so one comparison covers content and order.
 */
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"
#include "ui/kit/navigation_history.h"
#include "ui/kit/page_controller_view.h"

namespace vorrak {
namespace {

class PageNavigation : public testing::Test {
 protected:
  ViewTransitionEvents& Page(std::string_view name) {
    return *lobby.FindChild(name)->GetComponent<ViewTransitionEvents>();
  }

  // Reads from the bottom of the history to the top, so the current page is the last letter.
  std::string Stack() const {
    std::string names;
    for (const auto& page : history.History()) names += page->Host().Name();
    return names;
  }

  // Waits a second first, so transitions have ended and pages on their way out are no longer
  // counted. The names come in the order of the scene, not of the history.
  std::string ActivePages() {
    player.Wait(1);
    std::string names;
    for (const auto& page : lobby.GetComponentsInChildren<ViewTransitionEvents>())
      names += page->Host().Name();
    return names;
  }

  // The order of these members matters: the player and the lobby are initialised from the world,
  // and the history from the lobby.
  TestWorld world;
  PlayerDriver player{world};
  GameObject& lobby = world.Build(R"(
Canvas: {}
NavigationHistory: {mainMenu: M, backBtn: Hint}
children:
  - name: M
    extends: ui/kit/bare_page
    active: true
    children:
      - {name: Open, extends: ui/kit/primary_button, Button: {onClick: [{target: any, call: NavigationHistory.Open, with: $A}]}}
  - {name: A, extends: ui/kit/page}
  - {name: B, extends: ui/kit/page}
  - {name: C, extends: ui/kit/page, ViewTransitionEvents: {leaveEnabledAfterOutro: true}}
  - {name: Hint}
)");
  NavigationHistory& history = *lobby.GetComponent<NavigationHistory>();
};

TEST_F(PageNavigation, BackLeadsThroughTheOpenedPagesToTheMainMenu) {
  player.Click("Open");
  EXPECT_EQ(ActivePages(), "A");
  EXPECT_TRUE(lobby.FindChild("Hint")->IsActive());
  history.Open(Page("B"));
  player.Click("B/Back");
  EXPECT_EQ(ActivePages(), "A");
  player.Click("Back");
  EXPECT_EQ(ActivePages(), "M");
  EXPECT_EQ(Stack(), "M");
  EXPECT_FALSE(lobby.FindChild("Hint")->IsActive());
}

TEST_F(PageNavigation, APageThatReturnsDuringItsOutroStays) {
  history.Open(Page("A"));
  // Goes back while the main menu is still leaving. The end of that outro must not switch off the
  // page that has just returned.
  player.Wait(0.1);
  history.GoBackInHistory();
  EXPECT_EQ(ActivePages(), "M");
  EXPECT_TRUE(player.CanClick("Open"));
}

TEST_F(PageNavigation, ReopeningAPageMovesItToTheTopAndTheMainMenuStaysAtTheBottom) {
  // Each step continues from the stack before it. Opening B on MBAC lifts it out of the middle and
  // gives MACB; opening the page on top changes nothing; opening M drops everything above it.
  for (const auto& [page, stack] : {std::pair{"A", "MA"},
                                    {"B", "MAB"},
                                    {"A", "MBA"},
                                    {"A", "MBA"},
                                    {"M", "M"},
                                    {"B", "MB"},
                                    {"A", "MBA"},
                                    {"C", "MBAC"},
                                    {"B", "MACB"}}) {
    history.Open(Page(page));
    EXPECT_EQ(Stack(), stack);
  }
  history.GoBackToMainMenu();
  EXPECT_EQ(Stack(), "M");
  // C keeps its object enabled after its outro, so it is listed although the history no longer
  // holds it.
  EXPECT_EQ(ActivePages(), "MC");
  EXPECT_TRUE(player.CanClick("Open")) << "a page that stays active is out of the way";
}

TEST(PageControllerView, ShowsThePageAndTurnsOnlyWhereAllowed) {
  TestWorld world;
  PlayerDriver player(world);
  auto& pages =
      *world.Build("{extends: ui/kit/page_controller, Canvas: {}}").GetComponent<PageControllerView>();
  // The new text comes from this handler, so seeing it proves that the click was reported.
  pages.NextPageClicked.Add(world, [&] { pages.SetPageInfo(2, 5); });
  pages.SetPrevBtnState(false);
  player.Click("Next");
  EXPECT_TRUE(player.Sees("Page 2 of 5"));
  EXPECT_FALSE(player.CanClick("Previous"));
}

}  // namespace
}  // namespace vorrak
