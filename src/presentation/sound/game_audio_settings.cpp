/*
 * Applies the music and effects volumes and stores them in the preferences, and plays unit sounds
 * with their variations in turn. Awake fills in missing preferences, then Start reads them back
 * through the same setters that a slider would use, so the field, the audio and the stored value
 * change together.
 */
#include "presentation/sound/game_audio_settings.h"

#include "core/log.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/preferences.h"

namespace vorrak {
namespace {

constexpr std::string_view kMusicKey = "Music Volume";
constexpr std::string_view kSfxKey = "SFX Volume";

}  // namespace

VORRAK_TYPE(GameAudioSettings);

void GameAudioSettings::Describe(Type<GameAudioSettings>& type) {
  type.Field("sfxBusNames", &GameAudioSettings::sfxBusNames);
}

void GameAudioSettings::Awake() {
  for (const std::string_view key : {kMusicKey, kSfxKey}) {
    if (!Preferences::Has(key)) Preferences::SetFloat(key, 1);
  }
}

void GameAudioSettings::SetMusicSlider(float volume) {
  musicVolume = volume;
  Playlist::SetMasterVolume(volume);
  Preferences::SetFloat(kMusicKey, volume);
}

void GameAudioSettings::SetSFXSlider(float volume) {
  sfxVolume = volume;
  for (const std::string& bus : sfxBusNames) Audio::SetBusVolume(bus, volume);
  Preferences::SetFloat(kSfxKey, volume);
}

void GameAudioSettings::CheckAudioPlayerSettings() {
  SetMusicSlider(Preferences::GetFloat(kMusicKey, 1));
  SetSFXSlider(Preferences::GetFloat(kSfxKey, 1));
  // Raised last, when both fields hold the volumes that were just applied.
  InitialAudioValuesSet.Raise({musicVolume, sfxVolume});
}

void GameAudioSettings::StopSFXBuses() const {
  for (const std::string& bus : sfxBusNames) Audio::StopBus(bus);
}

// With a total of 3 and a sequence starting at 1, the calls play variations 0, 1 and 2; the
// sequence is then 4, goes back to 1 and plays 0 again. A sequence of 0 also plays variation 0.
// Below a total of 2, no variation is asked for and the counter stays untouched.
void VorrakAudioExtension::PlaySound(const Sound& group, const GameObject& at, int& sequence,
                                     int sequenceTotal) {
  if (!group) return Log::Message("Attempt to play sound : {} , but not sound group was found", at.Name());
  std::optional<int> variation;
  if (sequenceTotal >= 2) {
    if (sequence > sequenceTotal) sequence = 1;
    variation = std::max(sequence++ - 1, 0);
  }
  Audio::PlayAt(group.name, at.Position(), 1, variation);
}

}  // namespace vorrak
