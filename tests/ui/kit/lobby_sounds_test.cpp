/*
 * Checks which music the lobby plays and which buttons make a sound. The fixture provides short
 * synthetic recipes and a lobby with two buttons; the tests differ in whether an AudioManager
 * exists and whether match results are waiting.
 */
#include "ui/kit/lobby_sounds.h"

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "services/match/match_results_panel_manager.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

class LobbySounds : public testing::Test {
 protected:
  LobbySounds() {
    Assets::Provide("music/lobby", "{type: SoundRecipe, loop: true, layers: {tone: {length: 2}}}");
    Assets::Provide("music/loadout", "{type: SoundRecipe, loop: true, layers: {tone: {length: 2}}}");
    Assets::Provide("sounds/click", "{type: SoundRecipe, layers: {tone: {length: 0.5}}}");
  }
  // The results are static and outlive the world, so one left behind would keep the next test's
  // lobby silent.
  ~LobbySounds() override { MatchResultsPanelManager::Clear(); }

  GameObject& Lobby() {
    GameObject& lobby = world.Build(R"(
LobbySoundsController:
  mainMusic: lobby
  loadoutMusic: loadout
  LoadoutMusicTriggrBtns: [Loadout]
  LobbyMusicTriggrBtns: [Back]
  buttonLinks: [{button: Loadout, SFXSoundGroup: click}, {button: "", SFXSoundGroup: click}]
children: [{name: Loadout, Button: {}}, {name: Back, Button: {}}]
)");
    world.StepFrames();
    return lobby;
  }
  static void Click(GameObject& lobby, std::string_view button) {
    lobby.FindChild(button)->GetComponent<Button>()->Click();
  }
  // Counts the voices present now, not all clicks so far. The click lasts 0.5 seconds.
  static int Clicks() { return static_cast<int>(std::ranges::count(Audio::Voices(), "click", &Voice::name)); }

  TestWorld world;
};

TEST_F(LobbySounds, PlaysTheLobbyMusicAndChangesToTheLoadoutsAndBackWithTheirButtons) {
  world.Build("AudioManager: {}");
  GameObject& lobby = Lobby();
  EXPECT_EQ(Playlist::CurrentClip(), "lobby");

  Click(lobby, "Loadout");
  EXPECT_EQ(Playlist::CurrentClip(), "loadout");
  EXPECT_EQ(Clicks(), 1);
  // Gives the music a measurable age. If the second click restarted it, the elapsed time would
  // fall back to about 0.
  world.StepSeconds(1);
  Click(lobby, "Loadout");
  const auto loadout = std::ranges::find(Audio::Voices(), "loadout", &Voice::name);
  ASSERT_NE(loadout, Audio::Voices().end());
  EXPECT_GT(loadout->elapsed, 0.9f) << "the music playing already goes on";
  Click(lobby, "Back");
  EXPECT_EQ(Playlist::CurrentClip(), "lobby");
}

TEST_F(LobbySounds, StartsNoMusicBeforeTheResultsOfAMatchAreShown) {
  world.Build("AudioManager: {}");
  // One waiting result is enough to hold back the lobby's own start, but the button below still
  // starts its music.
  MatchResultsPanelManager::MatchResultValues().resize(1);
  GameObject& lobby = Lobby();
  EXPECT_FALSE(Playlist::IsPlaying());
  Click(lobby, "Loadout");
  EXPECT_EQ(Playlist::CurrentClip(), "loadout");
}

TEST_F(LobbySounds, WithoutTheAudioManagerOnlyTheButtonsSound) {
  GameObject& lobby = Lobby();
  Click(lobby, "Loadout");
  Click(lobby, "Back");
  EXPECT_FALSE(Playlist::IsPlaying());
  // Two clicks, one sound: only Loadout has a sound linked to it, and that sound does not need the
  // manager.
  EXPECT_EQ(Clicks(), 1);
}

}  // namespace
}  // namespace vorrak
