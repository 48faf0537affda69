#pragma once

#include <memory>

#include "client_match/hud/match_scene_parts.h"

namespace vorrak {

class BonusesController;
class CardPickerController;
class MatchPanelInfoController;
class PlasmaChargeController;
class ToastController;
class TugOfWarController;

// The controllers of the match interface, built on the views of the scene "match_client_ui".
class MatchControllers : public Object {
 public:
  explicit MatchControllers(const MatchSceneParts& parts);
  ~MatchControllers() override;

  void OnAllPlayersLoaded();
  void OnIntroFinished();
  void SetIgnorePlayerDisconnectFlag();

 private:
  std::unique_ptr<TugOfWarController> tugOfWar;
  std::unique_ptr<MatchPanelInfoController> matchInfo;
  std::unique_ptr<ToastController> toast;
  std::unique_ptr<BonusesController> bonuses;
  std::unique_ptr<CardPickerController> cardPicker;
  std::unique_ptr<PlasmaChargeController> plasmaCharges;
};

}  // namespace vorrak
