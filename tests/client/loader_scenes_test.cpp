#include "client/stand_in_services.h"
#include "engine/draw/screen.h"
#include "engine/system_info.h"
#include "engine/ui/image.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/match/match_results_panel_manager.h"
#include "services/service.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

TEST(LobbyLoader, RefreshesThePlayerOnlyAfterAMatchAndGoesOnToTheLobbyWhateverTheAnswer) {
  struct Case {
    std::string_view arrival;
    bool hasResults;
    bool refreshFails;
    int fetches;
  };
  for (const Case& c :
       {Case{"after a change of settings", false, false, 0}, Case{"after a match", true, false, 1},
        Case{"after a match, offline", true, true, 1}}) {
    SCOPED_TRACE(c.arrival);
    TestWorld world;
    Assets::Provide("scenes/UI_Lobby", "children: [{name: Lobby Stand-in}]");
    GameObject& services = world.Build("{StandInDataFetcher: {}, CloudDataStore: {}, LoadingScreen: {}}");
    // The services have to outlive the scene changes that follow.
    services.MakePersistent();
    StandInDataFetcher& fetcher = *services.GetComponent<StandInDataFetcher>();
    Service::SwapService<ICloudDataFetcher>(fetcher);
    Service::SwapService(services.GetComponent<CloudDataStore>());
    Service::SwapService(services.GetComponent<LoadingScreen>());
    if (c.refreshFails) fetcher.failing.insert("player");
    // A default entry is enough: its presence, not its contents, makes the loader refresh the
    // player.
    if (c.hasResults) MatchResultsPanelManager::MatchResultValues().emplace_back();

    Scenes::LoadNow("UI_LobbyLoader");
    EXPECT_TRUE(world.StepUntil([] { return HasSceneRoot("Lobby Stand-in"); }));
    // Read once the lobby is up. A refresh that fails still counts as one fetch, and must not keep
    // the player from the lobby.
    EXPECT_EQ(fetcher.combinedFetches, c.fetches);
  }
}

// The wait before the lobby shows the same causeway as the loading screen, in the shape of the screen.
TEST(LobbyLoader, ShowsTheBackgroundDrawnForTheShapeOfTheScreen) {
  // The height stays at 640, so only the width tells these cases apart: 1024 and 2048 share a
  // picture, and so do 1136 and 1920.
  for (auto [width, picture] : {std::pair{960, "loading/iphone4screen_1"},
                                {1024, "loading/ipadscreen_1"},
                                {2048, "loading/ipadscreen_1"},
                                {1136, "loading/iphone5screen_1"},
                                {1920, "loading/iphone5screen_1"}}) {
    SCOPED_TRACE(testing::Message() << width << " pixels wide");
    TestWorld world;
    Screen::SetResolution(width, 640);
    GameObject& services = world.Build("{LoadingScreen: {}}");
    services.MakePersistent();
    Service::SwapService(services.GetComponent<LoadingScreen>());

    Scenes::LoadNow("UI_LobbyLoader");
    const Handle<GameObject> background = FindObject("Canvas/Background");
    ASSERT_TRUE(background);
    EXPECT_TRUE(background->IsActive());
    EXPECT_EQ(background->GetComponent<Image>()->sprite.name, picture);
    // The sprite's name alone would match even if no such picture existed, so the file is looked
    // up too.
    EXPECT_TRUE(Assets::Exists(std::string("pictures/") + picture, ".svg"));
  }
}

TEST(MatchLoader, LeadsToTheMatchScene) {
  TestWorld world;
  Assets::Provide("scenes/Match_Client", "children: [{name: Match Stand-in}]");
  GameObject& services = world.Build("{LoadingScreen: {}}");
  services.MakePersistent();
  Service::SwapService(services.GetComponent<LoadingScreen>());
  Scenes::LoadNow("Match_ClientLoader");
  EXPECT_TRUE(world.StepUntil([] { return HasSceneRoot("Match Stand-in"); }));
}

TEST(AppSettings, RunsAtThePhonesFrameRateAndAtSixtyOnADesktop) {
  struct Case {
    Platform platform;
    int targetFPS;
    int frameRate;
  };
  // A phone takes its configured target, and 0 falls back to 30. A desktop runs at 60 with either
  // value.
  for (const Case& c : {Case{Platform::Android, 45, 45}, Case{Platform::IPhone, 0, 30},
                        Case{Platform::Desktop, 45, 60}, Case{Platform::Desktop, 0, 60}}) {
    TestWorld world({.platform = c.platform});
    world.Build(fmt::format("{{VorrakTD: {{targetFPS: {}}}}}", c.targetFPS));
    EXPECT_EQ(world.targetFrameRate, c.frameRate) << c.targetFPS << " on " << static_cast<int>(c.platform);
  }
}

TEST(AppSettings, SetsAnAndroidPhonesQualityByItsMemory) {
  // The values sit on both sides of each threshold: level 1 starts at 1023 MB and level 6 at 2048
  // MB.
  for (auto [megabytes, level] : {std::pair{1022, 0}, {1023, 1}, {2047, 1}, {2048, 6}}) {
    TestWorld world({.platform = Platform::Android});
    // None of the expected levels is 3, so a level that was never set would show.
    world.qualityLevel = 3;
    SystemInfo::Current().memoryMegabytes = megabytes;
    world.Build("VorrakTD: {}");
    EXPECT_EQ(world.qualityLevel, level) << megabytes << " MB";
    EXPECT_TRUE(world.HasLogged(fmt::format("Setting Quality Level {}", level)));
  }
  TestWorld desktop({.platform = Platform::Desktop});
  desktop.qualityLevel = 3;
  // On Android this little memory would give level 0, so a level still at 3 shows that the desktop
  // skips the rule.
  SystemInfo::Current().memoryMegabytes = 512;
  desktop.Build("VorrakTD: {}");
  EXPECT_EQ(desktop.qualityLevel, 3) << "only phones of that kind";
}

}  // namespace
}  // namespace vorrak
