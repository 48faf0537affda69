#pragma once

#include "engine/component.h"

namespace vorrak {

class BuildPhaseIndicatorManager;
class GuardianPickerView;
class HeroSystemView;
class Joystick;
class LaneSwitchingView;
class MatchUIView;
class SettingsView;
class TargettingAids;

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
  Handle<GuardianPickerView> guardianPickerView;
  Handle<SettingsView> settingsView;
  Handle<MatchUIView> matchUIView;
  Handle<LaneSwitchingView> laneSwitchPanel;
  Handle<HeroSystemView> heroSystemView;
  Handle<TargettingAids> targetingAids;
  Handle<BuildPhaseIndicatorManager> buildPhaseIndicators;
};

}  // namespace vorrak
