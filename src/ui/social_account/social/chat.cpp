/*
 * Keeps the lobby's open conversations and the panels that show them. The controller listens to
 * the model's private and party messages, finds the panel whose id matches the room and appends a
 * line; a private room without a panel gets one cloned from a template. When the player sends, the
 * panel raises its id, text and kind, and the controller hands them to the model's call for that
 * kind. Closing a panel raises an event by which the controller forgets it. A panel has to pass
 * through AddChatView first, which gives it its id and subscribes to both events.
 */
#include "ui/social_account/social/chat.h"

#include <algorithm>

#include "content/records/friend_status.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/scene.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/text.h"
#include "services/lobby/client_chat.h"
#include "services/lobby/lobby_connecter.h"
#include "services/service.h"
#include "services/social/friends_list.h"
#include "ui/kit/navigation_history.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {
namespace {

// A copy of a template under the template's parent, where the parent's layout places it.
GameObject& CloneBeside(const GameObject& original) {
  GameObject& copy = Instantiate(original, {.parent = original.Parent()});
  // Switched on explicitly, so a copy shows even where the template itself is kept switched off.
  copy.SetActive(true);
  copy.SetLocalScale(Vec3(1));
  // The cast serves only to read the template's offset; nothing is written to the template.
  RectTransform::Of(copy).offset = RectTransform::Of(const_cast<GameObject&>(original)).offset;
  return copy;
}

}  // namespace

VORRAK_TYPE(ChatBoxView);

void ChatBoxView::Describe(Type<ChatBoxView>& type) {
  type.Field("nameTxt", &ChatBoxView::nameTxt).Field("messageTxt", &ChatBoxView::messageTxt);
}

void ChatBoxView::SetText(const std::string& name, const std::string& message) {
  ShowText(nameTxt, name);
  // A line of the lobby's own has no sender, and then no empty row for one.
  if (nameTxt) nameTxt->Host().SetActive(!name.empty());
  ShowText(messageTxt, message);
}

VORRAK_TYPE(ChatView);

void ChatView::Describe(Type<ChatView>& type) {
  type.Field("friendNameTxt", &ChatView::friendNameTxt)
      .Field("messageInput", &ChatView::messageInput)
      .Field("chatBox", &ChatView::chatBox)
      .Field("Opened", &ChatView::Opened)
      .Field("chatType", &ChatView::chatType)
      .Field("scrollRect", &ChatView::scrollRect)
      .Method("OnSendClick", &ChatView::OnSendClick)
      .Method("CloseChat", &ChatView::CloseChat)
      .Method("ClearMessages", &ChatView::ClearMessages);
}

void ChatView::OnSendClick() {
  if (!messageInput) return;
  const std::string text = messageInput->GetText();
  // With nobody subscribed the text would go nowhere, so it stays in the field instead of being
  // cleared.
  if (text.empty() || !MessageSendClicked.HasSubscribers()) return;
  MessageSendClicked.Raise(id, text, chatType);
  messageInput->Clear();
}

void ChatView::Open(const std::string& friendName) {
  Opened.Raise();
  ShowText(friendNameTxt, friendName);
}

void ChatView::ShowMessage(const std::string& displayName, const std::string& message) {
  if (chatBox) {
    GameObject& line = CloneBeside(chatBox->Host());
    Handle<ChatBoxView> box = line.GetComponent<ChatBoxView>();
    box->SetText(displayName, message);
    // Kept for ClearMessages, and for MessageCount, by which AddChatView tells whether a party
    // panel still needs its earlier lines.
    messages.push_back(box);
  }
  if (scrollRect) scrollRect->ScrollToEnd();
}

void ChatView::ClearMessages() {
  for (const Handle<ChatBoxView>& line : messages) {
    if (line) line->Host().Destroy();
  }
  messages.clear();
}

void ChatView::CloseChat() {
  // Raised while the id is still set: the controller looks the panel up by it, and with an empty
  // id the panel would stay registered.
  ChatRoomClosed.Raise(id, chatType);
  id.clear();
}

VORRAK_TYPE(ChatController);

void ChatController::Describe(Type<ChatController>& type) {
  type.Field("friendListView", &ChatController::friendListView)
      .Field("chatView", &ChatController::chatView)
      .Field("model", &ChatController::model)
      .Field("navigation", &ChatController::navigation);
}

void ChatController::Awake() {
  if (!model) return;
  model->PrivateMessageRecieved.Add(*this, &ChatController::OnPrivateMessage);
  model->PartyMessageRecieved.Add(*this, &ChatController::OnPartyMessage);
}

void ChatController::AddChatView(const std::string& roomId, ChatView& panel) {
  // One panel for each room: if the id is taken, the new panel gets neither an id nor
  // subscriptions.
  if (GetByID(roomId)) return;
  panel.MessageSendClicked.Add(*this, &ChatController::OnMessageSendClicked);
  panel.ChatRoomClosed.Add(*this, &ChatController::RemoveChatView);
  panel.SetID(roomId);
  chatViews.emplace_back(&panel);
  // A party's panel in a new lobby scene starts empty: it takes up the party's lines from before.
  const auto& lobby = Service::LobbyConnector();
  // Only an empty panel for the very room whose lines the lobby holds is filled. A panel that has
  // lines already would show them twice, and another party's lines do not belong here.
  if (lobby && panel.ChatType() == ChatType::Party && panel.MessageCount() == 0 &&
      lobby->PartyChatRoom == roomId) {
    for (const ILobbyConnecter::ChatLine& line : lobby->PartyChat) panel.ShowMessage(line.name, line.text);
  }
}

