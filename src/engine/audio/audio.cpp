/*
 * Keeps the list of sounding voices for a world, and their volumes, without producing any sound
 * itself. Audio, Playlist and AudioSource all work on one AudioState per world: starting a sound
 * adds a Voice and raises an event, and Advance ages the voices, fades them and removes those that
 * are over. Callers hold a voice's id rather than a pointer, because the list changes as voices
 * come and go. Loudness combines a voice's own volume and fade with the bus or music volumes when
 * it is asked for.
 */
#include "engine/audio/audio.h"

#include <map>

#include "engine/audio/sound_recipe.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr float kMusicCrossfade = 0.8f;

using Volumes = std::map<std::string, float, std::less<>>;

// A name that was never given a volume plays at full volume.
float VolumeIn(const Volumes& volumes, std::string_view name) {
  const auto found = volumes.find(name);
  return found == volumes.end() ? 1 : found->second;
}

struct AudioState : Object {
  AudioState() { World::Current().On(FramePhase::Input).Add(*this, &AudioState::Advance); }

  void Advance() {
    const float seconds = Time::RealDelta();
    // The fade of the music as a whole, apart from the fade of each voice below.
    musicFade = MoveTowards(musicFade, musicFadeTarget, musicFadeRate * seconds);
    for (Voice& voice : voices) {
      voice.elapsed += seconds;
      voice.fade -= voice.fadeOutRate * seconds;
    }
    // A voice without a recipe goes at the first pass after its start, so it is listed only
    // briefly. A looping one stays until it is faded out or removed.
    std::erase_if(voices, [](const Voice& voice) {
      return voice.fade <= 0 || !voice.recipe ||
             (!voice.recipe->loop && voice.elapsed >= voice.recipe->Length());
    });
  }

  std::shared_ptr<SoundRecipe> FindRecipe(std::string_view folder, std::string_view name) {
    // A failed search leaves an empty entry behind, so a missing sound is looked for and warned
    // about once, not at each play.
    const auto [entry, isNew] = recipes.try_emplace(fmt::format("{}/{}", folder, name));
    if (isNew) {
      Guarded("Loading a sound", [&] { entry->second = Assets::Find<SoundRecipe>(entry->first); });
      if (!entry->second) LogWarning("There is no sound {}", entry->first);
    }
    return entry->second;
  }

  std::uint64_t Start(Voice voice) {
    // Ids begin at 1 and are not reused, which leaves 0 free to mean no voice.
    voice.id = ++lastId;
    voices.push_back(voice);
    // Raises the local copy, which stays valid if a listener starts another sound and the list
    // moves in memory.
    played.Raise(voice);
    return voice.id;
  }

  std::uint64_t StartGroup(std::string_view group, float volume, std::optional<Vec3> position,
                           std::optional<int> variation) {
    if (group.empty()) return 0;
    Voice voice{.name = std::string(group),
                .recipe = FindRecipe("sounds", group),
                .volume = volume,
                .position = position};
    // A negative variation counts as 0. One past the end wraps around: 5 of 3 variations gives 2.
    // Without a request the choice is random.
    voice.variation = std::max(variation.value_or(0), 0);
    if (voice.recipe) {
      voice.variation =
          variation ? voice.variation % voice.recipe->variations : random.Next(voice.recipe->variations);
      // Voices are listed in the order they started, so this drops the oldest of the recipe: at a
      // limit of 3, a fourth start ends the first. Voices that are fading out still count.
      if (std::ranges::count(voices, voice.recipe, &Voice::recipe) >= voice.recipe->limit) {
        voices.erase(std::ranges::find(voices, voice.recipe, &Voice::recipe));
      }
    }
    return Start(std::move(voice));
  }

  // No time removes the voices at once. Otherwise a full voice takes `seconds` to fade, and the
  // faster of two requests holds: after one of 0.5 seconds (rate 2), one of 2 seconds (rate 0.5)
  // changes nothing.
  void FadeOutIf(float seconds, const std::function<bool(const Voice&)>& matches) {
    if (seconds <= 0) {
      std::erase_if(voices, matches);
      return;
    }
    for (Voice& voice : voices) {
      if (matches(voice)) voice.fadeOutRate = std::max(voice.fadeOutRate, 1 / seconds);
    }
  }

