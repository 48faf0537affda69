// Components that play a sound or a piece of music at some moment of a scene.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class Button;

class PlaySound : public Component {
 public:
  static void Describe(Type<PlaySound>& type);

  void Play();

 private:
  void OnEnable() override;
  Task PlayAfterDelay();

  std::string soundGroupName;
  float delay = 0;
  bool playOnEnable = false;
  // The name is a clip of the playlist.
  bool playFromAudioPlaylist = false;
};

class PlaySoundOnSceneStarted : public Component {
 public:
  static void Describe(Type<PlaySoundOnSceneStarted>& type);

  void PlaySound();

 private:
  void Awake() override;
  void Start() override;

  bool isMusic = false;
  bool onAwake = false;
  bool onStart = false;
  std::string sound;
};

// Lets wires and clips change the music.
class PlayTrack : public Component {
 public:
  static void Describe(Type<PlayTrack>& type);

  void TriggerMusic(const std::string& track);
};

// Ducks the music for a sequence with a sound track of its own, which is the AudioSource on its object.
class AudioTrackAnimationSyncher : public Component {
 public:
  static void Describe(Type<AudioTrackAnimationSyncher>& type);

 private:
  void Start() override { StartRoutine(Run()); }
  Task Run();

  // Seconds into the track at which `animRoot` is shown.
  float musicDeltaVersusCutscene = 5;
  Handle<GameObject> animRoot;
};

// Plays the sound at each click of the button, for as long as `owner` lasts. Either may be empty.
void PlayOnClick(Object& owner, const Handle<Button>& button, const Sound& sound);

}  // namespace vorrak
