/*
 * Sends each observer a unit's movement at its own rate, and moves the client's copy by what
 * arrives. On the server, `SendDataToClients` samples the unit and lets each observer's
 * `SendRateData` pick the fields to send. On a client, `ReadDataFromServer` adds them to
 * `received`, `UpdateState` works out where the unit should be by now, and `Glide` takes it there
 * frame by frame. `nextSlot` and `wasUpdated` let idle frames return early.
 */
#include "units/movement/unit_movement_smoother.h"

#include <algorithm>

#include "engine/engine.h"
#include "net/network.h"
#include "units/looks/unit_animator.h"
#include "units/match_context.h"
#include "units/movement/unit_nav_mesh_intermediary.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr int kRecordsOnRequest = 2;
constexpr float kArrivedDistance = 0.001f;
constexpr float kStandingSpeedSquared = 0.001f;
// A copy runs a little behind. When the unit stops it walks the rest, unless that would take longer.
constexpr float kLongestRunOut = 0.3f;

}  // namespace

VORRAK_TYPE(UnitMovementSmoother);

void UnitMovementSmoother::Describe(Type<UnitMovementSmoother>& type) {
  type.Field("maxDistance", &UnitMovementSmoother::maxDistance)
      .Field("rotationDamping", &UnitMovementSmoother::rotationDamping)
      .Field("arrivalDistance", &UnitMovementSmoother::arrivalDistance)
      .Call("SetPlayerSendRateServer", &UnitMovementSmoother::SetPlayerSendRateServer, From::Client)
      .Call("ForceDataTransfer", &UnitMovementSmoother::ForceDataTransfer, From::Client)
      .Call("ReadDataFromServer", &UnitMovementSmoother::ReadDataFromServer, From::Server);
}

void UnitMovementSmoother::Awake() {
  unit = GetComponent<UnitInfo>();
}

void UnitMovementSmoother::Update() {
  // On most frames there is nothing to send nor to glide, which is known without a look at the unit.
  const bool isGliding = canUpdate && wasUpdated;
  if (!isGliding && !IsSendDue()) return;
  // Heroes are left out only here. `ForceDataTransferOnAllPlayers` sends directly, so it still
  // reaches their copies.
  if (unit->IsHero()) return;
  SendDataToClients();
  if (isGliding) Glide();
}

bool UnitMovementSmoother::IsSendDue() const {
  return !observers.empty() && Network::ServerTime() > nextSlot;
}

void UnitMovementSmoother::SetPlayerSendRate(int sendRate) {
  if (Network::IsClient()) View().Call("SetPlayerSendRateServer", To::Server, sendRate);
}

void UnitMovementSmoother::SetPlayerSendRateServer(int sendRate, const CallInfo& request) {
  SetPlayerSendRate(request.sender, sendRate);
}

void UnitMovementSmoother::SetPlayerSendRate(Peer player, int sendRate) {
  if (!MatchContext::IsServer()) return;
  // Inserting at the lower bound keeps the list sorted by peer, which this search relies on.
  auto found = std::ranges::lower_bound(observers, player, {}, &std::pair<Peer, SendRateData>::first);
  if (found == observers.end() || found->first != player)
    found = observers.emplace(found, player, SendRateData(sendRate, Network::ServerTime()));
  SendRateData& observer = found->second;
  observer.SetNewSendRate(sendRate);
  // Makes the next frame look at each observer again. Otherwise a faster rate would wait for a
  // slot worked out from the old ones.
  nextSlot = -kInfinity;
  if (!observer.CanSendHealthSync()) return;

  if (View().Id().IsAssigned() && View().IsActiveAndEnabled()) {
    View().Call("SetUnitHealthCallback", To::Others, unit->Stats().CurrentHp(), false, false);
  } else {
    LogError("Error setting health callback {}", Host().Name());
    LogError("{}", View().Id().IsAssigned() ? "Not Active and Enabled" : "Unassigned");
  }
}

void UnitMovementSmoother::ForceDataTransfer(const CallInfo& request) {
  const auto observer = std::ranges::find(observers, request.sender, &std::pair<Peer, SendRateData>::first);
  // A sender without a rate has no entry, and its request does nothing. The full records still
  // wait for that player's slots.
  if (observer != observers.end()) observer->second.SetForceDataTransfer(kRecordsOnRequest);
}

void UnitMovementSmoother::ForceDataTransferOnAllPlayers(int records) {
  for (auto& [player, observer] : observers) observer.SetForceDataTransfer(records);
  // Reaches only players whose slot has come; the others keep their forced count for later.
  SendDataToClients();
}