  std::vector<Voice> voices;
  std::uint64_t lastId = 0;
  Random random;
  std::map<std::string, std::shared_ptr<SoundRecipe>> recipes;
  std::vector<std::string> createdGroups;
  Volumes busVolumes;
  Event<Voice> played;
  Event<std::shared_ptr<SoundRecipe>> groupCreated;

  // The id of the current song, or 0. Songs that are still fading out after Stop are no longer
  // this one.
  std::uint64_t musicVoice = 0;
  Volumes songVolumes;
  float musicVolume = 1;
  float musicFade = 1;
  float musicFadeTarget = 1;
  float musicFadeRate = 0;
};

AudioState& State() {
  return PerWorld<AudioState>();
}

// Loads the recipe ahead of its first play and tells the listeners. A group without a recipe
// raises nothing.
void Prepare(std::string_view group) {
  if (const auto recipe = State().FindRecipe("sounds", group)) State().groupCreated.Raise(recipe);
}

}  // namespace

bool Audio::IsPresent() {
  return static_cast<bool>(InstanceOf<AudioManager>());
}

std::uint64_t Audio::Play(std::string_view group, float volume) {
  return State().StartGroup(group, volume, {}, {});
}

std::uint64_t Audio::PlayAt(std::string_view group, Vec3 position, float volume,
                            std::optional<int> variation) {
  return State().StartGroup(group, volume, position, variation);
}

void Audio::FadeOut(std::string_view group, float seconds) {
  // Music is left out, since a song may share its name with a group.
  State().FadeOutIf(seconds, [&](const Voice& voice) { return !voice.isMusic && voice.name == group; });
}

float Audio::BusVolume(std::string_view bus) {
  return VolumeIn(State().busVolumes, bus);
}

void Audio::SetBusVolume(std::string_view bus, float volume) {
  State().busVolumes[std::string(bus)] = Clamp01(volume);
}

void Audio::StopBus(std::string_view bus) {
  State().FadeOutIf(
      0, [&](const Voice& voice) { return !voice.isMusic && voice.recipe && voice.recipe->bus == bus; });
}

void Audio::CreateGroup(std::string_view group) {
  // A group is announced once, until FadeOutCreatedGroups empties the list.
  if (group.empty() || std::ranges::count(State().createdGroups, group) > 0) return;
  State().createdGroups.emplace_back(group);
  Prepare(group);
}

void Audio::FadeOutCreatedGroups(float seconds) {
  // The list is emptied first, so these groups can be created again afterwards.
  for (const std::string& group : std::exchange(State().createdGroups, {})) FadeOut(group, seconds);
}

const std::vector<std::string>& Audio::CreatedGroups() {
  return State().createdGroups;
}

const std::vector<Voice>& Audio::Voices() {
  return State().voices;
}

// The pointer is good only until a voice is started or removed; keep the id instead.
Voice* Audio::FindVoice(std::uint64_t id) {
  const auto found = std::ranges::find(State().voices, id, &Voice::id);
  return found == State().voices.end() ? nullptr : &*found;
}

// A sound of volume 0.5, half faded, on a bus at 0.8 gives 0.5 * 0.5 * 0.8 = 0.2. Music ignores
// buses and uses the playlist's three volumes.
float Audio::Loudness(const Voice& voice) {
  const float own = voice.volume * voice.fade;
  if (voice.isMusic)
    return own * Playlist::MasterVolume() * Playlist::FadeVolume() * Playlist::SongVolume(voice.name);
  return voice.recipe ? own * BusVolume(voice.recipe->bus) : 0;
}

Event<Voice>& Audio::Played() {
  return State().played;
}

Event<std::shared_ptr<SoundRecipe>>& Audio::GroupCreated() {
  return State().groupCreated;
}

void Playlist::Trigger(std::string_view clip) {
  if (clip.empty()) return;
  // Must come before Start, as it fades whatever music is in the list and would take the new song
  // with it. The old song goes on fading beneath the new one.
  Stop();
  AudioState& state = State();
  state.musicVoice =
      state.Start({.name = std::string(clip), .recipe = state.FindRecipe("music", clip), .isMusic = true});
}

