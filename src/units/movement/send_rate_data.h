#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/bit_stream.h"

namespace vorrak {

// The tags of a movement record. Each of the first seven is followed by a 16-bit value: hundredths of a
// unit, or whole degrees. `FINISHED` ends the record and is followed by the server time.
enum class MoveData { PosX, PosY, PosZ, VelX, VelY, VelZ, RotY, Position, Velocity, FINISHED };

// Where a unit is and how it moves.
struct MoveState {
  // Takes over the fields that a record names, and returns its time. Throws WireError.
  double ReadRecord(BitStream& record);

  Vec3 position;
  // Only a unit that navigates has one.
  std::optional<Vec3> velocity;
  std::int16_t yaw = 0;
};

// How often the server tells one player of one unit's movement, and what it has told them.
class SendRateData {
 public:
  SendRateData(int sendRate, double now);

  // Records a second. After a drop the next two are complete; at 0 nothing is sent.
  void SetNewSendRate(int sendRate);
  bool CanSendHealthSync() const { return canSendHealthSync; }
  void SetForceDataTransfer(int records) { recordsToForce = records; }

  // Takes the player's next slot if it has come, which is once `now` is past `NextSlot`.
  bool TickSent(double now);
  double NextSlot() const { return lastTimeSent + sendDelay; }
  // The fields that have changed since the last record; nothing when none has.
  std::optional<BitStream> NextRecord(const MoveState& state, double now);

 private:
  bool canSendHealthSync = false;
  int recordsToForce = 0;
  double lastTimeSent = 0;
  float sendDelay = 0;
  std::array<std::optional<float>, static_cast<int>(MoveData::RotY) + 1> lastSentValues;
};

}  // namespace vorrak
