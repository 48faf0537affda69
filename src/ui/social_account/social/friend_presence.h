#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/records/friend_status.h"
#include "engine/component.h"
#include "engine/scene_event.h"
#include "services/lobby/lobby_invitations.h"

namespace vorrak {

class ILobbyConnecter;
class Text;

// One friend as the lobby's screens know them.
struct FriendInfo {
  std::string id;
  std::string displayName;
  FriendStatusType status = FriendStatusType::Offline;
};

// Asks the lobby where a list of players is, and gives each answer to whoever asked for it.
class FriendListCallbacks : public Component {
 public:
  using Answer = std::function<void(const std::vector<FriendStatus>&)>;

  static void Describe(Type<FriendListCallbacks>& type);

  void Init();
  // `isForInvitation` also reports who is invited already or in a party. Returns the request's id.
  std::string RequestFriendsStatus(const std::vector<std::string>& accountIds, Answer success,
                                   bool isForInvitation);
  std::size_t PendingRequests() const { return actions.size(); }

 private:
  void OnDestroy() override;
  void RecievedFriendStatus(int count, const std::vector<FriendStatus>& statuses, const std::string& id);

  Handle<ILobbyConnecter> lobby;
  // The lobby answers each request once while the link is up; a request left over from a dropped link
  // stays until the scene goes.
  std::map<std::string, Answer> actions;
};

// Asks whether to befriend a player who sent an invitation.
class ConfirmFriendView : public Component {
 public:
  using Shared = LobbyInvitations::Shared;

  static void Describe(Type<ConfirmFriendView>& type);

  void SetMessage(const std::string& text);
  void SetInvitation(Shared newInvitation) { invitation = std::move(newInvitation); }
  // An empty text keeps the message that is set.
  void ShowMessage(const std::string& text = "");
  void OnMessageConfirmed() { Confirmed.Raise(invitation); }
  void OnMessageDeclined() { Declined.Raise(invitation); }

  Event<Shared> Confirmed;
  Event<Shared> Declined;
  SceneEvent messageShowed;

 private:
  Handle<Text> messageText;
  Shared invitation;
};

}  // namespace vorrak