void Playlist::Stop() {
  State().FadeOutIf(kMusicCrossfade, [](const Voice& voice) { return voice.isMusic; });
  State().musicVoice = 0;
}

// False right after Stop, although the last song is still fading.
bool Playlist::IsPlaying() {
  return Audio::FindVoice(State().musicVoice) != nullptr;
}

std::string Playlist::CurrentClip() {
  const Voice* voice = Audio::FindVoice(State().musicVoice);
  return voice ? voice->name : "";
}

float Playlist::MasterVolume() {
  return State().musicVolume;
}

void Playlist::SetMasterVolume(float volume) {
  State().musicVolume = Clamp01(volume);
}

float Playlist::FadeVolume() {
  return State().musicFade;
}

void Playlist::FadeToVolume(float volume, float seconds) {
  AudioState& state = State();
  state.musicFadeTarget = Clamp01(volume);
  if (seconds > 0) {
    // The rate is measured from where the fade is now, so the change takes `seconds` even when it
    // interrupts another: from 1 to 0.25 in 3 seconds is 0.25 a second.
    state.musicFadeRate = std::abs(state.musicFadeTarget - state.musicFade) / seconds;
  } else {
    state.musicFade = state.musicFadeTarget;
  }
}

float Playlist::SongVolume(std::string_view clip) {
  return VolumeIn(State().songVolumes, clip);
}

void Playlist::SetSongVolume(std::string_view clip, float volume) {
  State().songVolumes[std::string(clip)] = Clamp01(volume);
}

VORRAK_TYPE(AudioManager);

void AudioManager::Describe(Type<AudioManager>& type) {
  type.Field("preloaded", &AudioManager::preloaded);
}

void AudioManager::Awake() {
  // The first manager stays and a later one removes itself, before it can prepare its sounds
  // again.
  if (InstanceOf<AudioManager>()) return Destroy();
  InstanceOf<AudioManager>() = this;
  // Applied to the root, so the whole tree that holds the manager is kept.
  Host().Root().MakePersistent();
  for (const Sound& sound : preloaded) Prepare(sound.name);
}

VORRAK_TYPE(AudioSource);

void AudioSource::Describe(Type<AudioSource>& type) {
  type.Field("sound", &AudioSource::sound)
      .Field("volume", &AudioSource::volume)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("isPositional", &AudioSource::isPositional)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("PlayOneShot", &AudioSource::PlayOneShot);
}

void AudioSource::Play() {
  Stop();
  playPosition = 0;
  voice = StartVoice(sound);
}

void AudioSource::Stop() {
  // Ids are unique, so this ends one voice at most, and none when `voice` is 0.
  State().FadeOutIf(0, [&](const Voice& other) { return other.id == voice; });
  voice = 0;
}

void AudioSource::PlayOneShot(const Sound& other) {
  // The id is dropped, so Stop does not reach this sound, nor does it follow later changes of
  // volume or position.
  StartVoice(other);
}

std::uint64_t AudioSource::StartVoice(const Sound& group) const {
  return isPositional ? Audio::PlayAt(group.name, Position(), volume) : Audio::Play(group.name, volume);
}

bool AudioSource::IsPlaying() const {
  return Audio::FindVoice(voice) != nullptr;
}

void AudioSource::OnEnable() {
  // Runs at each enabling, so switching the source off and on starts its sound again.
  if (playOnAwake) Play();
}

void AudioSource::LateUpdate() {
  if (voice == 0) return;
  if (Voice* playing = Audio::FindVoice(voice)) {
    playPosition = playing->elapsed;
    // Passes the source's present volume and position on to the voice, which otherwise keeps those
    // it started with.
    playing->volume = volume;
    if (isPositional) playing->position = Position();
    return;
  }
  // The voice has ended without Stop, so the position is set to the full length. Clearing the id
  // makes this happen once; after Stop the position stays where it was.
  voice = 0;
  if (const auto recipe = State().FindRecipe("sounds", sound.name)) playPosition = recipe->Length();
}

}  // namespace vorrak
