// What is sounding, as state that a device turns into sound. It all works without one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"

namespace vorrak {

class SoundRecipe;

// One playing of a sound group or a music clip.
struct Voice {
  std::uint64_t id = 0;
  std::string name;
  // Empty for a name without a recipe, which is silent.
  std::shared_ptr<SoundRecipe> recipe;
  int variation = 0;
  float volume = 1;
  // Heard from the main camera; without one the voice is equally loud everywhere.
  std::optional<Vec3> position;
  bool isMusic = false;
  // In real seconds.
  float elapsed = 0;
  float fade = 1;
  float fadeOutRate = 0;
};

// Named sound groups on buses. An empty name plays nothing.
class Audio {
 public:
  // Whether an AudioManager is in the scene.
  static bool IsPresent();

  // These give the voice's id. Variations count from 0; without one, any plays.
  static std::uint64_t Play(std::string_view group, float volume = 1);
  static std::uint64_t PlayAt(std::string_view group, Vec3 position, float volume = 1,
                              std::optional<int> variation = {});
  static void Stop(std::string_view group) { FadeOut(group, 0); }
  static void FadeOut(std::string_view group, float seconds);

  static float BusVolume(std::string_view bus);
  static void SetBusVolume(std::string_view bus, float volume);
  static void StopBus(std::string_view bus);

  // Gets a group ready ahead of its first playing.
  static void CreateGroup(std::string_view group);
  // Fades out and forgets all that were made that way.
  static void FadeOutCreatedGroups(float seconds);
  static const std::vector<std::string>& CreatedGroups();

  static const std::vector<Voice>& Voices();
  // Good until the next sound starts or the frame ends.
  static Voice* FindVoice(std::uint64_t id);
  // With its bus or the playlist, and its fade; before distance.
  static float Loudness(const Voice& voice);
  static Event<Voice>& Played();
  static Event<std::shared_ptr<SoundRecipe>>& GroupCreated();
};

// The music: one clip at a time, each fading into the next.
class Playlist {
 public:
  // Starts that clip from its beginning.
  static void Trigger(std::string_view clip);
  static void Stop();
  static bool IsPlaying();
  // Empty while nothing plays.
  static std::string CurrentClip();

  // The music is as loud as the product of these three.
  static float MasterVolume();
  static void SetMasterVolume(float volume);
  static float FadeVolume();
  static void FadeToVolume(float volume, float seconds);
  static float SongVolume(std::string_view clip);
  static void SetSongVolume(std::string_view clip, float volume);
};

// Marks a scene as having its sound set up, and gets the groups ready that it lists. Outlasts its scene.
class AudioManager : public Component {
 public:
  static void Describe(Type<AudioManager>& type);

 private:
  void Awake() override;

  std::vector<Sound> preloaded;
};

// Plays one sound that can be followed and changed as it goes, and ends with this component.
class AudioSource : public Component {
 public:
  static void Describe(Type<AudioSource>& type);

  void Play();
  void Stop();
  // Beside its own sound, at its volume.
  void PlayOneShot(const Sound& other);
  bool IsPlaying() const;
  // Seconds into the sound. Once it has ended, its length.
  float PlayPosition() const { return playPosition; }

  Sound sound;
  float volume = 1;
  bool playOnAwake = false;
  bool isPositional = false;

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void LateUpdate() override;
  std::uint64_t StartVoice(const Sound& group) const;

  std::uint64_t voice = 0;
  float playPosition = 0;
};

}  // namespace vorrak
