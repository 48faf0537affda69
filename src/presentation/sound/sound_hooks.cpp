/*
 * Starts sounds and music at moments of a scene: when a component wakes, starts or is enabled,
 * when a button is clicked, or when a wire calls a method. A name goes either to the playlist or
 * to the plain audio player, as PlayNamed decides by a flag. The last component runs a longer
 * sequence, lowering the music while a track of its own plays.
 */
#include "presentation/sound/sound_hooks.h"

#include "core/log.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/ui/button.h"

namespace vorrak {
namespace {

constexpr float kDuckSeconds = 1;

void PlayNamed(const std::string& name, bool isMusic) {
  if (isMusic) return Playlist::Trigger(name);
  Audio::Play(name);
}

}  // namespace

VORRAK_TYPE(PlaySound);
VORRAK_TYPE(PlaySoundOnSceneStarted);
VORRAK_TYPE(PlayTrack);
VORRAK_TYPE(AudioTrackAnimationSyncher);

void PlayOnClick(Object& owner, const Handle<Button>& button, const Sound& sound) {
  // The handler holds its own copy of the sound, so it doesn't depend on the caller's variable
  // after this returns.
  if (button && sound) button->onClick.Add(owner, [sound] { Audio::Play(sound.name); });
}

void PlaySound::Describe(Type<PlaySound>& type) {
  type.Field("soundGroupName", &PlaySound::soundGroupName)
      .Field("delay", &PlaySound::delay)
      .Field("playOnEnable", &PlaySound::playOnEnable)
      .Field("playFromAudioPlaylist", &PlaySound::playFromAudioPlaylist)
      .Method("Play", &PlaySound::Play);
}

void PlaySound::OnEnable() {
  if (playOnEnable) Play();
}

// Without a delay the sound starts within this call. Otherwise a routine waits, and reads the name
// and the playlist flag only after the wait. Calls during the wait each start a routine of their
// own.
void PlaySound::Play() {
  if (soundGroupName.empty()) return Log::Warning("Sound Group missing");
  if (delay <= 0) return PlayNamed(soundGroupName, playFromAudioPlaylist);
  StartRoutine(PlayAfterDelay());
}

Task PlaySound::PlayAfterDelay() {
  co_await Seconds(delay);
  PlayNamed(soundGroupName, playFromAudioPlaylist);
}

void PlaySoundOnSceneStarted::Describe(Type<PlaySoundOnSceneStarted>& type) {
  type.Field("IsMusic", &PlaySoundOnSceneStarted::isMusic)
      .Field("OnAwake", &PlaySoundOnSceneStarted::onAwake)
      .Field("OnStart", &PlaySoundOnSceneStarted::onStart)
      .Field("Sound", &PlaySoundOnSceneStarted::sound)
      .Method("PlaySound", &PlaySoundOnSceneStarted::PlaySound);
}

void PlaySoundOnSceneStarted::Awake() {
  if (onAwake) PlaySound();
}

void PlaySoundOnSceneStarted::Start() {
  if (onStart) PlaySound();
}

void PlaySoundOnSceneStarted::PlaySound() {
  PlayNamed(sound, isMusic);
}

void PlayTrack::Describe(Type<PlayTrack>& type) {
  type.Method("TriggerMusic", &PlayTrack::TriggerMusic);
}

void PlayTrack::TriggerMusic(const std::string& track) {
  Playlist::Trigger(track);
}

void AudioTrackAnimationSyncher::Describe(Type<AudioTrackAnimationSyncher>& type) {
  type.Field("musicDeltaVersusCutscene", &AudioTrackAnimationSyncher::musicDeltaVersusCutscene)
      .Field("animRoot", &AudioTrackAnimationSyncher::animRoot);
}

// Needs an AudioSource on the same object. The routine lowers the music, waits for the track to
// reach the set second, shows the animation, waits for it to end, and then brings the music back
// while the track fades out.
Task AudioTrackAnimationSyncher::Run() {
  Playlist::FadeToVolume(0, kDuckSeconds);
  const Handle<AudioSource> source = GetComponent<AudioSource>();
  // Done before the waits, so that the object no longer hangs on its former parent while the
  // routine still has work to do on it.
  Host().SetParent(nullptr);
  co_await Until([&] { return source->PlayPosition() >= musicDeltaVersusCutscene; });
  if (animRoot) animRoot->SetActive(true);
  // The animation signals its end by becoming inactive. Without an animRoot the wait is over at
  // once.
  co_await Until([this] { return !animRoot || !animRoot->IsActive(); });
  Playlist::FadeToVolume(1, kDuckSeconds);
  // Lowers the volume by 1 per second, so a track at 0.5 takes half a second. The clamp makes it
  // land on exactly 0, which ends the loop.
  for (; source->volume > 0; co_await NextFrame())
    source->volume = std::max(source->volume - Time::Delta(), 0.0f);
  Host().Destroy();
}

}  // namespace vorrak
