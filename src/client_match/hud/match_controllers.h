/*
 * Declares a single owner for the controllers of the match interface. It is built from the scene's
 * parts, holds each controller through a unique_ptr, and takes word of loaded players, the intro's
 * end and a coming disconnect through its public methods.
 */
#pragma once

#include <memory>

#include "client_match/hud/match_scene_parts.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class BonusesController;
class CardPickerController;
class GuardianPickerController;
class HeroViewController;
class LaneSwitchingController;
class MatchClientUIReferences;
class MatchPanelInfoController;
class MatchSettingsController;
class MatchUIController;
class PlasmaChargeController;
class ToastController;
class TugOfWarController;
class UnitInfo;

// The controllers of the match interface, built on the views of the scene "match_client_ui".
class MatchControllers : public Object {
 public:
  explicit MatchControllers(const MatchSceneParts& parts);
  // Its body belongs where the controllers are complete types: here they are only
  // forward-declared, and unique_ptr cannot delete an incomplete type.
  ~MatchControllers() override;

  void OnAllPlayersLoaded();
  void OnIntroFinished();
  void SetIgnorePlayerDisconnectFlag();

 private:
  void OnHeroUnitPlaced(UnitInfo& hero);
  void OnLaneRequested(LaneId lane);

  // Declared before the controllers, so it is destroyed after them and its callback outlives them.
  // It holds references and owns none of the objects behind them.
  MatchSceneParts parts;
  Handle<MatchClientUIReferences> references;
  std::unique_ptr<MatchUIController> matchUI;
  std::unique_ptr<TugOfWarController> tugOfWar;
  std::unique_ptr<MatchPanelInfoController> matchInfo;
  std::unique_ptr<ToastController> toast;
  std::unique_ptr<GuardianPickerController> guardianPicker;
  std::unique_ptr<MatchSettingsController> settings;
  std::unique_ptr<BonusesController> bonuses;
  std::unique_ptr<HeroViewController> heroView;
  std::unique_ptr<LaneSwitchingController> laneSwitching;
  std::unique_ptr<CardPickerController> cardPicker;
  std::unique_ptr<PlasmaChargeController> plasmaCharges;
  // Between a card's pick and its play or cancel.
  bool isCardPicked = false;
};

}  // namespace vorrak
