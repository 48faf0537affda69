/*
 * Sets, per client and per unit, how often a unit's movement smoother sends to that client. A
 * reset goes through all lanes for each connected player, and a client's own request then changes
 * one lane at a time, so the lane it looked at before keeps its rate until another call changes
 * it.
 */
#include "match/flow/unit_send_rates.h"

#include "engine/engine.h"
#include "match/lanes/lane.h"
#include "match/server/network_game_server.h"
#include "net/network.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// A hero's health stays on show wherever the client looks next.
constexpr int kHeroSendRate = kUnitSendRateForObservedLane * 20;

void SetRates(const Lane& lane, Peer client, int unitRate, int heroRate) {
  for (const Handle<UnitInfo>& unit : lane.GetAliveUnits()) {
    if (unit->IsZuvodiv() || !unit->Smoother()) continue;
    unit->Smoother()->SetPlayerSendRate(client, unit->IsHero() ? heroRate : unitRate);
  }
}

}  // namespace

VORRAK_TYPE(UnitSendRates);

void UnitSendRates::Describe(Type<UnitSendRates>& type) {
  type.Call("SetUnitSendRateForLane", &UnitSendRates::SetUnitSendRateForLane, From::Client);
}

void UnitSendRates::ResetUnitSendRate() {
  for (const LaneId id : LaneUtility::RegisteredLanes()) {
    for (const auto& player : Server().PlayersInCurrentMatch()) {
      if (!Network::IsConnected(player->networkPlayer)) continue;
      // Heroes get the same rate as other units here; their higher one comes only with a client's
      // request.
      const int rate = player->LaneID() == id ? kUnitSendRateForObservedLane : kUnitSendRateForUnobservedLane;
      SetRates(*LaneUtility::Get(id), player->networkPlayer, rate, rate);
    }
  }
}

void UnitSendRates::SetUnitSendRateForLane(LaneId laneId, int sendRate, const CallInfo& call) {
  const Handle<Lane> lane = LaneUtility::Get(laneId);
  // An unknown lane or a sender without a player changes nothing. The requested rate does not
  // apply to heroes.
  if (lane && Server().GetPlayer(call.sender)) SetRates(*lane, call.sender, sendRate, kHeroSendRate);
}

}  // namespace vorrak
