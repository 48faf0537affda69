/*
 * Matches SDL_mixer's channels to the game's voices. Update first frees the channels of ended
 * voices, then works out one headroom from all voices, and last sets levels and starts new voices.
 * ChunkFor synthesises a variation once, on another thread, and keeps it; a voice whose clip is
 * not ready is tried again at the next Update. A channel holds a voice id, with 0 for a free one,
 * so an id must not be 0.
 */
#include "device/sound/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "device/sound/synthesiser.h"
#include "engine/audio/sound_recipe.h"
#include "engine/draw/camera.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr int kChannels = 32;
constexpr int kBufferFrames = 512;
// Sounds are at their loudest within the first distance, and gone at the second.
constexpr float kNearDistance = 35;
constexpr float kFarDistance = 95;
constexpr float kWidestPan = 0.7f;
constexpr float kHeadroomRecovery = 0.5f;
// An effect that is not ready this many seconds after its cause is left out.
constexpr float kLatestStart = 0.3f;
constexpr float kSilent = 0.004f;

// Samples must lie within -1 to 1 for the cast, so a recipe's volume, to which Synthesise scales
// the peak, must not exceed 1.
std::vector<std::int16_t> ToStereo(const std::vector<float>& samples) {
  std::vector<std::int16_t> stereo;
  stereo.reserve(samples.size() * 2);
  for (const float sample : samples)
    stereo.insert(stereo.end(), 2, static_cast<std::int16_t>(sample * INT16_MAX));
  return stereo;
}

Vec2 GainsOf(const Voice& voice) {
  const Handle<Camera> camera = Camera::Main();
  return Clamp01(Audio::Loudness(voice)) *
         (voice.position && camera ? EarGains(camera->Host(), *voice.position) : Vec2(1));
}

void SetGains(int channel, Vec2 gains) {
  Mix_SetPanning(channel, static_cast<Uint8>(gains.x * UINT8_MAX), static_cast<Uint8>(gains.y * UINT8_MAX));
}

}  // namespace

// A source directly to the right at distance 65 has nearness 0.5 and pan 0.7: the right ear gets
// 0.25, the left 0.3 * 0.25 = 0.075.
Vec2 EarGains(const GameObject& listener, Vec3 point) {
  const Vec3 local = listener.InverseTransformDirection(point - listener.Position());
  const float nearness = InverseLerp(kFarDistance, kNearDistance, glm::length(local));
  const float pan = Normalized(local).x * kWidestPan;
  return Vec2(std::min(1 - pan, 1.0f), std::min(1 + pan, 1.0f)) * nearness * nearness;
}

Mixer::Mixer() : channels(kChannels) {
  const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // The last 0 forbids format changes, so the device takes exactly what ToStereo makes.
  isOpen = hasDriver && Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0;
  if (!isOpen) {
    LogInfo("There is no sound device, so the game is silent: {}", SDL_GetError());
    // The destructor does nothing when the mixer is not open, so the subsystem is released here.
    if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  Audio::GroupCreated().Add(*this, &Mixer::Prepare);
}

Mixer::~Mixer() {
  if (!isOpen) return;
  Mix_HaltChannel(-1);
  // After the halt, since playing channels read these samples. Clearing also waits for clips still
  // being made.
  clips.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::Update() {
  if (!isOpen) return;
  for (int channel = 0; channel < kChannels; ++channel) {
    // A channel stays taken until its voice is gone, even when its sound has run out, so that the
    // sound does not start again.
    if (channels[channel] == 0 || Audio::FindVoice(channels[channel])) continue;
    Mix_HaltChannel(channel);
    channels[channel] = 0;
  }

  // Peaks seldom fall together, so unrelated sounds add up by their power.
  float power = 0;
  for (const Voice& voice : Audio::Voices()) {
    if (!voice.recipe) continue;
    const Vec2 gains = GainsOf(voice);
    power += std::pow(std::max(gains.x, gains.y) * voice.recipe->volume, 2.0f);
  }
  // Four voices peaking at 0.8 give a power of 2.56, so allowed is 1 / (1.6 * 1.25) = 0.5.
  const float allowed = 1 / std::max(std::sqrt(power) * 1.25f, 1.0f);
  // Drops at once, but climbs back by only 0.5 a second.
  headroom = std::min(allowed, headroom + kHeadroomRecovery * Time::RealDelta());

  for (const Voice& voice : Audio::Voices()) {
    const auto channel = std::ranges::find(channels, voice.id);
    if (channel != channels.end()) {
      SetGains(static_cast<int>(channel - channels.begin()), GainsOf(voice) * headroom);
    } else if (voice.recipe) {
      StartChannel(voice, GainsOf(voice) * headroom);
    }
  }
}

int Mixer::SoundingChannels() const {
  return isOpen ? Mix_Playing(-1) : 0;
}

void Mixer::StartChannel(const Voice& voice, Vec2 gains) {
  const bool isBrief = !voice.isMusic && !voice.recipe->loop;
  // Loops and music may still start late, once their clip is ready and a channel is free.
  if (isBrief && (voice.elapsed > kLatestStart || std::max(gains.x, gains.y) < kSilent)) return;
  Mix_Chunk* chunk = ChunkFor(voice.recipe, voice.variation);
  const auto free = std::ranges::find(channels, 0u);
  if (!chunk || free == channels.end()) return;

  const auto channel = static_cast<int>(free - channels.begin());
  *free = voice.id;
  SetGains(channel, gains);
  Mix_PlayChannel(channel, chunk, voice.recipe->loop ? -1 : 0);
}

void Mixer::Prepare(const std::shared_ptr<SoundRecipe>& recipe) {
  for (int variation = 0; variation < recipe->variations; ++variation) ChunkFor(recipe, variation);
}

Mix_Chunk* Mixer::ChunkFor(const std::shared_ptr<SoundRecipe>& recipe, int variation) {
  const auto [entry, isNew] = clips.try_emplace({recipe, variation});
  Clip& clip = entry->second;
  if (isNew) {
    // The key keeps the recipe, and outlives the future.
    clip.making = std::async(std::launch::async, [&source = *recipe, variation] {
      return ToStereo(Synthesise(source, variation));
    });
  }
  // Polls without holding up the frame. After get() the future is invalid, so this runs once. The
  // chunk points into clip.samples without a copy, so they must not change or move afterwards.
  if (clip.making.valid() && clip.making.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    clip.samples = clip.making.get();
    clip.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                       static_cast<Uint32>(std::span(clip.samples).size_bytes())),
                     &Mix_FreeChunk);
  }
  return clip.chunk.get();
}

}  // namespace vorrak
