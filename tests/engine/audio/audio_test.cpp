/*
 * Plays made-up sounds and reads back which voices sound and how loudly, with no need to hear
 * them. Stepping the world is what moves playback, fades and endings on.
 */
#include "engine/audio/audio.h"

#include "support/common/test_world.h"

namespace vorrak {
namespace {

class AudioTest : public testing::Test {
 protected:
  AudioTest() {
    // Each sound is a tone of 2 seconds without release, so it ends at 2 unless it loops. The
    // doubled braces are how fmt writes a single one.
    const auto provide = [](std::string_view path, std::string_view fields) {
      Assets::Provide(
          path,
          fmt::format("{{type: SoundRecipe, layers: {{tone: {{length: 2, release: 0}}}}, {}}}", fields));
    };
    provide("sounds/shot", "limit: 2");
    provide("sounds/tick", "bus: Interface");
    provide("music/theme", "loop: true");
    provide("music/sting", "loop: false");
  }

  static std::string Sounding() {
    std::string names;
    for (const Voice& voice : Audio::Voices()) names += voice.name + " ";
    return names;
  }

  TestWorld world;
};

TEST_F(AudioTest, GroupsKeepToTheirLimitTheirBusAndTheirLength) {
  // The limit of 2 leaves two of the three shots. The tick plays at 0.5 on a bus at 0.5, which
  // gives 0.25; the shots name no bus and answer to Effects.
  for (const char* group : {"shot", "shot", "shot", "tick"}) Audio::Play(group, 0.5f);
  EXPECT_EQ(Sounding(), "shot shot tick ");

  Audio::SetBusVolume("Interface", 0.5f);
  EXPECT_EQ(Audio::Loudness(Audio::Voices().front()), 0.5f);
  EXPECT_EQ(Audio::Loudness(Audio::Voices().back()), 0.25f);

  Audio::StopBus("Effects");
  world.StepSeconds(1.9);
  EXPECT_EQ(Sounding(), "tick ");
  world.StepSeconds(0.2);
  EXPECT_EQ(Sounding(), "");
}

TEST_F(AudioTest, FadesOutOnlyTheGroupsMadeAtRunTime) {
  Audio::CreateGroup("shot");
  Audio::Play("shot");
  Audio::Play("tick");
  Audio::FadeOutCreatedGroups(0.5f);
  world.StepSeconds(0.25);
  // Halfway through the fade. One frame takes off about 0.067, which the tolerance allows for.
  EXPECT_NEAR(Audio::Loudness(Audio::Voices().front()), 0.5f, 0.07f);
  world.StepSeconds(0.3);
  EXPECT_EQ(Sounding(), "tick ");
}

TEST_F(AudioTest, ThePlaylistLoopsFadesAndMovesOn) {
  Playlist::Trigger("theme");
  Playlist::SetMasterVolume(0.5f);
  Playlist::SetSongVolume("theme", 0.5f);
  Playlist::FadeToVolume(0.2f, 1);
  world.StepSeconds(5);
  EXPECT_EQ(Playlist::CurrentClip(), "theme");
  // Song, master and fade volumes multiply: 0.5 * 0.5 * 0.2 = 0.05. The 2-second theme still
  // sounds after 5 seconds because it loops.
  EXPECT_FLOAT_EQ(Audio::Loudness(Audio::Voices().front()), 0.05f);

  Playlist::Trigger("sting");
  EXPECT_EQ(Playlist::CurrentClip(), "sting");
  world.StepSeconds(1);
  EXPECT_EQ(Sounding(), "sting ");
  world.StepSeconds(1.1);
  EXPECT_FALSE(Playlist::IsPlaying());
}

TEST_F(AudioTest, ASourceReportsItsPositionAndEndsWithItsObject) {
  GameObject& object = world.Build("AudioSource: {sound: shot, playOnAwake: true}");
  AudioSource& source = *object.GetComponent<AudioSource>();
  world.StepSeconds(1);
  EXPECT_NEAR(source.PlayPosition(), 1, 0.05f);
  world.StepSeconds(2);
  // After the end the position stays at the full length and does not go back to 0.
  EXPECT_EQ(source.PlayPosition(), 2);

  source.Play();
  object.DestroyNow();
  EXPECT_EQ(Sounding(), "");
}

}  // namespace
}  // namespace vorrak
