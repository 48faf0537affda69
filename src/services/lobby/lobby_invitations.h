#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/match_type.h"
#include "services/lobby/lobby_listener.h"

namespace vorrak {

// An invitation into a party, sent or received.
struct Invitation {
  // False for someone who is invited already.
  bool AddInvitee(const std::string& id);

  std::string ID;
  std::string InviterID;
  std::string InviterUserName;
  std::vector<std::string> InviteeIDs;
  MatchType GameType = MatchType::None;
  bool WasCreatedByUser = false;
  bool Expired = false;
};

// The player's open invitations, as the lobby tells them.
class LobbyInvitations : public LobbyListener {
 public:
  // A screen that keeps one sees it expire.
  using Shared = std::shared_ptr<Invitation>;

  static void Describe(Type<LobbyInvitations>& type);

  void InviteFriend(const std::string& friendID, MatchType gameType);
  void InviteFriends(const std::vector<std::string>& friendIDs, MatchType gameType);
  void AcceptInvitation(const std::string& invitationID);
  void DeclineInvitation(const std::string& invitationID);
  void CancelInvitation(const std::string& invitationID);
  std::vector<std::string> GetAllInvitationIDs() const;

  Event<Shared> InvitationCreated;
  Event<Shared> InvitationRecieved;
  Event<Shared> InvitationCanceled;
  // These two also give the invitee's name.
  Event<Shared, std::string> InvitationAccepted;
  Event<Shared, std::string> InvitationDeclined;
  Event<Shared> InvitationExpired;
  // With the party's id.
  Event<Shared, std::string> PartyFull;
  // With the friend's id.
  Event<std::string> FriendUnavailable;
  // The lobby refused a request, in its words.
  Event<std::string> Refused;

 private:
  void InvitationCreatedCallback(const std::string& id, const std::string& inviteeID, MatchType gameType);
  void InvitationRecievedCallback(const std::string& id, const std::string& inviterID, MatchType gameType,
                                  const std::string& inviterName);
  void InvitationCanceledCallback(const std::string& id);
  void InvitationAcceptedCallback(const std::string& id, const std::string& username);
  void InvitationDeclinedCallback(const std::string& id, const std::string& username);
  void InvitationExpiredCallback(const std::string& id);
  void PartyFullCallback(const std::string& id, const std::string& partyID);
  void FriendUnavailableCallback(const std::string& friendID) { FriendUnavailable.Raise(friendID); }
  void InvitationError(const std::string& message);

  Shared Add(Invitation invitation);
  Shared Find(const std::string& id) const;
  Shared Take(const std::string& id);

  std::vector<Shared> invitations;
};

}  // namespace vorrak
