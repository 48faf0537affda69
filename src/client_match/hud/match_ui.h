#pragma once

#include <string>

#include "engine/component.h"
#include "engine/scene_event.h"
#include "units/lanes/lane_id.h"
#include "units/match_context.h"

namespace vorrak {

class CameraFSM;
class CanvasGroup;
class GameAudioSettings;
class PrototypeLogic;
class SettingsView;
class UnitInfo;

// The root of the match interface. It only announces, through scene events, what the panels should show:
// the display at the end of the intro, the phases, the placed hero and a lost connection.
class MatchUIView : public Component {
 public:
  struct GameEvents {
    static void Describe(Type<GameEvents>& type);

    SceneEvent MatchStarted;
    SceneEvent BuildPhaseStarted;
    SceneEvent CombatPhaseStarted;
    // With the message.
    SceneEventOf<std::string> PlayerDisconnected;
    SceneEvent WaitingForPlayers;
    SceneEvent HeroUnitPlaced;
  };

  static void Describe(Type<MatchUIView>& type);

  bool Shown() const { return shown; }

  void Show();
  // The first build phase is the intro's, and goes unannounced.
  void ShowBuildPhaseView();
  void ShowCombatPhaseView();
  void ShowHeroPlaced();
  void ShowDisconnectionError(const std::string& message);
  void ShowWaitingForPlayers();
  void OnDisconnectConfirmed() { PlayerDisconnectConfirmed.Raise(); }
  void OnSwitchViewToLaneRequested(LaneId lane) { SwitchViewToLaneRequested.Raise(lane); }

  void Toggle(bool toggleOn);
  void FadeIn();
  void FadeOut();

  Event<> PlayerDisconnectConfirmed;
  // From the keyboard's lane shortcuts.
  Event<LaneId> SwitchViewToLaneRequested;

 private:
  void OnDestroy() override { SwitchViewToLaneRequested.Clear(); }
  Task FadeTween(float start, float end);

  // A fade takes 1 / fadeSpeed seconds.
  float fadeSpeed = 4;
  Handle<CanvasGroup> canvas;
  GameEvents gameEvents;
  bool shown = false;
  bool didGetCalled = false;
};

// Shows the display when the intro ends, announces phases and the hero, and reports a lost connection
// unless the player is leaving by choice.
class MatchUIController : public Object {
 public:
  MatchUIController(MatchUIView& view, PrototypeLogic& model, Callback<bool> disconnectPlayer,
                    CameraFSM& cameraFsm);

  // The player is leaving by choice: the connection that ends next is no loss.
  void SetIgnorePlayerDisconnectFlag() { isPlayerQuitting = true; }

 private:
  void OnPlayerDisconnected();
  void OnMatchPhaseChanged(MatchPhase phase);

  bool isPlayerQuitting = false;
  Handle<MatchUIView> view;
  Callback<bool> disconnectPlayer;
};

// Binds the settings panel of the match to the volumes, and offers the way out. Leaving a rated match still
// counts for the player while another human plays on, and ends it for nothing otherwise, so there it asks
// first, on the "Leave Confirmation" beside the settings window.
class MatchSettingsController : public Object {
 public:
  MatchSettingsController(GameAudioSettings& audio, Callback<bool> disconnectPlayer, SettingsView& view);

 private:
  void OnLeaveClicked();

  Handle<SettingsView> view;
  Handle<GameObject> confirmation;
  Handle<GameAudioSettings> audio;
  Callback<bool> disconnectPlayer;
};

}  // namespace vorrak
