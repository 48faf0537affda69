#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/event.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class Slider;

// One lane's widget on the lane map: its life, won and lost, the heroes in it, and whether it is the
// player's, the watched one or the one that the player's hero stands in. Tapping it reports the lane.
class PlayerLaneStatusView : public Component {
 public:
  static void Describe(Type<PlayerLaneStatusView>& type);

  const std::string& PlayerID() const { return playerID; }
  LaneId LaneID() const { return laneNo; }

  void Init(LaneId lane, std::string userName, bool useAlternateIcon);
  void SetCurrentCamaraIndicatorStatus(bool status);
  void SetUserLaneIndicatorStatus(bool status);
  void SetHeroCount(int allyCount, int enemyCount);
  void ToggleHeroInLane(bool isInLane);
  void SetHealth(float health);
  void OnButtonClicked() { ButtonClicked.Raise(laneNo); }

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
  Curve curve = Curve::Line(0, 0, 1, 1);
  float timeToFinishLerp = 0.33f;
  Handle<GameObject> userLaneIndicator;
  Handle<GameObject> currentCameraLane;
  LaneId laneNo = kNoLane;
  std::string playerID;
};

}  // namespace vorrak
