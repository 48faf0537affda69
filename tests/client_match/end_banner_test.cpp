/*
 * Raises the match's end event on a controller bound to the banner's view, then reads what the
 * player sees and where Continue leads.
 */
#include "client_match/hud/toast.h"

#include "match_hud.h"
#include "services/loading/loading_screen.h"
#include "services/service.h"

namespace vorrak {
namespace {

class EndBanner : public MatchHud {
 protected:
  GameObject& banner = Panel("ui/match/end_banner");
  ToastController controller{Logic(), *banner.GetComponent<ToastView>()};
};

TEST_F(EndBanner, WaitsForTheEndAndThenTellsVictoryFromDefeat) {
  EXPECT_FALSE(player.Sees("Banner"));
  Logic().MatchEnded.Raise(false);
  player.WaitFor("Defeat");
  EXPECT_FALSE(player.Sees("Victory"));
}

TEST_F(EndBanner, LeavesForTheLobbyOnContinue) {
  // The loading screen starts inactive and is registered with the service before the click, so its
  // turning active shows that Continue went through it.
  GameObject& screen = world.Build("{name: Loading, active: false, LoadingScreen: {}}");
  Service::LoadingScreen() = *screen.GetComponent<LoadingScreen>();
  Logic().MatchEnded.Raise(true);
  player.WaitFor("Victory");
  player.Click("Continue");
  EXPECT_TRUE(screen.IsActive());
  EXPECT_TRUE(world.HasLogged("Loading scene: UI_LobbyLoader"));
}

}  // namespace
}  // namespace vorrak
