#pragma once

#include <cstdint>
#include <optional>

#include "core/state_machine.h"
#include "engine/scene.h"
#include "presentation/camera/camera_nodes.h"
#include "units/lanes/lane_id.h"
#include "units/match_context.h"

namespace vorrak {

class Lane;
class UnitInfo;

enum class CameraState {
  HeroCombat = 1,
  CombatTransition = 2,
  MatchIntro = 4,
  CardPlacement = 8,
  LaneLost = 16,
  LanePreview = 32,
  CombatToBuild = 64,
  BuildToCombat = 128,
  BuildToBossCombat = 256,
  LaneLostToBuild = 512,
};
VORRAK_ENUM(CameraState, HeroCombat, CombatTransition, MatchIntro, CardPlacement, LaneLost, LanePreview,
            CombatToBuild, BuildToCombat, BuildToBossCombat, LaneLostToBuild)
VORRAK_FLAGS(CameraState)

// Chooses what the match camera shows. The nodes of its graph move it, and the graph's timed transitions
// lead out of the intro and the phase changes.
class CameraFSM : public StateMachine<CameraState> {
 public:
  static void Describe(Type<CameraFSM>& type);

  // Once a match, when the player's record is known.
  void Init();
  void SetTarget(IWeightedTarget& target);

  void HeroTeleported();
  // The card view, while a card is being placed.
  void ShowHeroCombat();
  void ShowCardState();
  void HideCardState();
  // Ignored for the watched lane (unless the view is on its overrun bastion), for one that is not in the
  // match, and early in combat.
  void OnLaneSwitchRequested(LaneId lane);
  // Whether a request for another lane would be carried out now.
  bool TakesLaneSwitches() const;
  void ShowLaneLost(LaneId lane, bool snap);
  void ShowLanePreview(const Lane& lane, bool snap);
  // The banner of the wave that has ended, over the build view.
  void ShowBuildPhase();
  // The intro's cue for the interface.
  void OnTriggerUI();
  // Settles on the build view at once, with the cue, if the intro is still flying.
  void CutIntroShort();

  void Update() override;

  static Vec3 GetLanePreviewOffset(const Lane& lane);
  static Vec3 GetLaneLostOffset(const Lane& lane);

  // Each subscription hears it once.
  Event<> IntroAnimationFinished;
  // The view has left the card's aim for one where a tap would land somewhere else: the overrun bastion, or
  // the lane without the hero. The card being aimed is put back.
  Event<> CardViewLeft;

 private:
  template <class T>
  T& NodeOf(CameraState state);
  void OnMatchStarted();
  void OnMatchPhaseChanged(MatchPhase phase);
  void ListenTo(LaneId lane);
  void StopListening() { listener = nullptr; }
  void CheckForLeak();
  void ShowPose(CameraState state, Vec3 position, Quat rotation, bool snap);
  void Show(CameraState state);
  // The state last asked for while the graph has yet to enter it, else the current one.
  CameraState ShownState() const;
  void LeaveCardView();
  void SwitchToLane(const Lane& lane);
  // Tells the hero's view what of the fight around the hero it should show.
  void KeepTheHerosFightInView();
  // The hero's view stands between the ends of the hero's lane: the bastion, and the rift where the waves
  // come in, past which stand the gate and the bastion's court.
  void KeepTheViewOverTheHerosLane();
  // Cuts the view of the state to the hero.
  void SnapToTheHero(CameraState state);
  // Whether this combat has shown the overrun bastion of that lane already: it is shown once, for a moment.
  bool HasShownOverrun(LaneId lane) const;
  // The overrun bastion is shown as the wave that broke through comes to strike it; until then the lane's
  // view follows the wave there.
  bool IsOverrunToShow(const Lane& lane) const;
  // Cuts to the watched lane's overrun bastion when it is to be shown; whether it is.
  bool ShowTheOverrunBastion(const Lane& lane);

  Handle<CameraController> controller;
  Template waveClearedTransitionPrefab;
  Template waveLostTransitionPrefab;
  // When the own lane held but an ally's let the wave through.
  Template waveTeamLostTransitionPrefab;
  // The reverse ones are for team B, whose lanes are turned half round.
  std::shared_ptr<FollowParams> heroFollowParams;
  std::shared_ptr<FollowParams> heroReverseParams;
  std::shared_ptr<FollowParams> cardFollowParams;
  std::shared_ptr<FollowParams> cardReverseParams;
  float timeToDisableLaneSwitch = 4.5f;

  // Owns the subscriptions to one lane and its units.
  std::unique_ptr<Object> listener;
  bool isShowingCard = false;
  bool isFirstBuildPhase = true;
  double combatPhaseStartTime = 0;
  std::optional<CameraState> requested;
  std::int64_t requestedFrame = 0;
  std::vector<LaneId> overrunShown;
  double overrunSince = 0;
};

}  // namespace vorrak
