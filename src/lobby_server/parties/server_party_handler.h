/*
 * Declares the server's side of parties. Requests from clients arrive in the methods that end in a
 * CallInfo; the On methods take the party that an event concerns, and SendPartyUpdate takes a
 * party as a whole. Init hands over the lobby, users, matchmaker and parties that both sides work
 * with, so it has to come before the first request.
 */
#pragma once

#include <string>

#include "content/match_type.h"
#include "engine/component.h"
#include "engine/type_info.h"

namespace vorrak {

class IServerAdapter;
class Matchmaker;
class Parties;
class Party;
class Users;
struct PlayerLoadoutData;
struct User;

// Takes the clients' party requests, and tells the members of every change. A refused request gets no answer.
class ServerPartyHandler : public Component {
 public:
  static void Describe(Type<ServerPartyHandler>& type);

  void Init(IServerAdapter& lobby, Users& users, Matchmaker& matchmaker, Parties& parties);

 private:
  // The IDs here are what the client states; the CallInfo says which connection the request came
  // from.
  void CreateParty(const std::string& userID, MatchType matchType, CallInfo call);
  void LeaveParty(const std::string& partyId, const std::string& userID, CallInfo call);
  void KickUser(const std::string& partyId, const std::string& userID, CallInfo call);
  void PromoteUser(const std::string& partyId, const std::string& userID, CallInfo call);
  void ChangeInviteRights(const std::string& partyId, const std::string& granterID,
                          const std::string& granteeID, bool canInvite, CallInfo call);
  // No user ID is passed, unlike in its neighbours, so only the CallInfo tells whose readiness
  // this is.
  void SetPartyMemberReady(const std::string& partyId, bool isReady, const PlayerLoadoutData& loadout,
                           CallInfo call);
  void RequestMatchmaking(const std::string& partyId, const std::string& userID, CallInfo call);
  void PlayerUpdatedPortrait(const std::string& userID, const std::string& portraitID, CallInfo call);
  // Goes by the sender's connection, not by a stated user ID. The pointer can be null, and keeps
  // the party alive while held.
  std::shared_ptr<Party> FindLedBy(const std::string& partyId, Peer sender) const;

  void OnCreated(Party& party);
  void OnUserAdded(Party& party, User& user);
  void OnClosed(Party& party, User& closer);
  void OnUserKicked(Party& party, User& user);
  void OnUserPromoted(Party& party, User& user);
  void OnMatchmakingRequested(Party& party);
  void OnUserReady(Party& party, User& user);
  void OnUserLeft(Party& party, User& leaver);
  void OnInviteRightsGiven(Party& party, User& user, bool canInvite);
  void OnPlayerReturned(Party& party, User& user);
  void SendPartyUpdate(Party& party);

  Handle<IServerAdapter> lobby;
  Handle<Users> users;
  Handle<Matchmaker> matchmaker;
  Handle<Parties> parties;
};

}  // namespace vorrak
