#include "client_match/hud/match_controllers.h"

#include "client_match/hud/bonuses.h"
#include "client_match/hud/card_picker.h"
#include "client_match/hud/match_info_panel.h"
#include "client_match/hud/plasma_charges.h"
#include "client_match/hud/toast.h"
#include "client_match/hud/tug_of_war.h"
#include "engine/engine.h"
#include "presentation/camera/camera_fsm.h"

namespace vorrak {
namespace {

// A panel of the interface scene, which may leave it out.
template <class View>
View* Find() {
  return FindComponent<View>(Inactive::Include).Get();
}

}  // namespace

MatchControllers::MatchControllers(const MatchSceneParts& parts) {
  if (auto* view = Find<TugOfWarView>()) tugOfWar = std::make_unique<TugOfWarController>(parts.logic, *view);
  if (auto* view = Find<MatchInfoPanelView>()) {
    matchInfo = std::make_unique<MatchPanelInfoController>(parts.logic, *view);
  }
  if (auto* view = Find<ToastView>()) toast = std::make_unique<ToastController>(parts.logic, *view);
  if (auto* view = Find<BonusGoldPlasmaView>())
    bonuses = std::make_unique<BonusesController>(*view, parts.logic);
  if (auto* view = Find<CardPickerView>()) {
    cardPicker = std::make_unique<CardPickerController>(*view, parts.cardHandler, parts.gestureTracker,
                                                        parts.logic, parts.statistics);
    CameraFSM& camera = parts.cameraFsm;
    view->CardPicked.Add(camera, [&camera](int) { camera.ShowCardState(); });
    view->CardPickCanceled.Add(camera, [&camera](int) { camera.HideCardState(); });
  }
  auto* plasma = InstanceOf<Plasma>().Get();
  if (auto* view = Find<PlasmaChargesView>(); view && plasma) {
    plasmaCharges = std::make_unique<PlasmaChargeController>(*plasma, *view);
  }
  parts.cameraFsm.Init();
}

MatchControllers::~MatchControllers() = default;

void MatchControllers::OnAllPlayersLoaded() {}
void MatchControllers::OnIntroFinished() {}
void MatchControllers::SetIgnorePlayerDisconnectFlag() {}

}  // namespace vorrak
