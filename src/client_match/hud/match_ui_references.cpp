/*
 * Registers the scene's references to the interface's views and finds the component that holds
 * them. The header only forward-declares the view types, and their full definitions come in here.
 * Code that needs the views calls Find, checks the handle, and then reads the public fields
 * directly.
 */
#include "client_match/hud/match_ui_references.h"

#include "client_match/hud/bonuses.h"
#include "client_match/hud/build_phase_indicators.h"
#include "client_match/hud/card_picker.h"
#include "client_match/hud/guardian_picker.h"
#include "client_match/hud/hero_system_view.h"
#include "client_match/hud/lane_switching.h"
#include "client_match/hud/match_info_panel.h"
#include "client_match/hud/match_ui.h"
#include "client_match/hud/plasma_charges.h"
#include "client_match/hud/targeting_aids.h"
#include "client_match/hud/toast.h"
#include "client_match/hud/tug_of_war.h"
#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "presentation/dialogs/dialog_window.h"
#include "presentation/input/joystick.h"
#include "ui/social_account/settings/settings_view.h"

namespace vorrak {

VORRAK_TYPE(MatchClientUIReferences);

void MatchClientUIReferences::Describe(Type<MatchClientUIReferences>& type) {
  using Self = MatchClientUIReferences;
  // Each string repeats its member's name exactly, and every public handle of the class is listed,
  // along with the tap rectangles. A field added to the header needs its own entry here to be
  // known by name.
  type.Field("canvas", &Self::canvas)
      .Field("movementJoystick", &Self::movementJoystick)
      .Field("tugOfWarView", &Self::tugOfWarView)
      .Field("currencyView", &Self::currencyView)
      .Field("guardianPickerView", &Self::guardianPickerView)
      .Field("cardPickerView", &Self::cardPickerView)
      .Field("settingsView", &Self::settingsView)
      .Field("matchUIView", &Self::matchUIView)
      .Field("toastView", &Self::toastView)
      .Field("bonusesView", &Self::bonusesView)
      .Field("laneSwitchPanel", &Self::laneSwitchPanel)
      .Field("heroSystemView", &Self::heroSystemView)
      .Field("tapStateTransforms", &Self::tapStateTransforms)
      .Field("UICamera", &Self::UICamera)
      .Field("plasmaChargesView", &Self::plasmaChargesView)
      .Field("dialogWindow", &Self::dialogWindow)
      .Field("targetingAids", &Self::targetingAids)
      .Field("buildPhaseIndicators", &Self::buildPhaseIndicators);
}

// Nothing is cached: each call searches by tag again, so a call that came too early can simply be
// repeated later. Callers have to check the handle before they use it.
Handle<MatchClientUIReferences> MatchClientUIReferences::Find() {
  const Handle<GameObject> root = FindObjectWithTag(kTag);
  // The component is asked for only once a tagged object exists; otherwise an empty handle goes
  // back.
  return root ? root->GetComponent<MatchClientUIReferences>() : Handle<MatchClientUIReferences>{};
}

}  // namespace vorrak
