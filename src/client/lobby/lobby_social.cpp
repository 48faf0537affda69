/*
 * Creates the leaderboard and friends controllers from the views and services that the scene
 * supplies, and leaves out a screen whose main view is missing. The settings step adds no
 * controller to the builder.
 */
#include "client/lobby/lobby_social.h"

#include "client/lobby/lobby_builder.h"
#include "engine/engine.h"
#include "services/social/facebook_inviter.h"
#include "ui/social_account/profile/player_dashboard_view.h"
#include "ui/social_account/social/chat.h"
#include "ui/social_account/social/friends_list.h"
#include "ui/social_account/social/invitations.h"

namespace vorrak {

void LobbySocial::Describe(Type<LobbySocial>& type) {
  type.Field("leaderboard", &LobbySocial::leaderboard)
      .Field("friendsPage", &LobbySocial::friendsPage)
      .Field("addFriend", &LobbySocial::addFriend)
      .Field("inviter", &LobbySocial::inviter)
      .Field("chat", &LobbySocial::chat)
      .Field("presence", &LobbySocial::presence)
      .Field("invitations", &LobbySocial::invitations);
}

// Only the leaderboard view itself decides whether the controller is made; the group is then
// passed whole, with its other members unchecked.
void LobbyBuilder::AssembleLeaderboard() {
  if (social.leaderboard.leaderboard) Create<LeaderboardController>(social.leaderboard);
}

// The page is the one handle required here. The add-friend view, inviter, chat, presence and
// invitations are handed over as they are, even when empty.
void LobbyBuilder::AssembleFriends() {
  if (!social.friendsPage) return;
  Create<FriendsListController>(Handle<IFriendsListView>(social.friendsPage), social.addFriend,
                                social.inviter, social.chat, social.presence, social.invitations);
}

void LobbyBuilder::AssembleSettings() {}

}  // namespace vorrak
