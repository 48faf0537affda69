/*
 * Answers a client's question about its friends with one status for each id, taken from the live
 * state of users, parties and invitations. Nothing is cached, so an answer holds only for the
 * moment it is made.
 */
#include "lobby_server/users/friend_status_tracker.h"

#include <set>

#include "content/records/friend_status.h"
#include "engine/engine.h"
#include "lobby_server/host/server_adapter.h"
#include "lobby_server/parties/invitations.h"
#include "lobby_server/parties/parties.h"

namespace vorrak {

VORRAK_TYPE(FriendStatusTracker);

void FriendStatusTracker::Describe(Type<FriendStatusTracker>& type) {
  type.Call("RequestFriendsStatus", &FriendStatusTracker::RequestFriendsStatus, From::Client);
}

void FriendStatusTracker::Init(Users& newUsers, IServerAdapter& newLobby, Parties& newParties,
                               matchmaking::Invitations& newInvitations) {
  users = newUsers;
  lobby = newLobby;
  parties = newParties;
  invitations = newInvitations;
}

void FriendStatusTracker::RequestFriendsStatus(const std::string& accountID,
                                               const std::vector<std::string>& friendIds,
                                               const std::string& actionID, bool isForInvitation,
                                               CallInfo call) {
  const std::shared_ptr<User> asker = users->GetActing(call.sender, accountID);
  // A caller who is not acting for that account gets no reply at all.
  if (!asker) return;
  std::set<std::string> invited;
  for (const auto& invitation : invitations->FindAllByUser(*asker)) invited.insert(invitation->recipient->id);

  // The order decides when several states apply. Matchmaking wins over all others; party and
  // invitation count only when the client asks in order to invite. An id with no user can still be
  // InviteSent, since that test comes before Offline.
  const auto statusOf = [&](const std::string& id) {
    const std::shared_ptr<User> user = users->GetWithID(id);
    if (user && user->isInMatchmaking) return FriendStatusType::InMatchmaking;
    if (isForInvitation && user && parties->GetWithUser(*user)) return FriendStatusType::InParty;
    if (isForInvitation && invited.contains(id)) return FriendStatusType::InviteSent;
    if (!user) return FriendStatusType::Offline;
    return user->isInMatch ? FriendStatusType::InMatch : FriendStatusType::Available;
  };
  std::vector<FriendStatus> statuses;
  // Keeps the order of the request, and a repeated id gets a repeated entry.
  for (const std::string& id : friendIds) statuses.push_back({id, statusOf(id)});
  lobby->RPC(call.sender, "RecievedFriendStatus", static_cast<int>(statuses.size()), statuses, actionID);
}

}  // namespace vorrak
