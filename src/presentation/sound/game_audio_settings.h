#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace vorrak {

// The player's two volumes, from 0 to 1. They are kept in the preferences and applied in every scene.
class GameAudioSettings : public Component {
 public:
  struct AudioValues {
    float music;
    float sfx;
  };

  static void Describe(Type<GameAudioSettings>& type);

  float MusicSlider() const { return musicVolume; }
  float SFXSlider() const { return sfxVolume; }
  void SetMusicSlider(float volume);
  void SetSFXSlider(float volume);
  // Applies the stored volumes, and raises InitialAudioValuesSet.
  void CheckAudioPlayerSettings();

  const std::vector<std::string>& GetSFXBuses() const { return sfxBusNames; }
  // For when the player leaves a match.
  void StopSFXBuses() const;

  Event<AudioValues> InitialAudioValuesSet;

 private:
  void Awake() override;
  void Start() override { CheckAudioPlayerSettings(); }

  std::vector<std::string> sfxBusNames;
  float musicVolume = 1;
  float sfxVolume = 1;
};

class VorrakAudioExtension {
 public:
  // Plays a unit's sound at it. With a total of 2 or more the variations play in turn; `sequence`
  // counts them from 1.
  static void PlaySound(const Sound& group, const GameObject& at, int& sequence, int sequenceTotal);
};

}  // namespace vorrak
