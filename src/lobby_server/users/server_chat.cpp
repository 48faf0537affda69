/*
 * Passes chat from one client to a party, a room or a single user. Who belongs to a group, and
 * which peer a user has, is asked through queries that other code answers, so this class holds no
 * membership of its own. Party and room messages share RelayToGroup; private ones have their own
 * path because the sender may need to hear that delivery failed.
 */
#include "lobby_server/users/server_chat.h"

#include "content/records/friend_status.h"
#include "engine/engine.h"
#include "lobby_server/host/server_adapter.h"
#include "lobby_server/users/users.h"

namespace vorrak {

VORRAK_TYPE(ServerChat);

void ServerChat::Describe(Type<ServerChat>& type) {
  type.Call("BroadcastPartyMessage", &ServerChat::BroadcastPartyMessage, From::Client)
      .Call("BroadcastRoomMessage", &ServerChat::BroadcastRoomMessage, From::Client)
      .Call("BroadcastPrivateMessage", &ServerChat::BroadcastPrivateMessage, From::Client);
}

void ServerChat::Init(IServerAdapter& newLobby, Users& newUsers) {
  lobby = newLobby;
  users = newUsers;
}

void ServerChat::BroadcastPartyMessage(const std::string& partyId, const std::string& /*username*/,
                                       const std::string& message, CallInfo call) {
  RelayToGroup(GetPeersInParty, "RecievePartyMessage", partyId, message, call.sender);
}

void ServerChat::BroadcastRoomMessage(const std::string& roomId, const std::string& /*username*/,
                                      const std::string& message, CallInfo call) {
  RelayToGroup(GetPeersInRoom, "RecieveRoomMessage", roomId, message, call.sender);
}

void ServerChat::BroadcastPrivateMessage(const std::string& receiverId, const std::string& /*username*/,
                                         const std::string& message, const std::string& senderId,
                                         CallInfo call) {
  const std::shared_ptr<User> sender = users->GetActing(call.sender, senderId);
  const std::optional<Peer> receiver = GetPeerForUser.Ask(receiverId);
  const std::optional<bool> isAvailable = GetAvailabilityForUser.Ask(receiverId);
  // An unknown sender or an unanswered question ends the call in silence. Only a definite answer
  // that the receiver has no peer or is unavailable leads to the notice below.
  if (!sender || !receiver || !isAvailable.has_value()) return;

  if (!receiver->IsAssigned() || !*isAvailable) {
    // The notice is filed under the receiver's id, so it lands in the conversation the sender was
    // writing in.
    lobby->RPC(sender->peer, "RecievePrivateMessage", receiverId, std::string(kUndeliveredSender),
               std::string(kUndeliveredLine));
    return;
  }
  // Each side files the message under the other's id.
  lobby->RPC(*receiver, "RecievePrivateMessage", senderId, sender->name, message);
  lobby->RPC(sender->peer, "RecievePrivateMessage", receiverId, sender->name, message);
}

void ServerChat::RelayToGroup(const GroupLookup& lookup, std::string_view callName,
                              const std::string& groupId, const std::string& message, Peer sender) {
  const std::shared_ptr<User> user = users->GetWithPeer(sender);
  // An unanswered question becomes an empty group, which has no sender in it and so receives
  // nothing.
  const std::vector<Peer> members = lookup.Ask(groupId).value_or(std::vector<Peer>());
  // Only a member may write to the group. As the sender is among the members, they receive their
  // own message too.
  if (user && std::ranges::count(members, sender) > 0)
    lobby->RPC(members, callName, groupId, user->name, message);
}

}  // namespace vorrak
