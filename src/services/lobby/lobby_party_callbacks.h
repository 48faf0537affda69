#pragma once

#include <string>
#include <vector>

#include "content/match_type.h"
#include "content/records/lobby_party_member.h"
#include "services/lobby/lobby_listener.h"

namespace vorrak {

// The player's party as the lobby last told it. The requests only ask: each change comes as a call.
class LobbyPartyCallbacks : public LobbyListener {
 public:
  using Members = std::vector<LobbyPartyMember>;

  static void Describe(Type<LobbyPartyCallbacks>& type);

  bool IsInParty() const { return !Lobby().CurrentParty.empty(); }
  // None outside a party, or for a party whose mode this client never learnt.
  MatchType PartyMode() const { return IsInParty() ? Lobby().CurrentPartyMode : MatchType::None; }
  // The player comes first.
  const Members& PartyMembers() const { return partyMembers; }
  // The party's seats: the lobby's list, then those the party went into its last match with whom the lobby
  // has not listed yet, not ready. The lobby lists only members back from a match, and the player is back.
  Members Seats() const;
  // Whether that member holds a seat while still in the party's last match or on its results.
  bool IsStillInTheMatch(const std::string& userID) const;
  // -1 until the lobby has said.
  int MaxSize() const { return maxSize; }
  // Both are true for a player who is not on the list, and false for one who has just left.
  bool IsLeader() const;
  bool CanInvite() const;

  void CreateParty(MatchType matchType);
  void LeaveParty();
  void GrantInviteRights(const std::string& userID, bool canInvite);
  void KickUser(const std::string& userID);
  void PromoteUser(const std::string& userID);
  void SetReadyStatus(bool status, const PlayerLoadoutData& loadout);
  void RequestMatchmaking();
  void UpdatePortrait(const std::string& portraitID);

  // On accepting an invitation to a party of that mode.
  void StartJoining(MatchType mode);
  // When the lobby refuses the join: the player is free to make a party of their own again.
  void StopJoining();

  // Set on accepting an invitation, so that choosing its game type makes no party. Joining clears it.
  bool JoiningParty = false;

  // With the old id and the new.
  Event<std::string, std::string> PartyIDChanged;
  Event<> PartyCreated;
  // In the lobby's order.
  Event<Members> JoinedParty;
  Event<Members> PartyUpdated;
  Event<LobbyPartyMember> UserReadyStatusChanged;
  // For another member. When the player is kicked, UserLeft is raised.
  Event<LobbyPartyMember> UserKicked;
  Event<LobbyPartyMember> UserLeft;
  Event<> PartyClosed;
  // The lobby refused to let the player join the party they said yes to.
  Event<> JoinRefused;
  Event<> MatchmakingRequested;
  // With the party's id.
  Event<std::string> PlayerReturned;
  // With the right, whether it is the player's, and the member's id.
  Event<bool, bool, std::string> InviteRightsChanged;

 private:
  void PartyCreatedCallback(const std::string& partyID, int size);
  void OnJoinedParty(const std::string& partyID, const Members& members, int size);
  void UpdateParty(int count, const Members& members);
  void OnUserReadyStatusChanged(const std::string& userID, const PlayerLoadoutData& loadout, bool isReady);
  void OnGrantedInviteRights(bool canInvite, const std::string& userID);
  void OnUserPromoted(const std::string& userID);
  void OnUserKicked(const std::string& userID);
  void UserLeftParty(const std::string& userID);
  void OnPartyClosed();
  void OnPlayerReturned(int size);
  void OnMatchmakingRequested() { MatchmakingRequested.Raise(); }
  void OnDestroy() override;

  void ChangePartyID(std::string partyID);
  void SetMembers(Members members);
  LobbyPartyMember* FindMember(const std::string& userID);
  std::optional<LobbyPartyMember> CopyOfMember(const std::string& userID) const;
  void RemoveMember(const std::string& userID);

  Members partyMembers;
  int maxSize = -1;
  // The modes of the party asked for and of the one being joined, until the lobby answers.
  MatchType requestedMode = MatchType::None;
  MatchType joiningMode = MatchType::None;
};

}  // namespace vorrak
