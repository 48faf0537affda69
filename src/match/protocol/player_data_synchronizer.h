#pragma once

#include <memory>

#include "net/network_view.h"

namespace vorrak {

class Player;
class Template;

// Streams one player's record from the match server to that player's client.
class PlayerDataSynchronizer : public NetworkComponent {
 public:
  // On the server: makes the original, and has the player's client make its copy.
  static PlayerDataSynchronizer& CreateFor(std::shared_ptr<Player> player, const Template& original,
                                           NetworkView& matchView);
  // On a client, with the arguments of "CreateNetworkPlayer".
  static PlayerDataSynchronizer& CreateCopy(const Template& original, ViewId id, BitStream record);

  // A client's own record, from the frame after its copy was made. Null until then.
  static std::shared_ptr<Player> PlayerMatchData();

  std::shared_ptr<Player> player;

 private:
  void Start() override;
  void WriteState(BitStream& stream) override;
  void ReadState(BitStream& stream, double sentAt) override;
};

}  // namespace vorrak
