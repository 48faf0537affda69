/*
 * Declares the friends page, its rows, the add-friend form and the controller that ties them to
 * the backend. A press on a row raises an event carrying the row; the page turns it into an event
 * carrying only the friend's id, so listeners on the page need not know the rows. The controller
 * holds the page through IFriendsListView, which keeps it apart from the concrete view and its
 * scene objects. Data goes the other way as FriendInfo values, handed to the page as a whole list
 * or one friend at a time.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"
#include "engine/task.h"
#include "ui/social_account/social/friend_presence.h"

namespace vorrak {

// The header uses these types only through handles and references, so forward declarations are
// enough. A source file that calls into one of them has to include its full header.
class ChatController;
class Control;
class EmailValidator;
class FacebookInviter;
class ICloudFriendsList;
class InvitationsController;
class Text;
class UsernameValidator;
struct Friend;

// One friend's row: the name in the colour of where they are, and a chat or a remove button.
class FriendButton : public Component {
 public:
  static void Describe(Type<FriendButton>& type);

  void SetFriendInfo(const FriendInfo& info);
  void ToggleRemoveButton(bool on);
  // Returns a reference into the row. A caller that may destroy the row while it still needs the
  // id has to copy the string first.
  const std::string& ID() const { return id; }

  // Bound to the row's three buttons.
  void OnSelectClick() { SelectClicked.Raise(*this); }
  void OnMessageClick() { MessageClicked.Raise(*this); }
  void OnRemoveClick() { RemoveClicked.Raise(*this); }

  // Handlers get a reference to the row itself, valid only while the row exists. Keep the id, not
  // the reference, for work that finishes later.
  Event<FriendButton&> SelectClicked;
  Event<FriendButton&> MessageClicked;
  Event<FriendButton&> RemoveClicked;

 private:
  Handle<Text> nameTxt;
  Handle<Text> statusTxt;
  Handle<GameObject> messageBtn;
  Handle<GameObject> removeBtn;
  Handle<Control> selectButton;
  std::string id;
};

// What the friends page offers its controller.
class IFriendsListView {
 public:
  // Virtual so that an implementation can be destroyed correctly through a pointer to this
  // interface.
  virtual ~IFriendsListView() = default;

  virtual Event<>& FriendsInvited() = 0;
  virtual Event<>& ViewEnabled() = 0;
  virtual Event<>& ViewDisabled() = 0;
  // Each with the friend's id.
  virtual Event<std::string>& FriendRemoved() = 0;
  virtual Event<std::string>& FriendSelected() = 0;
  virtual Event<std::string>& FriendChatClicked() = 0;

  virtual void SetFriends(const std::vector<FriendInfo>& friends) = 0;
  virtual void AddFriend(const FriendInfo& info) = 0;
  virtual void RemoveFriend(const std::string& id) = 0;
  virtual void ShowForeverAloneView() = 0;
  virtual void ShowSuccessView(const std::string& text) = 0;
  virtual void ShowErrorView(const std::string& text) = 0;
};

// The friends page: a row a friend, the panel for having none, and the page's notices.
class FriendsListView : public Component, public IFriendsListView {
 public:
  static void Describe(Type<FriendsListView>& type);

  // The accessors return the private event objects by reference, so a handler added through the
  // interface is registered on the very event that the page raises.
  Event<>& FriendsInvited() override { return friendsInvited; }
  Event<>& ViewEnabled() override { return viewEnabled; }
  Event<>& ViewDisabled() override { return viewDisabled; }
  Event<std::string>& FriendRemoved() override { return friendRemoved; }
  Event<std::string>& FriendSelected() override { return friendSelected; }
  Event<std::string>& FriendChatClicked() override { return friendChatClicked; }

  void SetFriends(const std::vector<FriendInfo>& friends) override;
  void AddFriend(const FriendInfo& info) override;
  void RemoveFriend(const std::string& id) override;
  void ShowForeverAloneView() override;
  void ShowSuccessView(const std::string& text) override;
  // Only passes the text on as an event. The rows and the panels stay as they are after an error.
  void ShowErrorView(const std::string& text) override { ErrorOccurred.Raise(text); }

  // Here the row is exchanged for its friend's id. With a row whose ID() is "42", listeners of
  // FriendSelected receive "42" and no link to the row.
  void OnFriendSelected(FriendButton& row) { friendSelected.Raise(row.ID()); }
  void OnFriendChatClicked(FriendButton& row) { friendChatClicked.Raise(row.ID()); }
  void OnFriendRemoveClick(FriendButton& row);
  void OnRemoveButtonClick();
  void OnInviteFriendClicked() { friendsInvited.Raise(); }
  void TestFriends();

  // This is the live list, not a snapshot. Adding or removing a row while a caller iterates over
  // it can invalidate that iteration.
  const std::vector<Handle<FriendButton>>& Rows() const { return friendButtons; }
  bool IsRemoveStateActive() const { return isRemoveStateActive; }

  SceneEventOf<std::string> OperationSuccedded;
  SceneEventOf<std::string> ErrorOccurred;
  SceneEventOf<std::string> StatusUpdated;

 private:
  void OnEnable() override;
  // Raised whenever the component is disabled, whatever the cause, so listeners need no separate
  // signal for each way of leaving the page.
  void OnDisable() override { viewDisabled.Raise(); }
  void CreateRow(const FriendInfo& info);
  void OfferEditingIfAny();

  Handle<GameObject> friendViewGO;
  Handle<GameObject> friendsUpdating;
  Handle<GameObject> foreverAlone;
  Handle<GameObject> editButton;
  bool isRemoveStateActive = false;
  std::vector<Handle<FriendButton>> friendButtons;

  Event<> friendsInvited;
  Event<> viewEnabled;
  Event<> viewDisabled;
  Event<std::string> friendRemoved;
  Event<std::string> friendSelected;
  Event<std::string> friendChatClicked;
};

// The form that adds a friend by user name or by e-mail.
class AddFriendView : public Component {
 public:
  static void Describe(Type<AddFriendView>& type);

  void OnAddClick();
  void ShowSuccessView(const std::string& friendName);
  // Like ShowErrorView, this only raises a scene event; the form keeps no status of its own here.
  void ShowStatusView() { ShowStatus.Raise(); }
  void ShowErrorView(const std::string& error) { ShowError.Raise(error); }

  // With the user name and the e-mail, one of them empty.
  Event<std::optional<std::string>, std::optional<std::string>> AddFriendClicked;
  SceneEventOf<std::string> ShowSuccess;
  SceneEventOf<std::string> ShowError;
  SceneEvent ShowStatus;

 private:
  Handle<EmailValidator> emailValidator;
  Handle<UsernameValidator> nameValidator;
  std::string bothFieldsEmptyErrorMessage;
};

// Keeps the friends page in step with the friends the backend keeps and where the lobby sees them.
class FriendsListController : public Object {
 public:
  FriendsListController(Handle<IFriendsListView> view, Handle<AddFriendView> addFriendView,
                        Handle<FacebookInviter> fbInviter, Handle<ChatController> chatController,
                        Handle<FriendListCallbacks> friendListCallbacks,
                        Handle<InvitationsController> invitationController);
  ~FriendsListController() override;

  // Seconds between two questions about the friends' whereabouts while the page shows.
  static constexpr double kPresencePollSeconds = 10;

 private:
  void OnViewEnabled();
  void OnViewDisabled();
  void OnFriendsFetched(const std::vector<Friend>& friends);
  void OnFetchFailed(const std::string& error);
  void StartPolling();
  Task PollPresence();
  void OnPresenceReceived(const std::vector<FriendStatus>& statuses);
  void OnFriendSelected(const std::string& id);
  void OnAddFriendClicked(const std::optional<std::string>& name, const std::optional<std::string>& email);
  void OnFriendAdded(const Friend& added);
  void OnFriendRemoved(const std::string& id);
  void OnFriendsInvited();

  // Held as the interface, so another implementation of the page can be put here without a change
  // to the controller's type.
  Handle<IFriendsListView> view;
  Handle<AddFriendView> addFriendView;
  Handle<ICloudFriendsList> model;
  Handle<FacebookInviter> fbInviter;
  // An absent list and an empty one are different states: no value means that no list is held,
  // while an empty vector means a list with no friends in it. Test for the value before reading
  // it.
  std::optional<std::vector<FriendInfo>> friendList;
  bool didInitView = false;
  bool updatingFriendsList = false;
  std::string friendToRemove;
  Handle<ChatController> chatController;
  Handle<FriendListCallbacks> friendListCallbacks;
  Handle<InvitationsController> invitationController;
  Routine poll;
};

}  // namespace vorrak
