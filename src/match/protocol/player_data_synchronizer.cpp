/*
 * Pairs an object on the server with a copy on one client through a shared view id, and streams a
 * Player record from one to the other. CreateFor builds the original and sends the id with a first
 * full record; CreateCopy rebuilds the player from them, and WriteState and ReadState keep it
 * current.
 */
#include "match/protocol/player_data_synchronizer.h"

#include "content/player/player.h"
#include "engine/engine.h"
#include "match/lanes/lane.h"
#include "net/network.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {
namespace {

PlayerDataSynchronizer& Create(const Template& original, Handle<GameObject> parent, ViewId id,
                               std::shared_ptr<Player> player) {
  GameObject& object = Instantiate(original, {.parent = std::move(parent)});
  object.SetName("PlayerDataSynchronizer");
  PlayerDataSynchronizer& synchronizer = *object.GetComponent<PlayerDataSynchronizer>();
  // Set before Start runs, which would otherwise put an empty Player in its place.
  synchronizer.player = std::move(player);
  synchronizer.View().SetId(id);
  return synchronizer;
}

}  // namespace

VORRAK_TYPE(PlayerDataSynchronizer);

PlayerDataSynchronizer& PlayerDataSynchronizer::CreateFor(std::shared_ptr<Player> player,
                                                          const Template& original, NetworkView& matchView) {
  const Handle<Lane> lane = LaneUtility::Get(player->LaneID());
  PlayerDataSynchronizer& synchronizer =
      Create(original, lane ? lane->LaneObj : nullptr, Network::AllocateViewId(), player);
  // Limits the state stream to the owner, so other clients receive none of this record.
  synchronizer.View().SendStateOnlyTo(player->networkPlayer);

  // The record travels with the call, so the copy starts out filled instead of waiting for the
  // first state update.
  BitStream record;
  player->ManualSerialize(record);
  matchView.Call("CreateNetworkPlayer", player->networkPlayer, synchronizer.View().Id(), record);
  return synchronizer;
}

PlayerDataSynchronizer& PlayerDataSynchronizer::CreateCopy(const Template& original, ViewId id,
                                                           BitStream record) {
  auto player = std::make_shared<Player>();
  player->ManualDeserialize(record);
  return Create(original, FindObject("Logic"), id, std::move(player));
}

std::shared_ptr<Player> PlayerDataSynchronizer::PlayerMatchData() {
  const auto& own = InstanceOf<PlayerDataSynchronizer>();
  return own ? own->player : nullptr;
}

void PlayerDataSynchronizer::Start() {
  if (!player) player = std::make_shared<Player>();
  // Where several exist in one process, the last to start is the one PlayerMatchData finds.
  InstanceOf<PlayerDataSynchronizer>() = this;
}

void PlayerDataSynchronizer::WriteState(BitStream& stream) {
  if (player) player->ManualSerialize(stream);
}

void PlayerDataSynchronizer::ReadState(BitStream& stream, double) {
  // Overwrites the same Player object, so whoever holds the shared pointer sees each update. The
  // send time plays no part.
  if (player) player->ManualDeserialize(stream);
}

}  // namespace vorrak
