/*
 * Loads the complete match interface scene and checks how its panels work together from the intro
 * to leaving the match. A test first prepares the settings or preferences it needs, then calls
 * BuildControllers, and raises the camera's end-of-intro event before it can click anything. The
 * match and settings controllers share one leave callback, which records each departure instead of
 * ending a match. Phases and disconnects come from the model, and clicks and keys go through the
 * player driver.
 */
#include "client_match/hud/match_ui.h"

#include "client_match/hud/guardian_picker.h"
#include "client_match/hud/hero_system_view.h"
#include "client_match/hud/hud_test.h"
#include "content/match_settings.h"
#include "engine/preferences.h"
#include "engine/ui/widgets.h"
#include "presentation/camera/camera_fsm.h"
#include "presentation/sound/game_audio_settings.h"
#include "services/service.h"
#include "ui/social_account/settings/settings_view.h"

namespace vorrak {
namespace {

// The whole interface scene, with the root and settings controllers on it.
class MatchInterfaceTest : public HudTest {
 protected:
  MatchInterfaceTest() {
    Scenes::LoadAdditive("match_client_ui");
    // The scene's objects get two frames to start before a test looks for them.
    world.StepFrames(2);
  }

  template <class T>
  T& Find() {
    // Inactive objects are included because a panel may be hidden when a test asks for it. The
    // result is dereferenced unchecked, so the scene must contain a T.
    return *FindComponent<T>(Inactive::Include);
  }

  float DisplayAlpha() { return FindObject("Match UI")->GetComponent<CanvasGroup>()->alpha; }

  // Called by each test and not by the constructor, so that stored volumes or match settings can
  // be in place before the controllers read them.
  void BuildControllers() {
    matchUI = std::make_unique<MatchUIController>(Find<MatchUIView>(), logic, Callback<bool>{world, leave},
                                                  cameraFsm);
    settings =
        std::make_unique<MatchSettingsController>(audio, Callback<bool>{world, leave}, Find<SettingsView>());
  }

