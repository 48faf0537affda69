#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class ClientChat;
class InputField;
class NavigationHistory;
class ScrollArea;
class Text;

// Which of the lobby's relays a conversation goes through.
enum class ChatType { Room, Private, Party };
VORRAK_ENUM(ChatType, Room, Private, Party)

// One line of a conversation.
class ChatBoxView : public Component {
 public:
  static void Describe(Type<ChatBoxView>& type);

  void SetText(const std::string& name, const std::string& message);

 private:
  Handle<Text> nameTxt;
  Handle<Text> messageTxt;
};

// One conversation: its lines, the field to type in and the send button.
class ChatView : public Component {
 public:
  static void Describe(Type<ChatView>& type);

  void OnSendClick();
  void Open(const std::string& friendName);
  void ShowMessage(const std::string& displayName, const std::string& message);
  void ClearMessages();
  void CloseChat();

  void SetID(std::string newId) { id = std::move(newId); }
  void SetChatType(vorrak::ChatType type) { chatType = type; }
  const std::string& ID() const { return id; }
  vorrak::ChatType ChatType() const { return chatType; }
  std::size_t MessageCount() const { return messages.size(); }

  SceneEvent Opened;
  // With the room's id, the text and the kind.
  Event<std::string, std::string, vorrak::ChatType> MessageSendClicked;
  Event<std::string, vorrak::ChatType> ChatRoomClosed;

 private:
  Handle<Text> friendNameTxt;
  Handle<InputField> messageInput;
  Handle<ChatBoxView> chatBox;
  vorrak::ChatType chatType = vorrak::ChatType::Private;
  Handle<ScrollArea> scrollRect;

  std::string id;
  std::vector<Handle<ChatBoxView>> messages;
};

// The conversations that are open, by room: a friend's id for a private one, the party's id for the party's.
class ChatController : public Component {
 public:
  static void Describe(Type<ChatController>& type);

  void AddChatView(const std::string& roomId, ChatView& panel);
  void RemoveChatView(const std::string& roomId, ChatType type);
  void RemovePartyChat();
  void TurnOffAllPrivates();
  void CloseAllPrivates();
  Handle<ChatView> GetByID(const std::string& id) const;
  // Not registered.
  ChatView& CreateView();
  void OnMessageSendClicked(const std::string& id, const std::string& text, ChatType type);

 private:
  void Awake() override;
  void OnPrivateMessage(const std::string& roomId, const std::string& name, const std::string& text);
  // A new panel is titled `title`; a line's `name` may be empty.
  void ShowPrivateLine(const std::string& roomId, const std::string& title, const std::string& name,
                       const std::string& text);
  void OnPartyMessage(const std::string& roomId, const std::string& name, const std::string& text);
  void ShowFriendsPage();
  void Unsubscribe(ChatView& panel);

  std::vector<Handle<ChatView>> chatViews;
  Handle<GameObject> friendListView;
  Handle<ChatView> chatView;
  Handle<ClientChat> model;
  // Through which a message brings the friends page in.
  Handle<NavigationHistory> navigation;
};

}  // namespace vorrak
