#include <functional>

#include "client/lobby_visit.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace vorrak {
namespace {

// Escape, or a phone's back key, does what the close or cancel button of the window in front does, and
// leaves the page behind it as it was.
TEST(LobbyWindows, EscapeClosesTheWindowInFrontAsItsCloseButtonDoes) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  struct Case {
    const char* window;
    const char* page;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"Region Picker", "Settings Page",
       [&] {
         player.Click("Settings Button");
         player.Click("Region Button");
       }},
      {"Language Picker", "Settings Page", [&] { player.Click("Language Button"); }},
      {"Purchase Window", "Booster Store Page",
       [&] {
         player.Click("Top Bar/Row/Home");
         player.Click("Store Button");
         player.Click("Gold/Actions/Buy");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    c.open();
    player.WaitFor(c.window);
    player.PressKey(Key::Escape);
    player.WaitUntilGone(c.window);
    EXPECT_TRUE(player.Sees(c.page)) << "the page behind stays";
  }
  EXPECT_TRUE(visit.IsIn("LobbyLogic")) << "no choice was made on the way out";
}

}  // namespace
}  // namespace vorrak
