/*
 * Runs the friends page: the rows, the form that adds a friend, and the controller that ties both
 * to the friends service, the lobby's presence and the chat. Showing the page fetches the friends,
 * after which a routine keeps asking for their presence. Each answer updates and sorts the
 * controller's friendList, and the view rebuilds its rows from that list, so a change made to the
 * rows alone is lost at the next answer. Fetched friends therefore appear with the first presence
 * answer, not with the fetch. Clicks travel the other way, from row to view to controller.
 */
#include "ui/social_account/social/friends_list.h"

#include <algorithm>
#include <cctype>

#include "core/guid.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/scene.h"
#include "engine/ui/control.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/account/account.h"
#include "services/service.h"
#include "services/social/facebook_inviter.h"
#include "services/social/friends_list.h"
#include "services/social/social_service.h"
#include "ui/kit/optional_widgets.h"
#include "ui/social_account/account/input_validators.h"
#include "ui/social_account/social/chat.h"
#include "ui/social_account/social/invitations.h"

namespace vorrak {
namespace {

struct StatusLook {
  Color color;
  // Absent where the row's button keeps its state.
  std::optional<bool> selectable;
  // What the row says of the friend; empty where it says nothing.
  const char* term = "";
};

// Splits 0xRRGGBB into channels from 0 to 1, fully opaque: 0xFF5D6C gives 255/255 = 1 for red,
// 93/255 = 0.365 for green and 108/255 = 0.424 for blue.
constexpr Color FromRgb(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
          static_cast<float>(rgb & 0xFF) / 255, 1};
}

// The interface palette's green, coral, muted and text: each reads on the dark panels where pure green,
// red, grey and black would not.
constexpr Color kFree = FromRgb(0x5DFFB0);
constexpr Color kBusy = FromRgb(0xFF5D6C);
constexpr Color kAway = FromRgb(0x9AA3CC);
constexpr Color kPlain = FromRgb(0xEEF1FF);

StatusLook LookOf(FriendStatusType status) {
  switch (status) {
    case FriendStatusType::Available:
      return {kFree, true, "Presence/available"};
    case FriendStatusType::InMatch:
      return {kBusy, false, "Presence/in_match"};
    case FriendStatusType::Offline:
      return {kAway, false, "Presence/offline"};
    case FriendStatusType::InviteSent:
    case FriendStatusType::InParty:
      // No selectable and no term: the row only changes the colour of the name, while its button
      // and status text stay as they were.
      return {kPlain, std::nullopt};
    case FriendStatusType::InMatchmaking:
      return {kAway, false, "Presence/in_matchmaking"};
  }
  // Reached only by a value that is none of the enumerators; the row's button and status text are
  // then left alone.
  return {};
}

// Names in the order a reader expects: letters before their case.
bool NameBefore(const FriendInfo& a, const FriendInfo& b) {
  // Compares in lower case, so "ada" comes before "Bram", where plain characters would put B (66)
  // before a (97). The casts matter because tolower is undefined for negative values, which the
  // bytes of an accented letter can be where char is signed. Names that differ only in case count
  // as equal.
  return std::ranges::lexicographical_compare(a.displayName, b.displayName, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

VORRAK_TYPE(FriendButton);

void FriendButton::Describe(Type<FriendButton>& type) {
  type.Field("nameTxt", &FriendButton::nameTxt)
      .Field("statusTxt", &FriendButton::statusTxt)
      .Field("messageBtn", &FriendButton::messageBtn)
      .Field("removeBtn", &FriendButton::removeBtn)
      .Field("selectButton", &FriendButton::selectButton)
      .Method("OnSelectClick", &FriendButton::OnSelectClick)
      .Method("OnMessageClick", &FriendButton::OnMessageClick)
      .Method("OnRemoveClick", &FriendButton::OnRemoveClick);
}

void FriendButton::SetFriendInfo(const FriendInfo& info) {
  const StatusLook look = LookOf(info.status);
  if (nameTxt) nameTxt->SetColor(look.color);
  if (selectButton && look.selectable) selectButton->SetInteractable(*look.selectable);
  ShowText(nameTxt, info.displayName);
  // Tests the term's first character, so an empty term skips both the colour and the text.
  if (statusTxt && *look.term) {
    statusTxt->SetColor(look.color);
    statusTxt->SetTerm(Term{look.term});
  }
  // Every click on the row is reported with this id, and the view finds the row by it.
  id = info.id;
}

// Exactly one of the two buttons is offered at a time: messaging normally, removal while the list
// is edited.
void FriendButton::ToggleRemoveButton(bool on) {
  SetShown(messageBtn, !on);
  SetShown(removeBtn, on);
}

VORRAK_TYPE(FriendsListView);

void FriendsListView::Describe(Type<FriendsListView>& type) {
  type.Field("friendViewGO", &FriendsListView::friendViewGO)
      .Field("friendsUpdating", &FriendsListView::friendsUpdating)
      .Field("foreverAlone", &FriendsListView::foreverAlone)
      .Field("editButton", &FriendsListView::editButton)
      .Field("OperationSuccedded", &FriendsListView::OperationSuccedded)
      .Field("ErrorOccurred", &FriendsListView::ErrorOccurred)
      .Field("StatusUpdated", &FriendsListView::StatusUpdated)
      .Method("OnRemoveButtonClick", &FriendsListView::OnRemoveButtonClick)
      .Method("OnInviteFriendClicked", &FriendsListView::OnInviteFriendClicked)
      .Method("TestFriends", &FriendsListView::TestFriends);
}

void FriendsListView::OnEnable() {
  isRemoveStateActive = false;
  // This is the template the rows are copied from, not a friend; CreateRow switches each copy on.
  SetShown(friendViewGO, false);
  OfferEditingIfAny();
  // Comes last, since it is what makes the controller fetch friends or resume polling, and the
  // view should be reset by then.
  viewEnabled.Raise();
}

// An empty list has nothing to edit, so it offers no editing; a list that empties leaves the editing with it.
void FriendsListView::OfferEditingIfAny() {
  if (friendButtons.empty()) isRemoveStateActive = false;
  SetShown(editButton, !friendButtons.empty());
}

void FriendsListView::CreateRow(const FriendInfo& info) {
  if (!friendViewGO) return;
  GameObject& copy = Instantiate(*friendViewGO, {.parent = friendViewGO->Parent()});
  copy.SetActive(true);
  copy.SetLocalScale(Vec3(1));
  RectTransform::Of(copy).offset = RectTransform::Of(*friendViewGO).offset;
  Handle<FriendButton> row = copy.GetComponent<FriendButton>();
  if (!row) return;
  row->SetFriendInfo(info);
  row->SelectClicked.Add(*this, &FriendsListView::OnFriendSelected);
  row->MessageClicked.Add(*this, &FriendsListView::OnFriendChatClicked);
  row->RemoveClicked.Add(*this, &FriendsListView::OnFriendRemoveClick);
  // A row that comes while the list is being edited can be removed too.
  row->ToggleRemoveButton(isRemoveStateActive);
  friendButtons.push_back(row);
  // Has to follow the push_back: with the list still empty it would end the editing and hide the
  // edit button.
  OfferEditingIfAny();
}

void FriendsListView::SetFriends(const std::vector<FriendInfo>& friends) {
  for (const Handle<FriendButton>& row : friendButtons) {
    if (row) row->Host().Destroy();
  }
  // The list may be empty here only for a moment. OfferEditingIfAny does not run until CreateRow
  // has added a row, so a player who is editing stays in that mode when a presence answer rebuilds
  // the rows. Calling it right after the clear would end the editing at each answer.
  friendButtons.clear();
  for (const FriendInfo& info : friends) CreateRow(info);
  // Matters when no friends came in: then no CreateRow has run, and this call hides the edit
  // button.
  OfferEditingIfAny();
  // A friend who came while the page said there were none takes the empty-list panel away.
  if (!friends.empty()) SetShown(foreverAlone, false);
  SetShown(friendsUpdating, false);
}

void FriendsListView::AddFriend(const FriendInfo& info) {
  CreateRow(info);
}

void FriendsListView::RemoveFriend(const std::string& id) {
  const auto found = std::ranges::find_if(
      friendButtons, [&](const Handle<FriendButton>& row) { return row && row->ID() == id; });
  if (found != friendButtons.end()) {
    (*found)->Host().Destroy();
    friendButtons.erase(found);
  }
  // Checked even when no row had that id, so a list that is empty already also ends up with the
  // empty-list panel.
  if (friendButtons.empty()) ShowForeverAloneView();
}

void FriendsListView::ShowForeverAloneView() {
  OfferEditingIfAny();
  SetShown(foreverAlone, true);
  SetShown(friendsUpdating, false);
}

// A success with nothing to say, such as an added friend, whose words come from the form, only takes the
// empty-list panel away: a notice without text would flash up and be replaced.
void FriendsListView::ShowSuccessView(const std::string& text) {
  if (!text.empty()) OperationSuccedded.Raise(text);
  SetShown(foreverAlone, false);
}

void FriendsListView::OnFriendRemoveClick(FriendButton& row) {
  // This only asks for the removal. The row stays until the controller gets the service's answer
  // and calls RemoveFriend, and a failed removal leaves it in place.
  friendRemoved.Raise(row.ID());
  StatusUpdated.Raise(Localization::Get("StatusMessages/removing_friend"));
}

void FriendsListView::OnRemoveButtonClick() {
  // The state is kept as well as applied, since rows created later read it.
  isRemoveStateActive = !isRemoveStateActive;
  for (const Handle<FriendButton>& row : friendButtons) {
    if (row) row->ToggleRemoveButton(isRemoveStateActive);
  }
}

void FriendsListView::TestFriends() {
  static constexpr const char* kNames[] = {"Ada",  "Bram", "Cleo",   "Dov", "Esme",
                                           "Fitz", "Gwen", "Hollis", "Ines"};
  std::vector<FriendInfo> friends;
  // Only id and name are given, so the status stays Offline and the rows look like those of absent
  // friends, with a select button that cannot be pressed.
  for (const char* name : kNames) friends.push_back({Guid::New().ToString().substr(0, 5), name});
  SetFriends(friends);
}

VORRAK_TYPE(AddFriendView);

void AddFriendView::Describe(Type<AddFriendView>& type) {
  type.Field("emailValidator", &AddFriendView::emailValidator)
      .Field("nameValidator", &AddFriendView::nameValidator)
      .Field("bothFieldsEmptyErrorMessage", &AddFriendView::bothFieldsEmptyErrorMessage)
      .Field("ShowSuccess", &AddFriendView::ShowSuccess)
      .Field("ShowError", &AddFriendView::ShowError)
      .Field("ShowStatus", &AddFriendView::ShowStatus)
      .Method("OnAddClick", &AddFriendView::OnAddClick);
}

// The validators answer with terms. With both fields filled the player has not said which one they meant,
// and is asked to keep one. A guest's name is the game's own making and may hold what a chosen name may not,
// such as a run of digits, so it goes to the lookup, which tells the player what a guest can be.
void AddFriendView::OnAddClick() {
  // A missing validator counts as an empty field. A filled name or email thus proves that its
  // validator exists, which is why the branches below use it without another check.
  const std::string name = nameValidator ? nameValidator->InputText() : "";
  const std::string email = emailValidator ? emailValidator->InputText() : "";
  if (name.empty() && email.empty()) {
    ShowError.Raise(Localization::Get(bothFieldsEmptyErrorMessage));
  } else if (email.empty()) {
    if (!IsGuestName(name) && !nameValidator->Validate()) {
      ShowError.Raise(Localization::Get(nameValidator->ErrorMessage()));
    } else {
      // Exactly one of the two values is passed on, the other being absent; the controller tells
      // by this which lookup to ask for.
      AddFriendClicked.Raise(name, std::nullopt);
    }
  } else if (name.empty()) {
    if (!emailValidator->Validate()) {
      ShowError.Raise(Localization::Get(emailValidator->ErrorMessage()));
    } else {
      AddFriendClicked.Raise(std::nullopt, email);
    }
  } else {
    ShowError.Raise(Localization::Get("Friends/both_fields_filled"));
  }
}

void AddFriendView::ShowSuccessView(const std::string&) {
  ShowSuccess.Raise(Localization::Get("StatusMessages/you_are_now_friends"));
}

FriendsListController::FriendsListController(Handle<IFriendsListView> view,
                                             Handle<AddFriendView> addFriendView,
                                             Handle<FacebookInviter> fbInviter,
                                             Handle<ChatController> chatController,
                                             Handle<FriendListCallbacks> friendListCallbacks,
                                             Handle<InvitationsController> invitationController)
    : view(std::move(view)),
      addFriendView(std::move(addFriendView)),
      model(Service::FriendsList()),
      fbInviter(std::move(fbInviter)),
      chatController(std::move(chatController)),
      friendListCallbacks(std::move(friendListCallbacks)),
      invitationController(std::move(invitationController)) {
  // The parameters share the members' names and have been moved from by now, so the body has to
  // say this-> to reach the members.
  if (this->friendListCallbacks) this->friendListCallbacks->Init();
  if (this->invitationController) {
    // An accepted invitation takes the same path as a friend added through the form.
    this->invitationController->FriendAdded.Add(*this, &FriendsListController::OnFriendAdded);
  }
  if (this->view) {
    this->view->ViewEnabled().Add(*this, &FriendsListController::OnViewEnabled);
    this->view->ViewDisabled().Add(*this, &FriendsListController::OnViewDisabled);
    this->view->FriendRemoved().Add(*this, &FriendsListController::OnFriendRemoved);
    this->view->FriendsInvited().Add(*this, &FriendsListController::OnFriendsInvited);
    this->view->FriendSelected().Add(*this, &FriendsListController::OnFriendSelected);
  }
  if (this->addFriendView) {
    this->addFriendView->AddFriendClicked.Add(*this, &FriendsListController::OnAddFriendClicked);
  }
}

FriendsListController::~FriendsListController() {
  // The routine runs on the callbacks component, which may outlive the controller, and it reads
  // the controller's members on each round.
  poll.Stop();
}

// A friendship either player makes stands for both, so while the page knows no friend it asks again each time
// it is shown: whoever has added the player since is there.
void FriendsListController::OnViewEnabled() {
  // The flag is not made redundant by the list: an invitation accepted before the page was first
  // shown puts one friend in friendList, and without the flag the others would never be fetched.
  if (!didInitView || !friendList || friendList->empty()) {
    didInitView = true;
    if (!model) return;
    const bool withSocial = Service::FacebookService() && Service::FacebookService()->IsLoggedIn();
    model->GetFriends(withSocial, {*this, &FriendsListController::OnFriendsFetched},
                      {*this, &FriendsListController::OnFetchFailed});
    return;
  }
  // The friends are known already, so only the polling, which OnViewDisabled stopped, has to
  // resume.
  if (!updatingFriendsList) StartPolling();
}

void FriendsListController::OnFriendsFetched(const std::vector<Friend>& friends) {
  // friendList is not touched here, so if it was empty it stays so and the next showing asks
  // again. No polling starts, as there is nobody to ask about.
  if (friends.empty()) {
    if (view) view->ShowForeverAloneView();
    return;
  }
  std::vector<FriendInfo> infos;
  // Everyone starts as Offline until the first presence answer says otherwise.
  for (const Friend& person : friends) infos.push_back({person.id, person.name});
  friendList = std::move(infos);
  StartPolling();
}

void FriendsListController::OnFetchFailed(const std::string& error) {
  // Lets the next showing fetch again, even if friendList has gained a friend in the meantime.
  didInitView = false;
  Log::Message("Error updating friends list: " + error);
  if (view) view->ShowErrorView(error);
}

void FriendsListController::StartPolling() {
  // Set before the routine starts, because its loop runs only while this is true. A routine still
  // running just carries on, so there are never two asking side by side.
  updatingFriendsList = true;
  if (poll.IsRunning() || !friendListCallbacks) return;
  poll = friendListCallbacks->StartRoutine(PollPresence());
}

Task FriendsListController::PollPresence() {
  while (updatingFriendsList) {
    if (friendList && !friendList->empty() && friendListCallbacks) {
      std::vector<std::string> ids;
      // The ids are gathered anew each round, so friends added or removed since the last one are
      // taken into account.
      for (const FriendInfo& info : *friendList) ids.push_back(info.id);
      friendListCallbacks->RequestFriendsStatus(
          ids,
          [life = Lifetime(), this](const auto& statuses) {
            // The callback waits in the component's map until the lobby replies, which can be
            // after the controller is gone; the lifetime is checked before `this` is used.
            if (life.Get()) OnPresenceReceived(statuses);
          },
          false);
    }
    // The wait runs from the request, not from its answer, so a slow reply does not hold up the
    // next round.
    co_await Seconds(kPresencePollSeconds);
  }
}

void FriendsListController::OnPresenceReceived(const std::vector<FriendStatus>& statuses) {
  // An answer can arrive after the last friend was removed; the empty-list panel then stays as it
  // is.
  if (!friendList || friendList->empty()) return;
  for (FriendInfo& info : *friendList) {
    const auto found = std::ranges::find_if(
        statuses, [&](const FriendStatus& status) { return status.accountID == info.id; });
    // A friend the answer does not mention keeps the last known status. That lets OnFriendAdded
    // ask about one id and still use this method for the whole list.
    if (found != statuses.end()) info.status = found->status;
  }
  // Stable, so friends whose names compare equal do not swap places from one answer to the next.
  std::ranges::stable_sort(*friendList, NameBefore);
  if (view) view->SetFriends(*friendList);
}

void FriendsListController::OnViewDisabled() {
  updatingFriendsList = false;
  poll.Stop();
  // Ends the private conversations rather than hiding them: their panels are destroyed, and
  // selecting a friend later starts with an empty one.
  if (chatController) chatController->CloseAllPrivates();
}

void FriendsListController::OnFriendSelected(const std::string& id) {
  if (!chatController) return;
  const std::string name = model ? model->GetNameByID(id) : "";
  Handle<ChatView> panel = chatController->GetByID(id);
  if (!panel) {
    chatController->TurnOffAllPrivates();
    ChatView& created = chatController->CreateView();
    chatController->AddChatView(id, created);
    created.Open(name);
    return;
  }
  // Read before TurnOffAllPrivates, which hides this panel too. Selecting a friend thus toggles:
  // if the conversation is showing it is hidden and stays so; if it is hidden it comes back with
  // its lines in place of any other.
  const bool wasActive = panel->Host().IsActiveSelf();
  chatController->TurnOffAllPrivates();
  if (wasActive) return;
  panel->Host().SetActive(true);
  panel->Open(name);
}

void FriendsListController::OnAddFriendClicked(const std::optional<std::string>& name,
                                               const std::optional<std::string>& email) {
  if (!model) return;
  // An email that is present but empty counts as none, and the name is used; a filled email wins
  // over a name. The service gets an empty string for the one not used.
  const bool byEmail = email && !email->empty();
  model->AddFriend({*this, &FriendsListController::OnFriendAdded},
                   {*this,
                    [this](const std::string& error) {
                      if (addFriendView) addFriendView->ShowErrorView(error);
                    }},
                   byEmail ? "" : name.value_or(""), byEmail ? *email : "");
  if (addFriendView) addFriendView->ShowStatusView();
}

void FriendsListController::OnFriendAdded(const Friend& added) {
  if (!friendList) friendList.emplace();
  // The form and an invitation can both report the same person, who would otherwise get two rows.
  const bool known =
      std::ranges::any_of(*friendList, [&](const FriendInfo& info) { return info.id == added.id; });
  if (!known) friendList->push_back({added.id, added.name});
  if (friendListCallbacks) {
    friendListCallbacks->RequestFriendsStatus(
        {added.id},
        [life = Lifetime(), this](const auto& statuses) {
          if (life.Get()) OnPresenceReceived(statuses);
        },
        false);
  }
  if (view) view->ShowSuccessView("");
  if (addFriendView) addFriendView->ShowSuccessView(added.name);
}

void FriendsListController::OnFriendRemoved(const std::string& id) {
  if (!model) return;
  friendToRemove = id;
  // Each answer removes its own friend, whatever was asked for since.
  model->RemoveFriend(id,
                      {*this,
                       [this, id] {
                         // Comes before the view's RemoveFriend on purpose: a success hides the
                         // empty-list panel, and removing the last row shows it. The other way
                         // round, a player who removed their only friend would be left with a
                         // blank page.
                         if (view) view->ShowSuccessView(Localization::Get("StatusMessages/friend_removed"));
                         // Dropped from friendList as well as from the view, or the next presence
                         // answer would bring the row back.
                         if (friendList) {
                           const auto found = std::ranges::find_if(
                               *friendList, [&](const FriendInfo& info) { return info.id == id; });
                           if (found != friendList->end()) friendList->erase(found);
                         }
                         if (view) view->RemoveFriend(id);
                       }},
                      {*this, [this](const std::string& error) {
                         if (view) view->ShowErrorView(error);
                       }});
}

void FriendsListController::OnFriendsInvited() {
  if (!fbInviter) return;
  fbInviter->Invite({*this,
                     [](int amount) {
                       // A success is only logged; the page itself does not change.
                       if (amount > 0) Log::Message("Thanks for inviting a bunch of people");
                     }},
                    // Whatever went wrong on the way (no login, a cancelled picker, nobody picked), the
                    // connection is not to blame and nobody got the invitation: the player is told just that.
                    {*this, [this](const std::string& error) {
                       // The actual reason goes to the log alone, as the view is given the same
                       // term for every failure.
                       LogInfo("No friend was invited: {}", error);
                       if (view) view->ShowErrorView("Friends/nobody_invited");
                     }});
}

}  // namespace vorrak
