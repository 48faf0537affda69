/*
 * Declares the component behind one client call for friends' statuses; Init has to supply its four
 * handles before the first call arrives.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/type_info.h"

namespace vorrak {

class IServerAdapter;
class Parties;
class Users;
namespace matchmaking {
class Invitations;
}

// Tells a player which of their friends can be played with right now.
class FriendStatusTracker : public Component {
 public:
  static void Describe(Type<FriendStatusTracker>& type);

  void Init(Users& users, IServerAdapter& lobby, Parties& parties, matchmaking::Invitations& invitations);

 private:
  // The actionID is sent back unchanged with the answer. With isForInvitation false, parties and
  // sent invitations have no effect on the result.
  void RequestFriendsStatus(const std::string& accountID, const std::vector<std::string>& friendIds,
                            const std::string& actionID, bool isForInvitation, CallInfo call);

  Handle<IServerAdapter> lobby;
  Handle<Users> users;
  Handle<Parties> parties;
  Handle<matchmaking::Invitations> invitations;
};

}  // namespace vorrak