// Undoes the subscriptions of AddChatView. A party panel outlives its conversation, and if it were
// registered again with the old subscriptions in place, each send would arrive twice.
void ChatController::Unsubscribe(ChatView& panel) {
  panel.MessageSendClicked.Remove(*this);
  panel.ChatRoomClosed.Remove(*this);
}

void ChatController::RemoveChatView(const std::string& roomId, ChatType type) {
  const auto found = std::ranges::find_if(
      chatViews, [&](const Handle<ChatView>& panel) { return panel && panel->ID() == roomId; });
  if (found == chatViews.end()) return;
  // The handle is copied out before the erase, which invalidates the iterator.
  Handle<ChatView> panel = *found;
  chatViews.erase(found);
  Unsubscribe(*panel);
  // A private panel goes with its conversation; a room's or party's panel stays in the scene and
  // can be registered again.
  if (type == ChatType::Private) panel->Host().Destroy();
}

// Finds the party's panel by its kind, so the caller need not know the room id. The panel keeps
// its id and its lines, and no ChatRoomClosed is raised.
void ChatController::RemovePartyChat() {
  const auto found = std::ranges::find_if(
      chatViews, [](const Handle<ChatView>& panel) { return panel && panel->ChatType() == ChatType::Party; });
  if (found == chatViews.end()) return;
  Handle<ChatView> panel = *found;
  chatViews.erase(found);
  Unsubscribe(*panel);
}

// Only hides the panels: they stay registered with their lines, and GetByID still finds them.
// CloseAllPrivates is the one that ends the conversations.
void ChatController::TurnOffAllPrivates() {
  for (const Handle<ChatView>& panel : chatViews) {
    if (panel && panel->ChatType() == ChatType::Private) panel->Host().SetActive(false);
  }
}

void ChatController::CloseAllPrivates() {
  // Works on a copy, because CloseChat leads through ChatRoomClosed to RemoveChatView, which
  // erases from chatViews in the middle of the loop.
  const std::vector<Handle<ChatView>> panels = chatViews;
  for (const Handle<ChatView>& panel : panels) {
    if (panel && panel->ChatType() == ChatType::Private) panel->CloseChat();
  }
}

Handle<ChatView> ChatController::GetByID(const std::string& id) const {
  for (const Handle<ChatView>& panel : chatViews) {
    if (panel && panel->ID() == id) return panel;
  }
  return nullptr;
}

// Needs the template to be set. GetByID does not find the new panel until AddChatView has
// registered it.
ChatView& ChatController::CreateView() {
  GameObject& copy = CloneBeside(chatView->Host());
  return *copy.GetComponent<ChatView>();
}

void ChatController::OnMessageSendClicked(const std::string& id, const std::string& text, ChatType type) {
  if (!model) return;
  switch (type) {
    case ChatType::Room:
      model->SendRoomMessage(id, text);
      break;
    case ChatType::Private:
      model->SendPrivateMessage(id, text);
      break;
    case ChatType::Party:
      model->SendPartyMessage(id, text);
      break;
  }
}

// The page comes in as the Friends button brings it: the page in front goes, and Back leads to it again.
void ChatController::ShowFriendsPage() {
  if (!friendListView) return;
  // Under a switched-off parent the page would stay invisible even when switched on itself.
  if (Handle<GameObject> parent = friendListView->Parent()) parent->SetActive(true);
  const Handle<ViewTransitionEvents> page = friendListView->GetComponent<ViewTransitionEvents>();
  if (!navigation || !page) return friendListView->SetActive(true);
  const Handle<ViewTransitionEvents> front =
      navigation->History().empty() ? Handle<ViewTransitionEvents>() : navigation->History().back();
  // A page already in front and showing is left alone, so a run of messages does not open it again
  // for each one.
  if (front == page && friendListView->IsActiveSelf()) return;
  navigation->Open(*page);
}

void ChatController::OnPrivateMessage(const std::string& roomId, const std::string& name,
                                      const std::string& text) {
  // Both sender and text have to match, so a player who merely bears that name still has their
  // messages shown as usual.
  if (name == kUndeliveredSender && text == kUndeliveredLine) {
    // The lobby's own line, in its words: the player reads it in theirs, in the friend's conversation.
    const Handle<ICloudFriendsList>& friends = Service::FriendsList();
    return ShowPrivateLine(roomId, friends ? friends->GetNameByID(roomId) : std::string(), "",
                           Localization::Get("Chat/undelivered"));
  }
  ShowPrivateLine(roomId, name, name, text);
}

void ChatController::ShowPrivateLine(const std::string& roomId, const std::string& title,
                                     const std::string& name, const std::string& text) {
  // Hides the other private panels first, so that just the conversation the line belongs to is on
  // show afterwards.
  TurnOffAllPrivates();
  if (Handle<ChatView> panel = GetByID(roomId)) {
    ShowFriendsPage();
    panel->Host().SetActive(true);
    panel->ShowMessage(name, text);
    return;
  }
  if (!chatView) return;
  ChatView& panel = CreateView();
  // Registered before the line is shown, so the next message from this room finds the panel and
  // takes the branch above. Only a new panel is given the title; an existing one keeps its own.
  AddChatView(roomId, panel);
  panel.ShowMessage(name, text);
  ShowFriendsPage();
  panel.Open(title);
}

void ChatController::OnPartyMessage(const std::string& roomId, const std::string& name,
                                    const std::string& text) {
  Handle<ChatView> panel = GetByID(roomId);
  // Unlike a private message, a party's message never creates a panel: without one the line is
  // only logged here.
  if (!panel) {
    Log::Message("Chat view null. ID: " + roomId);
    return;
  }
  panel->ShowMessage(name, text);
}

}  // namespace vorrak
