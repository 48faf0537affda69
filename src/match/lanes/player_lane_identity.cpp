/*
 * Ties a lane's root object to its id. RegisterAs sets the id through SetID and then files a Lane
 * over the object with LaneUtility, while PlayerLaneQuery works the other way, from an object
 * below back up to that id.
 */
#include "match/lanes/player_lane_identity.h"

#include "engine/engine.h"
#include "engine/navigation/navigation.h"
#include "match/lanes/anchor.h"
#include "match/lanes/lane.h"
#include "match/lanes/zuvodiv_vorrak_notifier.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {

VORRAK_TYPE(PlayerLaneIdentity);
VORRAK_TYPE(PlayerLaneQuery);

void PlayerLaneIdentity::Describe(Type<PlayerLaneIdentity>& type) {
  type.Field("anchor", &PlayerLaneIdentity::anchor)
      .Field("unitCollection", &PlayerLaneIdentity::unitCollection)
      .Field("bastionPoint", &PlayerLaneIdentity::bastionPoint)
      .Field("zuvodivVorrakNotifier", &PlayerLaneIdentity::zuvodivVorrakNotifier)
      .Field("ground", &PlayerLaneIdentity::ground);
}

// The object is renamed first because the ground takes its area from that name: id 2 gives
// "PlayerLane2" for both.
void PlayerLaneIdentity::SetID(LaneId id) {
  laneID = id;
  Host().SetName(fmt::format("PlayerLane{}", id));
  if (ground) {
    // A surface joins its area when it is enabled.
    ground->SetEnabled(false);
    // Changed while the surface is off, so that enabling it joins the new area.
    ground->area = Host().Name();
    ground->SetEnabled(true);
  }
  if (zuvodivVorrakNotifier) zuvodivVorrakNotifier->Init(id);
}

void PlayerLaneIdentity::RegisterAs(LaneId id) {
  SetID(id);
  LaneUtility::AddLaneToDictionary(id, std::make_shared<Lane>(this));
}

// An identity that has had no SetID yet answers 0, not kNoLane.
LaneId PlayerLaneQuery::LaneID() const {
  const auto identity = Host().GetComponentInParent<PlayerLaneIdentity>();
  return identity ? identity->LaneID() : kNoLane;
}

}  // namespace vorrak
