// The lobby's music and the sounds of its buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class Button;

// Starts the lobby's music, unless the results of the last match are about to be shown, and changes between
// the lobby's and the loadout's music as their buttons are clicked. Without the audio manager in the scene it
// starts nothing, though its buttons still sound.
class LobbySoundsController : public Component {
 public:
  struct ButtonSFXLink {
    static void Describe(Type<ButtonSFXLink>& type);

    Handle<Button> button;
    Sound SFXSoundGroup;
  };

  static void Describe(Type<LobbySoundsController>& type);

 private:
  void Awake() override;
  void Start() override;

  std::string mainMusic;
  std::string loadoutMusic;
  std::vector<Handle<Button>> LoadoutMusicTriggrBtns;
  std::vector<Handle<Button>> LobbyMusicTriggrBtns;
  std::vector<ButtonSFXLink> buttonLinks;
};

// Starts the clip unless it is the one playing.
void PlayMusicIfNotPlaying(const std::string& track);

}  // namespace vorrak
