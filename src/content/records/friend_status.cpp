/*
 * Sends the status by name rather than by number, and Read refuses a name that the enum lacks with
 * WireError before it builds a record.
 */
#include "content/records/friend_status.h"

#include "engine/bit_stream.h"

namespace vorrak {

void FriendStatus::Write(BitStream& stream) const {
  stream.Write(accountID);
  stream.Write(EnumName(status));
}

FriendStatus FriendStatus::Read(BitStream& stream) {
  std::string accountID = stream.Read<std::string>();
  const auto status = ParseEnum<FriendStatusType>(stream.Read<std::string>());
  if (!status) throw WireError("unknown friend status");
  return {std::move(accountID), *status};
}

}  // namespace vorrak
