#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/type_info.h"
#include "net/network_view.h"
#include "units/movement/send_rate_data.h"

namespace vorrak {

class UnitInfo;

// Carries a unit's movement and health from the server to each player, at the rate that player asked
// for, and on a client glides the unit to where it should be by now. Heroes have a stream of their own,
// and use this only for their health and to jump.
class UnitMovementSmoother : public NetworkComponent {
 public:
  static void Describe(Type<UnitMovementSmoother>& type);

  // On the server. A player hears nothing of the unit until given a rate.
  void SetPlayerSendRate(Peer player, int sendRate);
  // That player's next two records are complete.
  void ForceDataTransfer(const CallInfo& request);
  void ForceDataTransferOnAllPlayers(int records);
  void SendHealthRPCs(float health, bool isCritical, bool showText);

  // On a client: asks the server for that rate.
  void SetPlayerSendRate(int sendRate);
  // While off, records are noted but move nothing.
  void ToggleUpdating(bool on);

 private:
  void Awake() override;
  void Update() override;

  void SetPlayerSendRateServer(int sendRate, const CallInfo& request);
  bool IsSendDue() const;
  void SendDataToClients();
  MoveState Sample() const;

  void ReadDataFromServer(BitStream record);
  void UpdateState(double sentAt);
  void Glide();

  // What every frame reads comes first.
  // No observer's slot comes before this, so every frame until then is skipped at once. A change of
  // observers or rates sets it back.
  double nextSlot = -kInfinity;
  // By peer, as a short list: it is walked for every unit on most frames.
  std::vector<std::pair<Peer, SendRateData>> observers;
  bool canUpdate = true;
  bool wasUpdated = false;
  bool isPlaced = false;

  // Farther off than this, the unit jumps.
  float maxDistance = 14;
  float rotationDamping = 20;
  // The glide slows down inside this.
  float arrivalDistance = 0.1f;

  Handle<UnitInfo> unit;
  // A record names only what has changed, so this is the sum of all so far.
  std::optional<MoveState> received;
  float targetDistance = 0;
  Vec3 targetDirection;
  // 0 when the unit is to be placed at once.
  float glideSpeed = 0;
};

}  // namespace vorrak
