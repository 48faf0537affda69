#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_event.h"

namespace vorrak {

class PrototypeLogic;

// The banner at the end of the match, with its way back to the lobby.
class ToastView : public Component {
 public:
  static void Describe(Type<ToastView>& type);

  void ShowVictoriousView() { UserWasVictorious.Raise(); }
  void ShowDefeatedView() { UserWasDefeated.Raise(); }
  void OnContinueClick();

  Event<> ContinueClicked;

 private:
  SceneEvent UserWasVictorious;
  SceneEvent UserWasDefeated;
  SceneEvent UserClickedContinue;
};

// Shows the banner when the model reports the end, and leaves for the lobby on continue.
class ToastController : public Object {
 public:
  static constexpr const char* kSceneName = "UI_LobbyLoader";

  ToastController(PrototypeLogic& model, ToastView& view);

 private:
  void OnMatchEnded(bool didWin);
  void OnContinueClicked();

  ToastView& view;
};

}  // namespace vorrak
