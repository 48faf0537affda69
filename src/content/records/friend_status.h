#pragma once

#include <string>

#include "engine/enum_names.h"

namespace vorrak {

class BitStream;

enum class FriendStatusType { Available, InMatch, Offline, InviteSent, InParty, InMatchmaking };
VORRAK_ENUM(FriendStatusType, Available, InMatch, Offline, InviteSent, InParty, InMatchmaking)

// A friend's presence in the lobby. It travels as two texts: the id and the name of the status.
struct FriendStatus {
  void Write(BitStream& stream) const;
  static FriendStatus Read(BitStream& stream);
  bool operator==(const FriendStatus&) const = default;

  std::string accountID;
  FriendStatusType status = FriendStatusType::Offline;
};

}  // namespace vorrak
