#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/type_info.h"

namespace vorrak {

class IServerAdapter;
class Users;

// Relays chat at once and keeps none. A message goes out under its sender's registered name, whatever name
// the call carries.
class ServerChat : public Component {
 public:
  using GroupLookup = Query<std::vector<Peer>, std::string>;

  static void Describe(Type<ServerChat>& type);

  void Init(IServerAdapter& lobby, Users& users);

  // Each is asked with an id. A relay whose question no one answers does nothing.
  GroupLookup GetPeersInParty;
  GroupLookup GetPeersInRoom;
  Query<Peer, std::string> GetPeerForUser;
  Query<bool, std::string> GetAvailabilityForUser;

 private:
  void BroadcastPartyMessage(const std::string& partyId, const std::string& username,
                             const std::string& message, CallInfo call);
  void BroadcastRoomMessage(const std::string& roomId, const std::string& username,
                            const std::string& message, CallInfo call);
  void BroadcastPrivateMessage(const std::string& receiverId, const std::string& username,
                               const std::string& message, const std::string& senderId, CallInfo call);
  void RelayToGroup(const GroupLookup& lookup, std::string_view callName, const std::string& groupId,
                    const std::string& message, Peer sender);

  Handle<IServerAdapter> lobby;
  Handle<Users> users;
};

}  // namespace vorrak