  // One entry per departure, holding the flag passed to the callback: true after a lost
  // connection, false when the player chose to go.
  std::vector<bool> departures;
  std::function<void(bool)> leave = [this](bool forced) { departures.push_back(forced); };
  CameraFSM& cameraFsm =
      *world.Build("Animator: {enabled: false}\nCameraFSM: {animator: .}").GetComponent<CameraFSM>();
  GameAudioSettings& audio =
      *world.Build("GameAudioSettings: {sfxBusNames: [Effects]}").GetComponent<GameAudioSettings>();
  // The controllers are declared after the callback, camera and audio they use, so they are
  // destroyed before them.
  std::unique_ptr<MatchUIController> matchUI;
  std::unique_ptr<MatchSettingsController> settings;
};

TEST_F(MatchInterfaceTest, StaysOutOfTheWayUntilTheIntroEndsAndThenFadesIn) {
  BuildControllers();
  EXPECT_FLOAT_EQ(DisplayAlpha(), 0);
  // Before the intro ends the interface must be closed to clicks as well as transparent.
  EXPECT_FALSE(player.CanClick("Settings Button"));
  cameraFsm.IntroAnimationFinished.Raise();
  // The fade has to be complete within 0.3 seconds, since the alpha is then compared with 1.
  world.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(DisplayAlpha(), 1);
  EXPECT_TRUE(Find<MatchUIView>().Shown());
  player.Click("Settings Button");
  player.WaitFor("Settings Window/Panel/Music");
}

TEST_F(MatchInterfaceTest, AnnouncesPhasesToThePanelsButNotTheFirstBuildPhase) {
  BuildControllers();
  cameraFsm.IntroAnimationFinished.Raise();
  // The picker is allowed to show itself beforehand, so its absence in the first build phase can
  // only come from the phase not being announced.
  Find<GuardianPickerView>().AllowViewToActivate();
  Enter(MatchPhase::Build);
  world.StepSeconds(0.3);
  EXPECT_FALSE(player.Sees("Tray/Slot 1")) << "the first build phase is announced to no panel";
  // Going through combat makes the next build phase the second one, which the panels do hear
  // about.
  Enter(MatchPhase::Combat);
  Enter(MatchPhase::Build);
  player.WaitFor("Tray/Slot 1");
  Enter(MatchPhase::Combat);
  player.WaitUntilGone("Tray/Slot 1");
}

TEST_F(MatchInterfaceTest, ALostConnectionSaysSoAndContinueLeavesTheMatch) {
  BuildControllers();
  cameraFsm.IntroAnimationFinished.Raise();
  logic.PlayerDisconnected.Raise();
  player.WaitForText("Connection to the match has been lost. Click continue to exit.");
  player.Click("Continue");
  EXPECT_THAT(departures, testing::ElementsAre(true));
}

TEST_F(MatchInterfaceTest, QuittingFromTheSettingsLeavesWithoutALostConnectionMessage) {
  BuildControllers();
  cameraFsm.IntroAnimationFinished.Raise();
  player.Click("Settings Button");
  player.Click("Leave Match");
  EXPECT_THAT(departures, testing::ElementsAre(false));
  // The flag is set before the disconnect is raised, as the message would otherwise appear for a
  // player who left by choice.
  matchUI->SetIgnorePlayerDisconnectFlag();
  logic.PlayerDisconnected.Raise();
  // Time passes before the check so that a message that appears late is caught too.
  world.StepSeconds(0.5);
  EXPECT_FALSE(player.SeesText("Connection to the match has been lost"));
}

// Leaving a rated match counts for the player only if another human plays it to the end, and ends it for
// nothing when only bots are left, so it asks first and says which; a practice lets the player go at once.
// The game does not hear of other players leaving, so the words name the case where the others leave too.
TEST_F(MatchInterfaceTest, LeavingARatedMatchAsksFirstAndStayKeepsThePlayerIn) {
  MatchSettings& match =
      *(Service::MatchSettings() = world.Build("MatchSettings: {}").GetComponent<MatchSettings>());
  match.PlayerLaneID = 1;
  BuildControllers();
  cameraFsm.IntroAnimationFinished.Raise();
  // Both lists hold a bot beside the player, and only this one adds another human. The wording
  // must follow who the others are and not how many seats are filled.
  const std::vector<PlayerLoadoutData> withAnother{{.AccountID = "BOT17", .laneID = 0},
                                                   {.AccountID = "ada", .laneID = 1},
                                                   {.AccountID = "bob", .laneID = 2}};
  const std::vector<PlayerLoadoutData> withBots{{.AccountID = "BOT17", .laneID = 0},
                                                {.AccountID = "ada", .laneID = 1}};
  for (const MatchType rated : {MatchType::OneVsOne, MatchType::TwoVsTwo, MatchType::ThreeVsThree}) {
    for (const auto& [seats, words] :
         {std::pair{withAnother, "The result counts for you only if another player stays to the end."},
          {withBots, "No other player is in this match."}}) {
      SCOPED_TRACE(EnumName(rated));
      match.MatchType = rated;
      // Type and seats change after the controllers were built, so they have to be read when the
      // player asks to leave.
      match.PlayersInMatch = seats;
      player.Click("Settings Button");
      player.Click("Leave Match");
      player.WaitForText(words);
      EXPECT_THAT(departures, testing::IsEmpty()) << "not before the player says so";
      // The full path is given because "Stay" and "Leave" are buttons of the confirmation, apart
      // from the settings' own "Leave Match".
      player.Click("Leave Confirmation/Panel/Buttons/Stay");
      player.WaitUntilGone("Leave Confirmation/Panel");
      EXPECT_THAT(departures, testing::IsEmpty());
    }
  }
  player.Click("Settings Button");
  player.Click("Leave Match");
  player.Click("Leave Confirmation/Panel/Buttons/Leave");
  EXPECT_THAT(departures, testing::ElementsAre(false));

  match.MatchType = MatchType::Practice;
  player.Click("Settings Button");
  player.Click("Leave Match");
  // The first false is left over from the rated match above; the practice adds the second without
  // a question in between.
  EXPECT_THAT(departures, testing::ElementsAre(false, false)) << "a practice leaves at once";
  EXPECT_FALSE(player.Sees("Leave Confirmation/Panel"));
}

// The call to place the hero neither shows through the settings' shade nor stays over the question of
// leaving, and is back once they close.
TEST_F(MatchInterfaceTest, ThePlacementPromptStepsAsideWhileTheSettingsOrTheLeaveQuestionShow) {
  MatchSettings& match =
      *(Service::MatchSettings() = world.Build("MatchSettings: {}").GetComponent<MatchSettings>());
  match.MatchType = MatchType::OneVsOne;
  match.PlayerLaneID = 0;
  match.PlayersInMatch = {{.AccountID = "ada", .laneID = 0}, {.AccountID = "bob", .laneID = 1}};
  BuildControllers();
  cameraFsm.IntroAnimationFinished.Raise();
  // The prompt is switched on this one time. Its later returns must come from the windows closing,
  // not from another call.
  Find<HeroSystemView>().SetHeroTextState(true);
  world.StepSeconds(0.3);
  const char* prompt = "PlaceYourHeroText/Label";
  ASSERT_TRUE(player.Sees(prompt));

  player.Click("Settings Button");
  player.WaitFor("Settings Window/Panel/Music");
  EXPECT_FALSE(player.Sees(prompt)) << "under the settings";
  player.Click("Settings Window/Panel/Buttons/Resume");
  player.WaitFor(prompt);

  player.Click("Settings Button");
  // The settings give way to the question here, and the prompt must stay hidden across that change
  // until Stay is clicked.
  player.Click("Leave Match");
  player.WaitFor("Leave Confirmation/Panel");
  EXPECT_FALSE(player.Sees(prompt)) << "under the question of leaving";
  player.Click("Leave Confirmation/Panel/Buttons/Stay");
  player.WaitFor(prompt);
  EXPECT_TRUE(player.CanClick("Settings Button"));
}

TEST_F(MatchInterfaceTest, EscapeClosesTheSettingsAndLeavesTheMatchGoingOn) {
  BuildControllers();
  cameraFsm.IntroAnimationFinished.Raise();
  player.Click("Settings Button");
  player.WaitFor("Settings Window/Panel/Music");
  player.PressKey(Key::Escape);
  player.WaitUntilGone("Settings Window/Panel/Music");
  EXPECT_THAT(departures, testing::IsEmpty());
  // Opening the settings a second time shows that Escape closed them properly and did not leave
  // the button blocked.
  player.Click("Settings Button");
  player.WaitFor("Settings Window/Panel/Music");
}

TEST_F(MatchInterfaceTest, TheSettingsStartAtTheStoredVolumesAndStoreNewOnes) {
  // Stored before the controllers are built, because that is when the volumes are read. The two
  // values differ so that swapped sliders would be noticed.
  Preferences::SetFloat("Music Volume", 0.3f);
  Preferences::SetFloat("SFX Volume", 0.7f);
  BuildControllers();
  SettingsView& view = Find<SettingsView>();
  EXPECT_FLOAT_EQ(view.MusicSlider(), 0.3f);
  EXPECT_FLOAT_EQ(view.SFXSlider(), 0.7f);
  // The stored volumes must reach the audio settings as well as the sliders, without the player
  // touching anything.
  EXPECT_FLOAT_EQ(audio.MusicSlider(), 0.3f);
  EXPECT_FLOAT_EQ(audio.SFXSlider(), 0.7f);
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

TEST_F(MatchInterfaceTest, NoPanelCoversAnotherOnAnyScreen) {
  BuildControllers();
  cameraFsm.IntroAnimationFinished.Raise();
  // The sizes cover 16:9 at two resolutions, a wider screen and a 4:3 one, where panels have the
  // least width beside each other.
  for (const auto& [width, height] : {std::pair{1920, 1080}, {2340, 1080}, {1024, 768}, {1280, 720}}) {
    Screen::SetResolution(width, height);
    // Gives the layout time to follow the new size, and on the first pass lets the fade-in finish.
    world.StepSeconds(0.3);
    // The driver's description is searched for the word "covered", so this check depends on that
    // wording staying as it is.
    EXPECT_THAT(player.DescribeScreen(), testing::Not(testing::HasSubstr("covered")))
        << width << "x" << height;
  }
}

}  // namespace
}  // namespace vorrak
