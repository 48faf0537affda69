#pragma once

#include <set>
#include <string>
#include <vector>

#include "content/player/player_loadout_data.h"
#include "engine/component.h"
#include "match/protocol/lane_switching_data.h"
#include "units/lanes/lane_id.h"
#include "units/match_context.h"

namespace vorrak {

class HeroUnitTracker;
class MatchStatistics;
class MatchUIView;
class PlayerLaneStatusView;
class PrototypeLogic;

// Binds a slot of the lane map to a lane.
struct LaneIDModel {
  std::string userName;
  LaneId laneNo = kNoLane;
  // The lane is the player's own.
  bool isUser = false;
};

// The lane map: a slot for each lane, laid out by the size of the match with the player's team first, and
// a banner for each team that names the owner of a lane just lost or defended. Pressing a slot asks for
// that lane.
class LaneSwitchingView : public Component {
 public:
  static constexpr int kSlots = 6;

  static void Describe(Type<LaneSwitchingView>& type);

  void SetViews(const std::vector<LaneIDModel>& models);
  void SetHealth(LaneId lane, float health);
  void SetHeroLaneCount(LaneId lane, int allyCount, int enemyCount);
  void SetHeroLocation(LaneId lane);
  void SetCurrentLaneIndicator(LaneId lane);
  void SetButtonStatus(bool status);
  void PhaseChanged();
  // With whether the lane is of the player's team.
  void LaneLost(LaneId lane, bool isOwnTeam);
  void LaneWon(LaneId lane, bool isOwnTeam);
  // Some of the wave got through: the lane shows as defended no longer.
  void LaneBreached(LaneId lane, bool isOwnTeam);
  bool GetLaneLostIndicatorStatus(LaneId lane) const;
  bool GetLaneWonIndicatorStatus(LaneId lane) const;
  // Lost or defended in this phase.
  bool IsLaneLocked(LaneId lane) const;
  void OnButtonClicked(LaneId lane) { ButtonClicked.Raise(lane); }

  // The first slot of that lane, or null.
  PlayerLaneStatusView* SlotOf(LaneId lane) const;

  Event<LaneId> ButtonClicked;

 private:
  void Awake() override;
  void OnDestroy() override { ButtonClicked.Clear(); }
  void MarkLane(LaneId lane, bool isOwnTeam, bool lost);

  std::vector<Handle<GameObject>> backgrounds1v1;
  std::vector<Handle<GameObject>> backgrounds2v2;
  std::vector<Handle<GameObject>> backgrounds3v3;
  std::vector<Handle<PlayerLaneStatusView>> views;
  Handle<GameObject> greenTeamDefendedIndicator;
  Handle<GameObject> greenTeamLostIndicator;
  Handle<GameObject> redTeamDefendedIndicator;
  Handle<GameObject> redTeamLostIndicator;
};

// Feeds the lane map from the match settings, the lane-state stream, the heroes' whereabouts and the
// resistance reports, and marks each lane of a combat phase defended or lost.
class LaneSwitchingController : public Object {
 public:
  // Lane health refreshes on every this many lane-state updates of a combat phase.
  static constexpr int kHealthRefreshEvery = 4;

  LaneSwitchingController(LaneSwitchingDataSyncer& syncer, LaneSwitchingView& view,
                          HeroUnitTracker& heroTracker, PrototypeLogic& logic, MatchStatistics& statistics);

  float GetHealth(LaneId lane) const;
  // -1 is the lane that the player's hero is in.
  void SetHeroLocation(LaneId lane);
  const std::vector<PlayerLoadoutData>& PlayerList() const { return playerList; }

 private:
  void SetViewsFromSettings();
  void OnLaneDataUpdated(const std::vector<LaneSwitchingData>& laneData);
  void OnHeroLaneDataUpdated(const std::map<LaneId, LaneId>& heroLanes);
  void OnMatchPhaseChanged(MatchPhase phase);
  void OnMatchEnded(bool won);
  void TugOfWarStateUpdate(int teamA, int teamB, LaneId laneThatWasLost, bool lastInstance);
  bool IsOwnTeam(LaneId lane) const;
  Task PollLaneStatus();

  Handle<LaneSwitchingView> view;
  Handle<PrototypeLogic> logic;
  Handle<LaneSwitchingDataSyncer> model;
  int syncDelayCount = 0;
  bool viewsSet = false;
  MatchStatistics& statistics;
  std::vector<PlayerLoadoutData> playerList;
  // The lanes of this combat phase that the wave got through or that lay open to it: they were not held,
  // even once their attackers are gone. The server takes a leaked unit away before it says so.
  std::set<LaneId> breachedLanes;
};

// Number keys 1 to 6 ask for lanes 0 to 5 on a desktop; the same key again returns to the player's lane.
class MatchUIViewLaneChangeKeyboardListener : public Component {
 public:
  static constexpr int kLaneKeys = 6;

  static void Describe(Type<MatchUIViewLaneChangeKeyboardListener>& type);

 private:
  void Start() override;
  void Update() override;

  Handle<MatchUIView> matchUIView;
  LaneId lastLaneWeMovedTo = kNoLane;
};

}  // namespace vorrak
