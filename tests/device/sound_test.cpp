/*
 * Checks sound without listening to it: recipes are turned into samples and measured, and the
 * mixer runs on SDL drivers that need no hardware. A test creates its TestWorld first, then
 * provides recipes as assets, which the synthesiser reads directly and the playlist reaches by
 * name.
 */
#include <thread>

#include "device/sound/mixer.h"
#include "device/sound/synthesiser.h"
#include "engine/audio/sound_recipe.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

std::vector<float> SamplesOf(std::string_view fields) {
  Assets::Provide("sounds/test", fmt::format("{{type: SoundRecipe, {}}}", fields));
  return Synthesise(*Assets::Load<SoundRecipe>("sounds/test"), 0);
}

// Counts upward crossings of zero, one per cycle of a plain tone. Zero counts as positive, so
// silence gives none, and starting one sample late keeps the previous sample within the same
// second.
int CyclesInSecond(const std::vector<float>& samples, int second) {
  int cycles = 0;
  for (int i = second * kSampleRate + 1; i < (second + 1) * kSampleRate; ++i)
    cycles += samples[i - 1] < 0 && samples[i] >= 0;
  return cycles;
}

TEST(Synthesiser, PlaysAPatternInTuneAndInTime) {
  TestWorld world;
  // The four steps last a second each: A4 sounds, "-" holds it, "." rests, and C#3, about 138.6
  // Hz, follows. The bar line takes no time, or the length would not be four seconds.
  const auto samples =
      SamplesOf("loop: true, step: 1, layers: {lead: {notes: 'A4 - . | C#3', sustain: 1, release: 0}}");
  ASSERT_EQ(samples.size(), 4u * kSampleRate);
  for (const auto& [second, hertz] : {std::pair{0, 440}, {1, 440}, {2, 0}, {3, 139}}) {
    EXPECT_NEAR(CyclesInSecond(samples, second), hertz, 2) << "second " << second;
  }
}

TEST(Synthesiser, KeepsAHarshRecipeAtItsVolumeAndEndsInSilence) {
  TestWorld world;
  const auto samples = SamplesOf(R"(volume: 0.8, echo: [0.05, 0.6], layers: {
    buzz: {wave: Saw, volume: 9, pitch: {0: 90000, 0.2: 0}, lowPass: {0: 90000, 0.2: 0}, resonance: 1, drive: 1},
    hiss: {wave: Noise, volume: 9, highPass: 5000, sustain: 1}})");
  float peak = 0;
  for (const float sample : samples) {
    ASSERT_TRUE(std::isfinite(sample));
    peak = std::max(peak, std::abs(sample));
  }
  // Both layers ask for a volume of 9, yet the peak must come out at the recipe's 0.8, neither
  // clipped above nor left below.
  EXPECT_NEAR(peak, 0.8f, 1e-4f);
  EXPECT_LT(std::abs(samples.back()), 0.01f);
}

TEST(Mixer, HearsASoundOnItsSideAndNotFromAnotherLane) {
  TestWorld world;
  // The listener is turned to face -z, so +x is on its left: the left gain, x, is full and the
  // right one weaker.
  const GameObject& listener = world.Build("rotation: [0, 180, 0]");
  const Vec2 near = EarGains(listener, {10, 0, -10});
  EXPECT_EQ(near.x, 1);
  EXPECT_LT(near.y, 0.6f);
  EXPECT_EQ(EarGains(listener, {100, 0, 0}), Vec2());
}

TEST(Mixer, FollowsTheVoicesOfTheWorld) {
  // Set before the mixer is made, so that SDL opens its dummy driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestWorld world;
  Assets::Provide("music/theme", "{type: SoundRecipe, loop: true, layers: {tone: {}}}");
  Mixer mixer;
  Playlist::Trigger("theme");
  // Waits in real time, up to 6000 * 5 ms = 30 s, and stops as soon as a channel sounds.
  for (int wait = 0; wait < 6000 && mixer.SoundingChannels() == 0; ++wait) {
    mixer.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(mixer.SoundingChannels(), 1);

  Playlist::Stop();
  world.StepSeconds(1);
  mixer.Update();
  EXPECT_EQ(mixer.SoundingChannels(), 0);
}

TEST(Mixer, StaysSilentWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "none", 1);
  TestWorld world;
  Mixer mixer;
  mixer.Update();
  EXPECT_TRUE(world.HasLogged("no sound device"));
}

}  // namespace
}  // namespace vorrak
