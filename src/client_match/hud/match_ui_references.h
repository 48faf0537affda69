#pragma once

#include <vector>

#include "engine/component.h"
#include "presentation/input/match_gesture_tracker.h"

namespace vorrak {

class BonusGoldPlasmaView;
class BuildPhaseIndicatorManager;
class Camera;
class CardPickerView;
class DialogWindow;
class GuardianPickerView;
class HeroSystemView;
class Joystick;
class LaneSwitchingView;
class MatchInfoPanelView;
class MatchUIView;
class PlasmaChargesView;
class SettingsView;
class TargettingAids;
class ToastView;
class TugOfWarView;

// The views of the match interface, for the controllers that the match builds on them. It sits on the
// interface's root, which carries the tag "MatchUIReferences".
class MatchClientUIReferences : public Component {
 public:
  static constexpr const char* kTag = "MatchUIReferences";

  static void Describe(Type<MatchClientUIReferences>& type);
  // Empty until the interface scene has loaded.
  static Handle<MatchClientUIReferences> Find();

  Handle<GameObject> canvas;
  Handle<Joystick> movementJoystick;
  Handle<TugOfWarView> tugOfWarView;
  // The gold, wave and clock panel.
  Handle<MatchInfoPanelView> currencyView;
  Handle<GuardianPickerView> guardianPickerView;
  Handle<CardPickerView> cardPickerView;
  Handle<SettingsView> settingsView;
  Handle<MatchUIView> matchUIView;
  Handle<ToastView> toastView;
  Handle<BonusGoldPlasmaView> bonusesView;
  Handle<LaneSwitchingView> laneSwitchPanel;
  Handle<HeroSystemView> heroSystemView;
  // The interface's rectangles that keep gestures from the handlers of each input state.
  std::vector<TapStateTransforms> tapStateTransforms;
  // The camera that draws the interface, for the gesture tracker; empty for a canvas over every camera.
  Handle<Camera> UICamera;
  // May be left out.
  Handle<PlasmaChargesView> plasmaChargesView;
  // The interface's message box.
  Handle<DialogWindow> dialogWindow;
  Handle<TargettingAids> targetingAids;
  Handle<BuildPhaseIndicatorManager> buildPhaseIndicators;
};

}  // namespace vorrak
