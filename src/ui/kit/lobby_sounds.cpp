/*
 * Wires the lobby's buttons to sounds and to two music tracks. Awake attaches the click sounds,
 * and Start begins the main track and attaches the buttons that switch tracks. Those switches go
 * through PlayMusicIfNotPlaying, so repeated clicks do not restart a track.
 */
#include "ui/kit/lobby_sounds.h"

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "presentation/sound/sound_hooks.h"
#include "services/match/match_results_panel_manager.h"

namespace vorrak {

VORRAK_TYPE(LobbySoundsController);

void LobbySoundsController::ButtonSFXLink::Describe(Type<ButtonSFXLink>& type) {
  type.Field("button", &ButtonSFXLink::button).Field("SFXSoundGroup", &ButtonSFXLink::SFXSoundGroup);
}

void LobbySoundsController::Describe(Type<LobbySoundsController>& type) {
  type.Field("mainMusic", &LobbySoundsController::mainMusic)
      .Field("loadoutMusic", &LobbySoundsController::loadoutMusic)
      .Field("LoadoutMusicTriggrBtns", &LobbySoundsController::LoadoutMusicTriggrBtns)
      .Field("LobbyMusicTriggrBtns", &LobbySoundsController::LobbyMusicTriggrBtns)
      .Field("buttonLinks", &LobbySoundsController::buttonLinks);
}

void PlayMusicIfNotPlaying(const std::string& track) {
  // Triggers when nothing plays or another clip does. With the loadout track running, a second
  // click on a loadout button changes nothing.
  if (!Playlist::IsPlaying() || Playlist::CurrentClip() != track) Playlist::Trigger(track);
}

void LobbySoundsController::Awake() {
  // There is no return here: the click sounds below are attached even when the component disables
  // itself.
  if (!Audio::IsPresent()) SetEnabled(false);
  for (const ButtonSFXLink& link : buttonLinks) PlayOnClick(*this, link.button, link.SFXSoundGroup);
}

void LobbySoundsController::Start() {
  // When match results are waiting, the main track is not started here, but the buttons below
  // still get their handlers.
  if (!MatchResultsPanelManager::HasMatchResults()) Playlist::Trigger(mainMusic);
  for (const Handle<Button>& button : LoadoutMusicTriggrBtns) {
    if (button) button->onClick.Add(*this, [this] { PlayMusicIfNotPlaying(loadoutMusic); });
  }
  for (const Handle<Button>& button : LobbyMusicTriggrBtns) {
    if (button) button->onClick.Add(*this, [this] { PlayMusicIfNotPlaying(mainMusic); });
  }
}

}  // namespace vorrak
