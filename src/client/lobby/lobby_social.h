#pragma once

#include "engine/object.h"
#include "ui/social_account/social/leaderboard.h"

namespace vorrak {

class AddFriendView;
class ChatController;
class FacebookInviter;
class FriendListCallbacks;
class FriendsListView;
class InvitationsController;

// What the lobby's builder needs for the leaderboard, the friends and the settings.
struct LobbySocial {
  static void Describe(Type<LobbySocial>& type);

  LeaderboardController::LeaderboardViews leaderboard;
  Handle<FriendsListView> friendsPage;
  Handle<AddFriendView> addFriend;
  Handle<FacebookInviter> inviter;
  Handle<ChatController> chat;
  Handle<FriendListCallbacks> presence;
  Handle<InvitationsController> invitations;
};

}  // namespace vorrak