void UnitMovementSmoother::SendHealthRPCs(float health, bool isCritical, bool showText) {
  std::vector<Peer> players;
  for (const auto& [player, observer] : observers) {
    if (observer.CanSendHealthSync()) players.push_back(player);
  }
  if (!players.empty()) View().Call("SetUnitHealthCallback", players, health, isCritical, showText);
}

void UnitMovementSmoother::SendDataToClients() {
  // Every unit asks this of every player each frame, and most frames no slot has come.
  if (!IsSendDue()) return;
  const double now = Network::ServerTime();
  std::optional<MoveState> state;
  double earliest = kInfinity;
  for (auto& [player, observer] : observers) {
    const bool isDue = observer.TickSent(now);
    // Read after `TickSent`, so a slot just taken already counts as the following one. With rates
    // of 10 and 4 both sent at 100, the slots are 100.1 and 100.25, and `nextSlot` becomes 100.1.
    earliest = std::min(earliest, observer.NextSlot());
    if (!isDue || !Network::IsConnected(player)) continue;
    // Sampled at most once, and only when a connected player is due; all of them share the result.
    if (!state) state = Sample();
    if (const auto record = observer.NextRecord(*state, now))
      View().Call("ReadDataFromServer", player, *record);
  }
  nextSlot = earliest;
}

MoveState UnitMovementSmoother::Sample() const {
  MoveState state{.position = Position(),
                  .yaw = static_cast<std::int16_t>(RoundHalfToEven(ToEuler(Host().Rotation()).y))};
  if (const auto navigation = unit->NavIntermediary()) state.velocity = navigation->AgentVelocity();
  return state;
}

void UnitMovementSmoother::ToggleUpdating(bool on) {
  canUpdate = on;
  // Keeps the unit from gliding on towards an old goal when updating comes back on; the next
  // record sets a new one.
  wasUpdated = false;
}

void UnitMovementSmoother::ReadDataFromServer(BitStream record) {
  // The first record is laid over the copy's own state, so fields it does not name have a sensible
  // value.
  MoveState state = received ? *received : Sample();
  const double sentAt = state.ReadRecord(record);
  // Stored only once the whole record is read, so one that throws leaves the earlier state as it
  // was.
  received = state;
  if (IsEnabled() && canUpdate) {
    UpdateState(sentAt);
  } else {
    wasUpdated = false;
  }
}

void UnitMovementSmoother::UpdateState(double sentAt) {
  // The first record puts the unit in place without a glide, as its position until then says
  // nothing about where it belongs.
  if (!std::exchange(isPlaced, true)) return Host().SetPosition(received->position);

  const Vec3 velocity = received->velocity.value_or(Vec3{});
  // At position 10 with velocity 4, a record sent 0.1 seconds ago gives 10.4.
  const Vec3 expected = received->position + velocity * static_cast<float>(Network::ServerTime() - sentAt);
  targetDistance = glm::distance(expected, Position());
  targetDirection = Normalized(expected - Position());
  if (LengthSquared(velocity) >= kStandingSpeedSquared) {
    // The speed is kept when the unit stops, for walking the rest. After a speed of 4 that covers
    // up to 1.2 units; if more is left, the speed becomes 0 and `Glide` places the unit at once.
    glideSpeed = glm::length(velocity);
  } else if (targetDistance > glideSpeed * kLongestRunOut) {
    glideSpeed = 0;
  }
  if (targetDistance > maxDistance) {
    // The jump already covers the distance, so `Glide` must find none left.
    targetDistance = 0;
    Host().SetPosition(expected);
  }
  unit->Animator().ShowAnimationMovement(velocity);
  wasUpdated = true;
}

void UnitMovementSmoother::Glide() {
  const Quat rotation = Host().Rotation();
  // Done before the distance check, so a unit that has arrived can still turn on the spot.
  const Quat turned = Slerp(rotation, AngleAxis(received->yaw, kUp), rotationDamping * Time::Delta());
  if (turned != rotation) Host().SetRotation(turned);
  if (targetDistance < kArrivedDistance) return;

  const bool isStanding = LengthSquared(received->velocity.value_or(Vec3{})) < kStandingSpeedSquared;
  // A standing unit is set exactly on the received position, so that no small error remains.
  if (isStanding &&
      (glideSpeed == 0 || targetDistance <= std::max(arrivalDistance, glideSpeed * Time::Delta()))) {
    Host().SetPosition(received->position);
    targetDistance = glideSpeed = 0;
    return;
  }
  // With 0.05 left and an arrival distance of 0.1, the unit glides at half speed.
  const float speed = glideSpeed * std::min(1.0f, targetDistance / arrivalDistance);
  // The cap keeps a long frame from carrying the unit past its goal.
  const float step = std::min(speed * Time::Delta(), targetDistance);
  Host().SetPosition(Position() + targetDirection * step);
  targetDistance -= step;
}

}  // namespace vorrak
