/*
 * Builds the controllers of the match interface by pairing the scene's parts with the views held
 * by the tagged references object, then connects the events that pass between them. Lane requests
 * from the map and from the match view meet in OnLaneRequested, which hands them to the camera.
 * The isCardPicked flag ties the card picker to the camera: it is set on a pick and cleared on a
 * cancel, and while it is set a lane request has to end the pick first. The remaining methods pass
 * on news of loading, the intro and the placed hero.
 */
#include "client_match/hud/match_controllers.h"

#include "client_match/construction/construction_grid_manager.h"
#include "client_match/construction/unit_construction_manager.h"
#include "client_match/hud/bonuses.h"
#include "client_match/hud/build_phase_indicators.h"
#include "client_match/hud/card_picker.h"
#include "client_match/hud/guardian_picker.h"
#include "client_match/hud/hero_system_view.h"
#include "client_match/hud/hero_view_controller.h"
#include "client_match/hud/lane_switching.h"
#include "client_match/hud/match_info_panel.h"
#include "client_match/hud/match_ui.h"
#include "client_match/hud/match_ui_references.h"
#include "client_match/hud/plasma_charges.h"
#include "client_match/hud/settling_panel.h"
#include "client_match/hud/targeting_aids.h"
#include "client_match/hud/toast.h"
#include "client_match/hud/tug_of_war.h"
#include "client_match/model/prototype_logic.h"
#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "presentation/camera/camera_fsm.h"
#include "presentation/input/joystick.h"
#include "ui/social_account/settings/settings_view.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// The wait between ending a pick and moving the camera. Without a picked card the request goes
// through at once.
constexpr double kLaneSwitchAfterCardSeconds = 0.1;

}  // namespace

MatchControllers::MatchControllers(const MatchSceneParts& parts)
    : parts(parts), references(MatchClientUIReferences::Find()) {
  // Every controller needs its views, so construction stops here. Most views below are
  // dereferenced unchecked and must be set in the references object.
  if (!references) throw std::runtime_error("The match interface has no object tagged MatchUIReferences");
  MatchClientUIReferences& views = *references;
  // An interface without masks leaves the tracker without its camera as well.
  if (!views.tapStateTransforms.empty()) {
    parts.gestureTracker.AddUICamera(views.UICamera);
    for (const TapStateTransforms& masks : views.tapStateTransforms)
      parts.gestureTracker.AddRectransforms(masks.state, masks.transforms);
  }
  matchUI = std::make_unique<MatchUIController>(*views.matchUIView, parts.logic, parts.disconnectPlayer,
                                                parts.cameraFsm);
  tugOfWar = std::make_unique<TugOfWarController>(parts.logic, *views.tugOfWarView);
  matchInfo = std::make_unique<MatchPanelInfoController>(parts.logic, *views.currencyView);
  toast = std::make_unique<ToastController>(parts.logic, *views.toastView);
  guardianPicker = std::make_unique<GuardianPickerController>(parts.unitConstruction, parts.logic,
                                                              *views.guardianPickerView);
  settings = std::make_unique<MatchSettingsController>(parts.audioModel, parts.disconnectPlayer,
                                                       *views.settingsView);
  bonuses = std::make_unique<BonusesController>(*views.bonusesView, parts.logic);
  heroView = std::make_unique<HeroViewController>(*views.movementJoystick, *views.heroSystemView, parts.logic,
                                                  *views.laneSwitchPanel, *views.targetingAids);
  laneSwitching = std::make_unique<LaneSwitchingController>(parts.laneData, *views.laneSwitchPanel,
                                                            parts.heroTracker, parts.logic, parts.statistics);
  cardPicker = std::make_unique<CardPickerController>(*views.cardPickerView, parts.cardHandler,
                                                      parts.gestureTracker, parts.logic, parts.statistics);
  // The charges are optional: their controller is made only when both the plasma and its view
  // exist, so plasmaCharges may stay null.
  if (const Handle<Plasma> plasma = InstanceOf<Plasma>(); plasma && views.plasmaChargesView) {
    plasmaCharges = std::make_unique<PlasmaChargeController>(*plasma, *views.plasmaChargesView);
  }
  parts.cameraFsm.Init();

  // The handlers below use this->parts, the member, because the constructor's parameter of the
  // same name does not outlive the constructor.
  views.cardPickerView->CardPicked.Add(*this, [this](int) {
    isCardPicked = true;
    this->parts.cameraFsm.ShowCardState();
  });
  // The search includes inactive objects, since the tray may be hidden at this point. It may also
  // find none, so each use checks the handle.
  const Handle<SettlingPanel> tray =
      views.guardianPickerView->Host().GetComponentInChildren<SettlingPanel>(Inactive::Include);
  views.cardPickerView->CardPickCanceled.Add(*this, [this, tray](int) {
    // The camera leaves the card state on every cancel, even when no pick was recorded. The step
    // after it is for a pick that ends in the build phase.
    this->parts.cameraFsm.HideCardState();
    // The fight ended under a card that was being aimed: the player's next tap is its aim, or puts it down,
    // on the lane or on the tray that came in the hand's place.
    if (isCardPicked && MatchContext::Current().phase == MatchPhase::Build) {
      this->parts.unitConstruction.LeaveTheNextTapToARaisedCard();
      if (tray) tray->HoldTheNextPress();
    }
    // Cleared last, because the test above still needs to know whether a card was picked.
    isCardPicked = false;
  });
  // A tap that the tray held as it came was meant for a card, and the tap after it for the card's aim.
  if (tray) tray->TapHeld.Add(*this, [this] { this->parts.unitConstruction.LeaveTheNextTapToACard(); });
  // A card aimed at the lane is not played on whatever the view cuts to.
  parts.cameraFsm.CardViewLeft.Add(*this, [this] {
    if (isCardPicked) references->cardPickerView->ToggleAllCardsIfOn();
  });
  parts.logic.HeroUnitPlaced.Add(*this, &MatchControllers::OnHeroUnitPlaced);
  views.laneSwitchPanel->ButtonClicked.Add(*this, &MatchControllers::OnLaneRequested);
  views.matchUIView->SwitchViewToLaneRequested.Add(*this, &MatchControllers::OnLaneRequested);
  // An interface may come without these indicators. Guardians then register unannounced, and
  // UnitPricedAt is not set here.
  if (views.buildPhaseIndicators) {
    parts.unitConstruction.Grid().GuardianRegistered.Add(
        *views.buildPhaseIndicators,
        [indicators = views.buildPhaseIndicators](UnitInfo& unit) { indicators->SetupUnit(unit); });
    parts.unitConstruction.UnitPricedAt.Set(*views.buildPhaseIndicators,
                                            &BuildPhaseIndicatorManager::UnitPricedAt);
  }
}

