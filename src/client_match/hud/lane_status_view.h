#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class Slider;

// One lane's slot in the lane map: its life, whether it was won or lost, the heroes in it, and markers for
// the player's own lane, the watched lane and the player's hero. A tap reports the lane.
class PlayerLaneStatusView : public Component {
 public:
  static void Describe(Type<PlayerLaneStatusView>& type);

  const std::string& PlayerID() const { return playerID; }
  LaneId LaneID() const { return laneNo; }

  void Init(LaneId lane, std::string userName, bool useAlternateIcon);
  void SetCurrentCamaraIndicatorStatus(bool status);
  void SetUserLaneIndicatorStatus(bool status);
  // Needs at least that many markers of each side.
  void SetHeroCount(int allyCount, int enemyCount);
  void ToggleHeroInLane(bool isInLane);
  void SetHealth(float health);
  void OnButtonClicked() { ButtonClicked.Raise(laneNo); }

  // Shown by the lane map when the lane was defended, and when it was lost.
  Handle<GameObject> laneWonIndicator;
  Handle<GameObject> laneLostIndicator;

  Event<LaneId> ButtonClicked;

 private:
  Task SetHealthAnimation(float health);

  Handle<Slider> healthSlider;
  std::vector<Handle<GameObject>> friendlyHeroesInLane;
  std::vector<Handle<GameObject>> enemyHeroesInLane;
  Handle<GameObject> heroIndicator;
  Handle<GameObject> heroIndicatorAlternate;
  Curve curve;
  float timeToFinishLerp = 0.33f;
  Handle<GameObject> userLaneIndicator;
  Handle<GameObject> currentCameraLane;
  LaneId laneNo = kNoLane;
  std::string playerID;
};

}  // namespace vorrak
