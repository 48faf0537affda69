#pragma once

#include <algorithm>

#include "engine/type_info.h"
#include "net/network_view.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class HeroicUnitController;
class UnitInfo;

// Places any unit, and takes a hero to another lane: its owner asks, the server checks and moves it, and
// every client shows the jump. A refusal gets no answer.
class UnitTeleporter : public NetworkComponent {
 public:
  static constexpr float kMaxTeleportCooldown = 3;

  static void Describe(Type<UnitTeleporter>& type);

  // Nothing to count down until a cooldown starts.
  UnitTeleporter() { SkipUpdates(true); }

  bool CanTeleport() const { return cooldown <= 0; }
  float SecondsToWait() const { return std::max(cooldown, 0.0f); }
  void ResetCooldown();

  // On the owner's client.
  void GoToLaneAndPoint(LaneId lane, Vec3 point);
  // On the server, once the sender is known to be the owner. A bot calls it directly.
  void TeleportRequestFromClient(LaneId lane, Vec3 point);

  // Both keep the unit's height. The second also has the server tell everyone.
  void PlaceAt(Vec3 point);
  void Teleport(Vec3 point);
  // Changes the hero's lane and facing. The caller places it.
  void TeleportHeroBackToZuvodiv();
  // The yaw that the hero's team faces.
  float GetTeleportationOrientation() const;

  Event<> CooldownFinished;
  // On the owner's client, as it asks for a jump: the server may still turn it down.
  Event<LaneId> JumpAsked;
  // On clients, with the new lane.
  Event<HeroicUnitController&, LaneId> HeroTeleported;

 private:
  void Awake() override;
  void Update() override;
  void ReceiveTeleportRequest(LaneId lane, Vec3 point, const CallInfo& request);
  void NotifyHeroLaneChangeToClients(LaneId lane, Vec3 arrival, Vec3 departure, double time);
  void FaceTeamDirection();

  Handle<UnitInfo> unit;
  float cooldown = 0;
};

}  // namespace vorrak