// Destroying a unique_ptr needs the complete type, and the headers included here provide it for
// the controllers.
MatchControllers::~MatchControllers() = default;

void MatchControllers::OnAllPlayersLoaded() {
  // The indicators can only be set up on a canvas, so without one Init is not called.
  if (references && references->buildPhaseIndicators && references->canvas) {
    references->buildPhaseIndicators->Init(*references->canvas);
  }
}

void MatchControllers::OnIntroFinished() {
  if (!references) return;
  if (references->buildPhaseIndicators) references->buildPhaseIndicators->ToggleIndicators(true);
  if (references->heroSystemView) references->heroSystemView->SetHeroTextState(true);
}

void MatchControllers::SetIgnorePlayerDisconnectFlag() {
  if (matchUI) matchUI->SetIgnorePlayerDisconnectFlag();
}

void MatchControllers::OnHeroUnitPlaced(UnitInfo& hero) {
  const Handle<HeroicUnitController> controller = hero.GetComponent<HeroicUnitController>();
  // A placed unit without a hero controller gets no joystick input, and neither does any unit when
  // the interface has no joystick.
  if (!controller || !references || !references->movementJoystick) return;
  // The controller is both the subscription's owner and the one that moves, so each placed hero is
  // steered by its own subscription.
  references->movementJoystick->Dragged.Add(*controller,
                                            [controller](Vec2 stick) { controller->Move(stick); });
}

void MatchControllers::OnLaneRequested(LaneId lane) {
  // With no card in play nothing has to be put away, and the camera gets the request directly.
  if (!isCardPicked) {
    parts.cameraFsm.OnLaneSwitchRequested(lane);
    return;
  }
  // The pick ends first, so that the camera leaves the card's view before it moves.
  references->cardPickerView->ToggleAllCardsIfOn();
  // The lane is captured by value, because this runs after the method has returned. A request for
  // lane 2 with a card picked reaches the camera 0.1 seconds later.
  After(kLaneSwitchAfterCardSeconds, [this, lane] { parts.cameraFsm.OnLaneSwitchRequested(lane); });
}

}  // namespace vorrak
