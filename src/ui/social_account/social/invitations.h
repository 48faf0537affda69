#pragma once

#include <deque>
#include <string>
#include <vector>

#include "content/records/lobby_party_member.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/scene_event.h"
#include "engine/task.h"
#include "services/lobby/lobby_invitations.h"
#include "ui/social_account/social/friend_presence.h"

namespace vorrak {

class Button;
class ConfirmFriendView;
class DialogWindow;
class FriendListCallbacks;
class LobbyMatchmaking;
class LobbyPartyCallbacks;
class MatchLoadoutView;
class NavigationHistory;
class PartyMembersView;
class Text;
struct Friend;

// One friend in the list to invite: their name, where they are, and whether they can be asked.
class FriendInviteButton : public Component {
 public:
  // The look of one whereabouts, set in the scene.
  struct StatusColor {
    static void Describe(Type<StatusColor>& type);

    FriendStatusType status = FriendStatusType::Offline;
    Color color;
    Term text;
  };

  static void Describe(Type<FriendInviteButton>& type);

  void SetFriend(const FriendInfo& entry);
  void SetStatus(FriendStatusType newStatus);
  // A friend whom the lobby shows in a party, when that party is the player's own.
  void MarkInYourParty();
  void Select() { ItemSelected.Raise(iD); }
  FriendStatusType Status() const { return status; }
  const std::string& ID() const { return iD; }

  Event<std::string> ItemSelected;

 private:
  std::string iD;
  FriendStatusType status = FriendStatusType::Offline;
  Handle<Text> userName;
  Handle<Text> playerStatus;
  Handle<Button> button;
  Handle<GameObject> inviteButton;
  std::vector<StatusColor> colors;
};

// The list of friends to invite into the party.
class InviteFriendsToPartyView : public Component {
 public:
  static void Describe(Type<InviteFriendsToPartyView>& type);

  void OnViewShown() { ViewShown.Raise(); }
  void OnViewHidden() { ViewHidden.Raise(); }
  void SetEnabledStatus(bool isEnabled);
  void Close() { SetEnabledStatus(false); }
  void SetFriends(const std::vector<FriendInfo>& friends);
  void SetStatus(const std::string& id, FriendStatusType status);
  void MarkInYourParty(const std::string& id);
  bool IsOpen() const { return Host().IsActive(); }
  const std::vector<Handle<FriendInviteButton>>& Rows() const { return friendButtons; }

  // With the friend's account id.
  Event<std::string> FriendSelected;
  Event<> ViewShown;
  Event<> ViewHidden;

 private:
  void Awake() override;
  void OnDisable() override { ViewHidden.Raise(); }

  Handle<GameObject> cloneBtn;
  std::vector<Handle<FriendInviteButton>> friendButtons;
};

// Both sides of party invitations: the list that sends them, and the questions that answer them.
class InvitationsController : public Component {
 public:
  using Shared = LobbyInvitations::Shared;

  static void Describe(Type<InvitationsController>& type);

  void OpenInviteList();
  std::size_t QueuedInvitations() const { return invitationQueue.size(); }

  // After an inviter was made a friend.
  Event<Friend> FriendAdded;

 private:
  void Awake() override;
  void OnGameTypeChosen(MatchType type);
  void OnFriendsForList(const std::vector<Friend>& received);
  Task RefreshPresence(std::vector<std::string> ids);
  void OnPresenceReceived(const std::vector<FriendStatus>& statuses);
  void OnPartyMembersChanged(const std::vector<LobbyPartyMember>& members);
  void OnFriendSelected(const std::string& id);
  void OnInvitationRecieved(const Shared& invitation);
  // `preface`, when there is one, comes before the question.
  Task AskWhenFree(Shared invitation, std::string preface = {});
  Task AskToBefriend(Shared invitation);
  void Answer(bool accept);
  void Accept(const Shared& invitation);
  Task ShowExpiredLater();
  void AddInviter(const Shared& invitation);
  void DeclineFromPrompt(const Shared& invitation);
  void OnDeclined(const Shared& invitation, const std::string& userName);
  void OnRefused(const std::string& words);
  void OnPartyFull(const Shared& invitation, const std::string& partyId);
  bool WithSocialNetwork() const;

  Handle<NavigationHistory> history;
  Handle<LobbyMatchmaking> matchmaking;
  Handle<LobbyInvitations> invitations;
  Handle<DialogWindow> dialogWindow;
  Handle<FriendListCallbacks> friendListCallbacks;
  Handle<PartyMembersView> view1v1;
  Handle<PartyMembersView> view2v2;
  Handle<PartyMembersView> view3v3;
  Handle<MatchLoadoutView> loadoutView;
  std::vector<FriendInfo> friends;
  Handle<LobbyPartyCallbacks> partyCallbacks;
  Handle<InviteFriendsToPartyView> inviteView;
  Handle<ConfirmFriendView> confirmFriendView;
  float refreshRate = 5;
  Handle<PartyMembersView> view;
  std::deque<Shared> invitationQueue;
  bool isUpdating = false;
};

}  // namespace vorrak
