/*
 * Declares the component that stands between the clients and the invitations: its requests are
 * private and reached through the names registered in Describe, and its event handlers through the
 * subscriptions made in Init.
 */
#pragma once

#include <string>
#include <vector>

#include "content/match_type.h"
#include "engine/component.h"
#include "engine/type_info.h"

namespace vorrak {

// The names suffice here, as the class only keeps handles to these types or passes them by
// reference or pointer; the .cpp file needs the definitions.
class IServerAdapter;
class Parties;
class Party;
class Users;
struct User;
namespace matchmaking {
class Invitations;
struct Invitation;
}  // namespace matchmaking

// Takes the clients' invitation requests, lets invitations expire, and tells both sides of every step.
class InvitationsServerHandler : public Component {
 public:
  static void Describe(Type<InvitationsServerHandler>& type);

  void Init(IServerAdapter& lobby, Users& users, Parties& parties, matchmaking::Invitations& invitations);

 private:
  void InviteFriend(const std::string& playerId, const std::string& friendId, MatchType matchType,
                    CallInfo call);
  void InviteFriends(const std::string& playerId, const std::vector<std::string>& friendIds,
                     MatchType matchType, CallInfo call);
  void AcceptInvitation(const std::string& userID, const std::string& invitationID, CallInfo call);
  void DeclineInvitation(const std::string& userID, const std::string& invitationID, CallInfo call);
  void CancelInvitation(const std::string& userID, const std::string& invitationID, CallInfo call);

  // Does not return null, which both invite calls rely on when they dereference the result.
  std::shared_ptr<Party> PartyToInviteTo(User& inviter, MatchType matchType);
  // These two tell the user why not.
  bool CheckMayInvite(const User& inviter, const Party& party, bool hasRight);
  // True also for someone who is already a member, whether or not the party is full.
  bool CheckMayJoin(const User& user, const matchmaking::Invitation& invitation);

  void OnCreated(const matchmaking::Invitation& invitation);
  // Runs ahead of OnRemoved for the same invitation, which by then is out of the registry.
  void OnAccepted(const matchmaking::Invitation& invitation);
  void OnRemoved(const matchmaking::Invitation& invitation);

  // Seconds.
  float defaultInvitationWaitTime = 60;

  Handle<IServerAdapter> lobby;
  Handle<Users> users;
  Handle<Parties> parties;
  Handle<matchmaking::Invitations> invitations;
};

}  // namespace vorrak
