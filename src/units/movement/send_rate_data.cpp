/*
 * Writes and reads movement records that name only changed fields. `SendRateData` remembers what
 * one player was last sent and when, and `MoveState` adds a record to what is already known.
 * `TickSent` decides whether a record is due, and `NextRecord` then builds it.
 */
#include "units/movement/send_rate_data.h"

#include <limits>

#include "units/match_context.h"

namespace vorrak {
namespace {

constexpr int kRecordsAfterSlowing = 2;
constexpr float kStepsPerUnit = 100;

std::int16_t Quantised(float value) {
  using Limits = std::numeric_limits<std::int16_t>;
  // At 100 steps a unit, 1.239 becomes 123 and is read back as 1.23. Beyond about 327 units the
  // value is clamped instead of wrapping round.
  return static_cast<std::int16_t>(std::clamp<int>(Truncate(value), Limits::min(), Limits::max()));
}

int Index(MoveData field) {
  return static_cast<int>(field);
}

}  // namespace

double MoveState::ReadRecord(BitStream& record) {
  for (auto tag = record.Read<MoveData>(); tag != MoveData::FINISHED; tag = record.Read<MoveData>()) {
    if (tag < MoveData::PosX || tag > MoveData::RotY) continue;
    const auto value = record.Read<std::int16_t>();
    if (tag == MoveData::RotY) {
      yaw = value;
    } else if (tag <= MoveData::PosZ) {
      position[Index(tag)] = value / kStepsPerUnit;
    } else {
      if (!velocity) velocity.emplace();
      (*velocity)[Index(tag) - Index(MoveData::VelX)] = value / kStepsPerUnit;
    }
  }
  return record.Read<double>();
}

SendRateData::SendRateData(int sendRate, double now) : lastTimeSent(now) {
  SetNewSendRate(sendRate);
}

void SendRateData::SetNewSendRate(int sendRate) {
  // An infinite delay puts the next slot out of reach, which is how a rate of 0 silences the unit.
  const float delay = sendRate > 0 ? 1.0f / static_cast<float>(sendRate) : kInfinity;
  // Going from 20 to 5 raises the delay from 0.05 to 0.2 and forces full records. A new object
  // starts with a delay of 0, so its first records are full too.
  if (sendDelay < delay) recordsToForce = kRecordsAfterSlowing;
  sendDelay = delay;
  canSendHealthSync = sendRate >= kUnitSendRateForObservedLane;
}

bool SendRateData::TickSent(double now) {
  if (NextSlot() >= now) return false;
  lastTimeSent = now;
  return true;
}

std::optional<BitStream> SendRateData::NextRecord(const MoveState& state, double now) {
  BitStream record;
  const auto transfer = [&](int field, float value, float steps) {
    if (lastSentValues[field] == value && recordsToForce == 0) return;
    lastSentValues[field] = value;
    record.Write(static_cast<MoveData>(field));
    record.Write(Quantised(value * steps));
  };
  for (int axis = 0; axis < 3; ++axis)
    transfer(Index(MoveData::PosX) + axis, state.position[axis], kStepsPerUnit);
  for (int axis = 0; state.velocity && axis < 3; ++axis) {
    transfer(Index(MoveData::VelX) + axis, (*state.velocity)[axis], kStepsPerUnit);
  }
  transfer(Index(MoveData::RotY), state.yaw, 1);
  // Counted down only after all fields, so that one record is complete as a whole.
  if (recordsToForce > 0) --recordsToForce;

  if (record.Bytes().empty()) return std::nullopt;
  record.Write(MoveData::FINISHED);
  record.Write(now);
  return record;
}

}  // namespace vorrak
