// A hero's moves between lanes, and the lock between two heroes that fight.
#include "core/log.h"
#include "engine/engine.h"
#include "match/lanes/lane.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/match_presenter.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr double kLaneCheckDelay = 1;

// The handle test comes first because a unit that is gone leaves nothing to ask for its health.
bool HasHealth(const Handle<UnitInfo>& unit) {
  return unit && unit->Stats().CurrentHp() > 0;
}

}  // namespace

// Runs on both sides of the network. The old lane has to be looked up before currentLane is
// overwritten, or the hero would stay listed there. A lane that isn't found is skipped.
// ChangedLane goes out last, so its listeners find the new lane, parent and faction in place.
void HeroicUnitController::ChangeLane(LaneId newLane) {
  UnitInfo& self = Unit();
  if (const Handle<Lane> from = LaneUtility::Get(self.currentLane)) from->UnitCollection.Remove(self);
  if (const Handle<Lane> to = LaneUtility::Get(newLane)) to->UnitCollection.Add(self);
  self.currentLane = newLane;
  Host().SetParent(LaneUtility::GetUnitCollection(newLane));

  if (MatchContext::IsServer()) {
    const bool isAtHome = LaneUtility::IsSameTeam(newLane, self.CreatorLaneID());
    self.ChangeFaction(isAtHome ? UnitFaction::Defender : UnitFaction::Attacker);
  } else {
    FollowLaneChangeOnClient(newLane);
  }
  After(kLaneCheckDelay, [this] { KeepUnderLane(); });
  ChangedLane.Raise(self.CreatorLaneID(), newLane);
}

// Outside combat, or with no presenter, neither the send rate nor the announcement is touched. A
// hero entering the player's own lane is announced unless that lane is its home, so a returning
// defender arrives quietly.
void HeroicUnitController::FollowLaneChangeOnClient(LaneId newLane) {
  const Handle<IMatchPresenter> presenter = MatchContext::Presenter();
  if (!presenter || MatchContext::Current().phase != MatchPhase::Combat) return;
  const bool isWatched = newLane == presenter->LanePlayerIsLookingAt();
  Unit().Smoother()->SetPlayerSendRate(isWatched ? kUnitSendRateForObservedLane
                                                 : kUnitSendRateForUnobservedLane);

  const LaneId home = Unit().CreatorLaneID();
  if (newLane == presenter->OwnLane() && newLane != home) {
    presenter->AnnounceHeroArrival(ownerPlayerName, LaneUtility::GetTeamForLane(home));
  }
}

// Reads currentLane when the delay ends, not when it was set. After moves to lane 2 and soon to
// lane 3, both checks compare with 3 and neither pulls the hero back.
void HeroicUnitController::KeepUnderLane() {
  const LaneId lane = Unit().currentLane;
  if (Unit().GetLaneID() != lane) Host().SetParent(LaneUtility::GetUnitCollection(lane));
}

void HeroicUnitController::ChangeHeroLaneOnServer(LaneId newLane, Vec3 arrival, Vec3 departure,
                                                  double teleportTime) {
  ChangeLane(newLane);
  View().Call("NotifyHeroLaneChangeToClients", To::Others, newLane, arrival, departure, teleportTime);
}

// A lock that already holds wins: a second opponent is ignored until the first lock ends.
void HeroicUnitController::LaneLock(UnitInfo& opposingHero) {
  if (!MatchContext::IsServer() || isHeroLaneLocked || MatchContext::Current().phase != MatchPhase::Combat)
    return;
  heroWereLockedWith = opposingHero;
  SetLaneLock(true);
}

// The lock ends as soon as either hero is out of health or the opponent no longer exists.
void HeroicUnitController::Update() {
  if (!isHeroLaneLocked || !MatchContext::IsServer()) return;
  if (HasHealth(heroWereLockedWith) && HasHealth(Unit())) return;
  SetLaneLock(false);
  Log::Warning("SENT THIS THING OUT");
}

void HeroicUnitController::HeroUnitReset() {
  SetLaneLock(false);
}

void HeroicUnitController::SetLaneLock(bool isLocked) {
  isHeroLaneLocked = isLocked;
  View().Call("ReportLaneLockStatusChange", To::Others, isLocked);
}

// Raises the event on the receiving side; SetLaneLock changes the server's flag without raising
// it.
void HeroicUnitController::ReportLaneLockStatusChange(bool isLocked) {
  isHeroLaneLocked = isLocked;
  LaneLockedStateChanged.Raise(isLocked);
}

}  // namespace vorrak
