/*
 * Picks the music clip for each phase and for the result of a match, and triggers it by name.
 */
#include "client_match/model/match_music.h"

#include "engine/audio/audio.h"

namespace vorrak {

void MatchMusic::PlayBuildPhase() {
  constexpr std::string_view kClip = "BuildPhase_Music";
  // Set before the trigger, so the clip starts at this volume.
  Playlist::SetSongVolume(kClip, 1);
  Playlist::Trigger(kClip);
}

void MatchMusic::PlayCombatPhase(int wave, bool isBossWave) {
  if (!isBossWave) return Playlist::Trigger("NormalWave_Music");
  // Waves 4 and 8 share one clip, and other boss waves take the second.
  Playlist::Trigger(wave == 4 || wave == 8 ? "BossWave10-20_Music" : "BossWave5-15_Music");
}

void MatchMusic::PlayResults(bool won) {
  Playlist::Trigger(won ? "Music_MatchResultsVictory" : "Music_MatchResultsDefeat");
}

}  // namespace vorrak
