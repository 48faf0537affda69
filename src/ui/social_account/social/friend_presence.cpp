/*
 * Sends the lobby requests for players' status and routes each reply to whoever asked, by a
 * request id that travels with the call; a small separate panel asks about a friend invitation and
 * raises the player's answer.
 */
#include "ui/social_account/social/friend_presence.h"

#include "core/guid.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "services/account/account.h"
#include "services/lobby/lobby_connecter.h"
#include "services/service.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(FriendListCallbacks);

void FriendListCallbacks::Describe(Type<FriendListCallbacks>& type) {
  type.Call("RecievedFriendStatus", &FriendListCallbacks::RecievedFriendStatus, From::Server);
}

void FriendListCallbacks::Init() {
  // Callable any number of times: the listener is added once, and while no lobby was found the
  // next call tries again.
  if (lobby) return;
  lobby = Service::LobbyConnector();
  if (lobby) lobby->AddListener(*this);
}

void FriendListCallbacks::OnDestroy() {
  if (lobby) lobby->RemoveListener(*this);
}

std::string FriendListCallbacks::RequestFriendsStatus(const std::vector<std::string>& accountIds,
                                                      Answer success, bool isForInvitation) {
  Init();
  std::string requestId = Guid::New().ToBase64();
  // Stored before the call goes out, so that the reply finds its callback however soon it comes.
  actions[requestId] = std::move(success);
  if (lobby) {
    lobby->RPC("RequestFriendsStatus", Service::Account()->ID(), accountIds, requestId, isForInvitation);
  }
  return requestId;
}

void FriendListCallbacks::RecievedFriendStatus(int, const std::vector<FriendStatus>& statuses,
                                               const std::string& id) {
  const auto found = actions.find(id);
  if (found == actions.end()) return;
  // Taken out of the map before it is called: the callback may send a new request, which changes
  // the map, and a second reply with the same id finds nothing.
  Answer answer = std::move(found->second);
  actions.erase(found);
  if (answer) answer(statuses);
}

VORRAK_TYPE(ConfirmFriendView);

void ConfirmFriendView::Describe(Type<ConfirmFriendView>& type) {
  type.Field("messageText", &ConfirmFriendView::messageText)
      .Field("messageShowed", &ConfirmFriendView::messageShowed)
      .Method("OnMessageConfirmed", &ConfirmFriendView::OnMessageConfirmed)
      .Method("OnMessageDeclined", &ConfirmFriendView::OnMessageDeclined);
}

void ConfirmFriendView::SetMessage(const std::string& text) {
  ShowText(messageText, text);
}

void ConfirmFriendView::ShowMessage(const std::string& text) {
  if (!text.empty()) SetMessage(text);
  messageShowed.Raise();
}

}  // namespace vorrak
