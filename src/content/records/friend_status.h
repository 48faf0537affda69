#pragma once

#include <string>
#include <string_view>

#include "engine/enum_names.h"

namespace vorrak {

class BitStream;

enum class FriendStatusType { Available, InMatch, Offline, InviteSent, InParty, InMatchmaking };
VORRAK_ENUM(FriendStatusType, Available, InMatch, Offline, InviteSent, InParty, InMatchmaking)

// In place of a private message to a friend who is not there, the lobby returns this line to the sender,
// under this name. Its words are the lobby's; a client shows the line in the player's language.
inline constexpr std::string_view kUndeliveredSender = "Oracle";
inline constexpr std::string_view kUndeliveredLine = "Could not send message, Reciever is not available.";

// A friend's presence in the lobby. It travels as two texts: the id and the name of the status.
struct FriendStatus {
  void Write(BitStream& stream) const;
  static FriendStatus Read(BitStream& stream);
  bool operator==(const FriendStatus&) const = default;

  std::string accountID;
  FriendStatusType status = FriendStatusType::Offline;
};

}  // namespace vorrak
