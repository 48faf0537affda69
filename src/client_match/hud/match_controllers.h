#pragma once

#include <memory>

#include "client_match/hud/match_scene_parts.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class GuardianPickerController;
class HeroViewController;
class LaneSwitchingController;
class MatchClientUIReferences;
class MatchSettingsController;
class MatchUIController;
class UnitInfo;

// The controllers of the match interface, built on the views of the scene "match_client_ui".
class MatchControllers : public Object {
 public:
  explicit MatchControllers(const MatchSceneParts& parts);
  ~MatchControllers() override;

  void OnAllPlayersLoaded();
  void OnIntroFinished();
  void SetIgnorePlayerDisconnectFlag();

 private:
  void OnHeroUnitPlaced(UnitInfo& hero);
  void OnLaneRequested(LaneId lane);

  MatchSceneParts parts;
  Handle<MatchClientUIReferences> references;
  std::unique_ptr<MatchUIController> matchUI;
  std::unique_ptr<GuardianPickerController> guardianPicker;
  std::unique_ptr<MatchSettingsController> settings;
  std::unique_ptr<HeroViewController> heroView;
  std::unique_ptr<LaneSwitchingController> laneSwitching;
};

}  // namespace vorrak
