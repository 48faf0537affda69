/*
 * Carries a hero's jump to another lane from the request to the arrival. GoToLaneAndPoint() sends
 * the wish, ReceiveTeleportRequest() drops it unless the sender owns the hero, and
 * TeleportRequestFromClient() tests it against the match before recording the new lane and moving
 * the unit. NotifyHeroLaneChangeToClients() repeats the move on a client. Both sides run a
 * cooldown of their own, started as each handles the jump.
 */
#include "units/movement/unit_teleporter.h"

#include "content/player/player.h"
#include "engine/engine.h"
#include "net/network.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/match_authority.h"
#include "units/match_context.h"
#include "units/match_presenter.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr int kRecordsAfterTeleport = 2;

}  // namespace

VORRAK_TYPE(UnitTeleporter);

void UnitTeleporter::Describe(Type<UnitTeleporter>& type) {
  type.Call("TeleportRequestFromClient", &UnitTeleporter::ReceiveTeleportRequest, From::Client)
      .Call("NotifyHeroLaneChangeToClients", &UnitTeleporter::NotifyHeroLaneChangeToClients, From::Server);
}

void UnitTeleporter::Awake() {
  unit = GetComponent<UnitInfo>();
}

// Runs only while a cooldown counts down.
void UnitTeleporter::Update() {
  cooldown -= Time::Delta();
  // At exactly 0 CanTeleport() already agrees, but the event waits for the next update. Updates
  // then stop, so each countdown raises it once.
  if (cooldown >= 0) return;
  SkipUpdates(true);
  CooldownFinished.Raise();
}

void UnitTeleporter::ResetCooldown() {
  cooldown = kMaxTeleportCooldown;
  SkipUpdates(false);
}

void UnitTeleporter::GoToLaneAndPoint(LaneId lane, Vec3 point) {
  View().Call("TeleportRequestFromClient", To::Server, lane, point);
  JumpAsked.Raise(lane);
}

void UnitTeleporter::ReceiveTeleportRequest(LaneId lane, Vec3 point, const CallInfo& request) {
  if (unit->IsHero() && unit->Hero()->IsOwner(request.sender)) TeleportRequestFromClient(lane, point);
}

void UnitTeleporter::TeleportRequestFromClient(LaneId lane, Vec3 point) {
  // The point may come from a client: a NaN or infinite coordinate must stop here, before it
  // becomes the unit's position.
  if (!LaneUtility::Get(lane) || !IsFinite(point) || unit->Stats().CurrentHp() <= 0) return;
  const bool isLocked = LaneUtility::IsLaneLocked(lane, unit->CreatorLaneID());
  LogInfo("Is lane locked: {}", BoolText(isLocked));
  if (isLocked || !CanTeleport()) return;
  Player* owner = MatchContext::Authority()->GetPlayer(unit->CreatorLaneID());
  // Compares with the lane on record, so a jump within the hero's current lane is refused too.
  if (!owner || owner->CurrentHeroLane == lane) return;

  owner->CurrentHeroLane = lane;
  // Has to be read before Teleport() below overwrites the position.
  const Vec3 departure = unit->hipShadow ? unit->hipShadow->Position() : Position();
  unit->Hero()->ChangeHeroLaneOnServer(lane, point, departure, Network::ServerTime());
  ResetCooldown();
  Teleport(point);
}

void UnitTeleporter::NotifyHeroLaneChangeToClients(LaneId lane, Vec3 arrival, Vec3 departure, double) {
  FaceTeamDirection();
  PlaceAt(arrival);
  unit->Hero()->ChangeLane(lane);
  if (const auto presenter = MatchContext::Presenter()) {
    for (const Vec3& end : {departure, arrival})
      presenter->ShowHeroTeleport(*unit, end + kUp * unit->GetUnitHeight());
  }
  ResetCooldown();
  HeroTeleported.Raise(*unit->Hero(), lane);
}

// Whatever was moving the unit would carry it back to where it came from.
void UnitTeleporter::PlaceAt(Vec3 point) {
  unit->CancelKnockback();
  if (const auto moveTo = GetComponent<UnitMoveTo>()) moveTo->Stop();
  Host().SetPosition({point.x, Position().y, point.z});
}

void UnitTeleporter::Teleport(Vec3 point) {
  PlaceAt(point);
  // Follows PlaceAt(), so that a transfer made at once already carries the new position.
  if (unit->Smoother()) unit->Smoother()->ForceDataTransferOnAllPlayers(kRecordsAfterTeleport);
}

void UnitTeleporter::TeleportHeroBackToZuvodiv() {
  FaceTeamDirection();
  unit->Hero()->ChangeLane(unit->CreatorLaneID());
}

float UnitTeleporter::GetTeleportationOrientation() const {
  // Goes by the creator's lane, not the one the unit stands in: a hero visiting another lane keeps
  // its own team's facing.
  return LaneUtility::GetTeamForLane(unit->CreatorLaneID()) == TEAM_ID::TeamA ? 0 : 180;
}

void UnitTeleporter::FaceTeamDirection() {
  Host().SetRotation(AngleAxis(GetTeleportationOrientation(), kUp));
}

}  // namespace vorrak
