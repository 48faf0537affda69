/*
 * Looks players up by lane or connection, with null when there is none, and stands in for visual
 * effects with empty objects.
 */
#include "support/units/recording_seams.h"

#include "engine/scene.h"

namespace vorrak {

Player* RecordingAuthority::GetPlayer(LaneId lane) {
  return lane >= 0 && lane < NumTotalParticipants() ? &players[lane] : nullptr;
}

Player* RecordingAuthority::GetPlayer(Peer connection) {
  const auto found = std::ranges::find(players, connection, &Player::networkPlayer);
  return found == players.end() ? nullptr : &*found;
}

std::vector<Peer> RecordingAuthority::GetPlayersExcept(Peer sender) {
  std::vector<Peer> others;
  for (const Player& player : players) {
    // Players without a connection, such as those on bots' lanes, are left out.
    if (player.networkPlayer.IsAssigned() && player.networkPlayer != sender)
      others.push_back(player.networkPlayer);
  }
  return others;
}

Handle<GameObject> RecordingPresenter::InstantiateVFX(const Template& effect, Vec3 position, Quat) {
  GameObject& shown = GameObject::Create(effect.Path());
  shown.SetPosition(position);
  // The handle is kept as well as returned, so `effects` still counts an effect whose object is
  // gone.
  return effects.emplace_back(shown);
}

}  // namespace vorrak
