#include "client/stand_in_services.h"
#include "content/match_settings.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "content/stores/data_stores.h"
#include "services/loading/loading_screen.h"
#include "services/onboarding_progress.h"
#include "services/service.h"
#include "support/backend/test_backend.h"
#include "support/common/test_world.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

// The developer scene with the game's own documents and a stand-in for the match scene.
class LocalMatch : public testing::Test {
 protected:
  LocalMatch() {
    backend.Attach(world);
    Assets::Provide("services/start_up", R"(
name: Services
children:
  - extends: content/data_stores
  - name: Stand-ins
    StandInAccount: {}
    StandInProfile: {}
    LoadingScreen: {}
    MatchSettings: {}
)");
    Assets::Provide("scenes/Match_Client", "children: [{name: Match Stand-in}]");
  }

  void Load() {
    Scenes::LoadNow("Match_LocalClient");
    GameObject& services = *Scenes::Roots().front();
    // The services are kept across scene changes, because the tests read them after the match
    // scene has come in.
    services.MakePersistent();
    GameObject& standIns = *services.FindChild("Stand-ins");
    Service::SwapService<IAccount>(standIns.GetComponent<StandInAccount>());
    Service::SwapService(standIns.GetComponent<LoadingScreen>());
    Service::SwapService(standIns.GetComponent<MatchSettings>());
    Service::SwapService(services.FindChild("Data Stores")->GetComponent<DataStores>());
    ASSERT_TRUE(world.StepUntil([] { return HasSceneRoot("Match Stand-in"); }, 20));
  }

  TestWorld world;
  TestBackend backend;
};

// Account ids count from 0 and shown names from 1, so slot 0 is "p0" and "Player 1", and slot 1 is
// "p1" and "Bot 2".
TEST_F(LocalMatch, SeatsThisClientInItsLaneAndNamesEveryParticipantByTheServersSlots) {
  Load();
  const MatchSettings& settings = *Service::MatchSettings();
  EXPECT_TRUE(settings.IsLocalMatch);
  EXPECT_EQ(settings.MatchServerIP, "127.0.0.1");
  EXPECT_EQ(settings.MatchServerPort, 9999);
  EXPECT_EQ(settings.PlayerLaneID, 0);
  EXPECT_EQ(settings.LanesToCreate, 2);
  ASSERT_EQ(settings.PlayersInMatch.size(), 2u);
  EXPECT_EQ(settings.PlayersInMatch[0].AccountID, "p0");
  EXPECT_EQ(settings.PlayersInMatch[0].DisplayName, "Player 1");
  EXPECT_EQ(settings.PlayersInMatch[1].AccountID, "p1");
  EXPECT_EQ(settings.PlayersInMatch[1].DisplayName, "Bot 2");
  EXPECT_THAT(Service::Account()->ID(), testing::StartsWith("FastMatch"));
  EXPECT_THAT(Service::Account()->DisplayName(), testing::StartsWith("Guest"));
  EXPECT_EQ(Progress::GetLastCompletedGroup(), OnboardingGroup::LobbyTour);
  EXPECT_TRUE(world.HasLogged("Created the client's match operations"));
  EXPECT_FALSE(HasSceneRoot("Logic")) << "the match scene brings its own";
}

TEST_F(LocalMatch, TakesTheHeroGuardiansAndCardsOfTheScene) {
  Load();
  EXPECT_EQ(LoadoutSelector::GetHeroId(), "guardian_delta_watch");
  EXPECT_THAT(LoadoutSelector::GetGuardianIds(),
              testing::ElementsAre("guardian_bulwark_1", "guardian_duelist_1", "guardian_longshot_1"));
  EXPECT_THAT(LoadoutSelector::GetCardIds(), testing::Contains("card_meteor"));
  // Counted rather than merely looked for, so that a card listed twice fails.
  EXPECT_EQ(std::ranges::count(LoadoutSelector::GetCardIds(), "card_shockwave"), 1);
}

}  // namespace
}  // namespace vorrak
