/*
 * Handles party invitations in both directions. To invite, the add button of the chosen mode's
 * view fetches the friends, a routine keeps asking for their presence, each answer redraws the
 * open list, and a press on a row sends the invitation. An incoming invitation is first checked
 * against the friends list: one from a friend joins a queue and waits for the shared dialog, one
 * from anybody else leads to a prompt to add the inviter. Both ways can end in Accept, which joins
 * the party and moves the player to the loadout page. The flag isUpdating ties the list together:
 * it must be true for polling to go on and for an answer to open the list, so code that closes the
 * list clears it first.
 */
#include "ui/social_account/social/invitations.h"

#include <algorithm>

#include "content/records/invitation_refusals.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/dialogs/dialog_window.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/lobby/lobby_party_callbacks.h"
#include "services/service.h"
#include "services/social/friends_list.h"
#include "services/social/social_service.h"
#include "ui/kit/navigation_history.h"
#include "ui/kit/optional_widgets.h"
#include "ui/social_account/match_flow/match_loadout_view.h"
#include "ui/social_account/social/party.h"

namespace vorrak {
namespace {

// Lets the expiry come through the lobby before the player is told.
constexpr double kExpiredNoticeSeconds = 3;

// Replaces every occurrence, going on after the inserted text so that a replacement containing the
// placeholder is not expanded again. For "<friend> and <friend>" with "Al", the first match is at
// 0, the search resumes at 2 and finds the next at 7, giving "Al and Al". The placeholder must not
// be empty, since an empty one matches at every position and the loop would not end.
std::string Replace(std::string text, std::string_view placeholder, std::string_view with) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + with.size())) {
    text.replace(at, placeholder.size(), with);
  }
  return text;
}

// The mode as the mode page names it. The lobby makes parties only for the three rated modes.
const char* ModeTerm(MatchType type) {
  // The default covers OneVsOne and any other value, so the caller always gets a term.
  // OnGameTypeChosen differs: there, a type outside the three modes leaves no view.
  switch (type) {
    case MatchType::TwoVsTwo:
      return "Lobby/two_vs_two";
    case MatchType::ThreeVsThree:
      return "Lobby/three_vs_three";
    default:
      return "Lobby/one_vs_one";
  }
}

// Orders names without regard to case, so "bob" comes before "Carl" although 'C' is the smaller
// character. The casts matter because std::tolower is undefined for negative values, which a plain
// char can hold. "Ann" and "ann" count as equal here.
bool NameBefore(const FriendInfo& a, const FriendInfo& b) {
  return std::ranges::lexicographical_compare(a.displayName, b.displayName, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// One entry of the table that SetStatus searches: a status with the colour and the term to show
// for it.
void FriendInviteButton::StatusColor::Describe(Type<StatusColor>& type) {
  type.Field("status", &StatusColor::status)
      .Field("color", &StatusColor::color)
      .Field("text", &StatusColor::text);
}

VORRAK_TYPE(FriendInviteButton);

void FriendInviteButton::Describe(Type<FriendInviteButton>& type) {
  type.Field("userName", &FriendInviteButton::userName)
      .Field("playerStatus", &FriendInviteButton::playerStatus)
      .Field("button", &FriendInviteButton::button)
      .Field("inviteButton", &FriendInviteButton::inviteButton)
      .Field("colors", &FriendInviteButton::colors)
      .Method("Select", &FriendInviteButton::Select);
}

// Used for new rows and for existing ones on each refresh. Whatever status the row had is replaced
// by the entry's, so a change meant to last must be written to the entry too.
void FriendInviteButton::SetFriend(const FriendInfo& entry) {
  iD = entry.id;
  ShowText(userName, entry.displayName);
  SetStatus(entry.status);
}

void FriendInviteButton::SetStatus(FriendStatusType newStatus) {
  status = newStatus;
  // The first entry with this status wins. A status without an entry leaves the previous colour
  // and term in place.
  const auto style = std::ranges::find(colors, status, &StatusColor::status);
  if (style != colors.end() && playerStatus) {
    playerStatus->SetColor(style->color);
    playerStatus->SetTerm(style->text);
  }
  // Only an available friend can be pressed; every other status disables the button.
  if (button) button->SetInteractable(status == FriendStatusType::Available);
  // The other statuses leave the invite button as it was. A row going from Available to InviteSent
  // to InParty hides it at the second step and keeps it hidden at the third.
  if (status == FriendStatusType::Available) SetShown(inviteButton, true);
  if (status == FriendStatusType::InviteSent) SetShown(inviteButton, false);
}

// Refines the text of a row that is already InParty and does nothing for other statuses. Call it
// after SetStatus, which may write the general term over this one.
void FriendInviteButton::MarkInYourParty() {
  if (status == FriendStatusType::InParty && playerStatus)
    playerStatus->SetTerm(Term{"Presence/in_your_party"});
}

VORRAK_TYPE(InviteFriendsToPartyView);

void InviteFriendsToPartyView::Describe(Type<InviteFriendsToPartyView>& type) {
  type.Field("cloneBtn", &InviteFriendsToPartyView::cloneBtn)
      .Method("OnViewShown", &InviteFriendsToPartyView::OnViewShown)
      .Method("OnViewHidden", &InviteFriendsToPartyView::OnViewHidden)
      .Method("Close", &InviteFriendsToPartyView::Close);
}

// The template stays in the scene as the source for SetFriends to copy, but must not be seen as a
// row itself.
void InviteFriendsToPartyView::Awake() {
  SetShown(cloneBtn, false);
}

// Switches the parent along with the page's own object, so the two are shown and hidden together.
void InviteFriendsToPartyView::SetEnabledStatus(bool isEnabled) {
  Host().SetActive(isEnabled);
  if (Handle<GameObject> parent = Host().Parent()) parent->SetActive(isEnabled);
}

// Matches rows to friends by id: a known friend's row is updated in place and an unknown one gets
// a copy of the template. This lets every refresh call it with the whole list without adding a
// second row for anyone.
void InviteFriendsToPartyView::SetFriends(const std::vector<FriendInfo>& friends) {
  for (const FriendInfo& entry : friends) {
    const auto row = std::ranges::find_if(friendButtons, [&](const Handle<FriendInviteButton>& each) {
      return each && each->ID() == entry.id;
    });
    if (row != friendButtons.end()) {
      (*row)->SetFriend(entry);
      continue;
    }
    if (!cloneBtn) continue;
    GameObject& copy = Instantiate(*cloneBtn, {.parent = cloneBtn->Parent()});
    // The template was hidden in Awake, so the copy is switched on explicitly.
    copy.SetActive(true);
    copy.SetLocalScale(Vec3(1));
    RectTransform::Of(copy).offset = RectTransform::Of(*cloneBtn).offset;
    Handle<FriendInviteButton> made = copy.GetComponent<FriendInviteButton>();
    if (!made) continue;
    made->SetFriend(entry);
    // Forwards the row's event as the page's own, so the controller subscribes once to the page.
    // This happens only when a row is made; repeating it on an update would raise FriendSelected
    // more than once for one press.
    made->ItemSelected.Add(*this, [this](const std::string& id) { FriendSelected.Raise(id); });
    friendButtons.push_back(made);
  }
}

void InviteFriendsToPartyView::SetStatus(const std::string& id, FriendStatusType status) {
  for (const Handle<FriendInviteButton>& row : friendButtons) {
    if (row && row->ID() == id) row->SetStatus(status);
  }
}

// An id without a row is ignored, so callers can pass all party members, including those who are
// not friends.
void InviteFriendsToPartyView::MarkInYourParty(const std::string& id) {
  for (const Handle<FriendInviteButton>& row : friendButtons) {
    if (row && row->ID() == id) row->MarkInYourParty();
  }
}

VORRAK_TYPE(InvitationsController);

void InvitationsController::Describe(Type<InvitationsController>& type) {
  type.Field("history", &InvitationsController::history)
      .Field("matchmaking", &InvitationsController::matchmaking)
      .Field("invitations", &InvitationsController::invitations)
      .Field("dialogWindow", &InvitationsController::dialogWindow)
      .Field("friendListCallbacks", &InvitationsController::friendListCallbacks)
      .Field("view1v1", &InvitationsController::view1v1)
      .Field("view2v2", &InvitationsController::view2v2)
      .Field("view3v3", &InvitationsController::view3v3)
      .Field("loadoutView", &InvitationsController::loadoutView)
      .Field("partyCallbacks", &InvitationsController::partyCallbacks)
      .Field("inviteView", &InvitationsController::inviteView)
      .Field("confirmFriendView", &InvitationsController::confirmFriendView)
      .Field("refreshRate", &InvitationsController::refreshRate);
}

// Invitations, friendListCallbacks and matchmaking are required: later methods use them without a
// test, relying on the check here. The return after Destroy is needed because the code below it
// uses them at once. The dialog, the invite view and the party callbacks are optional and are
// tested separately.
void InvitationsController::Awake() {
  invitationQueue.clear();
  // Only this component goes: the object also carries the chat and the party.
  if (!invitations || !friendListCallbacks || !matchmaking) {
    Destroy();
    return;
  }
  friendListCallbacks->Init();
  // The event concerns both sides, so WasCreatedByUser picks out the invitations this player sent.
  invitations->InvitationAccepted.Add(*this, [](const Shared& invitation, const std::string&) {
    if (invitation && invitation->WasCreatedByUser) Log::Message("Invitation Accepted.");
  });
  invitations->InvitationDeclined.Add(*this, &InvitationsController::OnDeclined);
  invitations->InvitationRecieved.Add(*this, &InvitationsController::OnInvitationRecieved);
  invitations->PartyFull.Add(*this, &InvitationsController::OnPartyFull);
  invitations->Refused.Add(*this, &InvitationsController::OnRefused);
  if (inviteView) {
    inviteView->FriendSelected.Add(*this, &InvitationsController::OnFriendSelected);
    // When the list is hidden, clearing the flag ends the polling and keeps a late answer from
    // opening the list again.
    inviteView->ViewHidden.Add(*this, [this] { isUpdating = false; });
  }
  matchmaking->GameTypeChosen.Add(*this, &InvitationsController::OnGameTypeChosen);
  // One handler serves both events because it works from the full member list, not from what
  // changed.
  if (partyCallbacks) {
    partyCallbacks->JoinedParty.Add(*this, &InvitationsController::OnPartyMembersChanged);
    partyCallbacks->PartyUpdated.Add(*this, &InvitationsController::OnPartyMembersChanged);
  }
}

// A friend who joins shows as a member at once. Once no seat is left there is nobody to invite, and the list
// goes so that the player sees the party it made.
void InvitationsController::OnPartyMembersChanged(const std::vector<LobbyPartyMember>& members) {
  if (!inviteView || !inviteView->IsOpen()) return;
  // A size of zero or less does not count as a limit. With 3 seats, 2 members are only marked in
  // the list, while a third closes it.
  const int seats = partyCallbacks->MaxSize();
  if (seats > 0 && std::ssize(members) >= seats) {
    // Cleared before the list is hidden, or the next presence answer would show it again.
    isUpdating = false;
    inviteView->SetEnabledStatus(false);
    return;
  }
  for (const LobbyPartyMember& member : members) {
    for (FriendInfo& entry : friends) {
      // The entry is changed as well as the row because the next refresh fills the rows from the
      // entries.
      if (entry.id == member.accountID) entry.status = FriendStatusType::InParty;
    }
    inviteView->SetStatus(member.accountID, FriendStatusType::InParty);
    inviteView->MarkInYourParty(member.accountID);
  }
}

// Leaves the old view before taking the new one, so choosing the same mode twice still leaves a
// single subscription. For a type outside the three modes the view becomes null and no add button
// is listened to.
void InvitationsController::OnGameTypeChosen(MatchType type) {
  if (view) view->AddClicked.Remove(*this);
  view = type == MatchType::ThreeVsThree ? view3v3
         : type == MatchType::TwoVsTwo   ? view2v2
         : type == MatchType::OneVsOne   ? view1v1
                                         : nullptr;
  if (view) view->AddClicked.Add(*this, &InvitationsController::OpenInviteList);
}

// False both when the service is absent and when nobody is logged in. Its result is the first
// argument of each GetFriends call here.
bool InvitationsController::WithSocialNetwork() const {
  return Service::FacebookService() && Service::FacebookService()->IsLoggedIn();
}

// Turns away only a party member who is neither the leader nor allowed to invite; a player without
// a party goes on. The list does not open here but when the first presence answer arrives.
void InvitationsController::OpenInviteList() {
  if (partyCallbacks && partyCallbacks->IsInParty() && !partyCallbacks->IsLeader() &&
      !partyCallbacks->CanInvite()) {
    if (dialogWindow) dialogWindow->ShowMessage("Party/only_leader_invites");
    return;
  }
  Handle<ICloudFriendsList> model = Service::FriendsList();
  if (!model) return;
  model->GetFriends(WithSocialNetwork(), {*this, &InvitationsController::OnFriendsForList},
                    {*this, [](const std::string& error) { Log::Message(error); }});
}

void InvitationsController::OnFriendsForList(const std::vector<Friend>& received) {
  std::vector<FriendInfo> list;
  std::vector<std::string> ids;
  for (const Friend& person : received) {
    // Keeps the first entry for an id: received ids a, b, a give a list of a, b. Rows are looked
    // up by id, so a second entry would only write over the first one's row.
    if (std::ranges::find(list, person.id, &FriendInfo::id) != list.end()) continue;
    list.push_back({person.id, person.name});
    ids.push_back(person.id);
  }
  friends = std::move(list);
  // One refresh at a time: a second press of the add button restarts it.
  StopRoutines("presence");
  // Must be true before the routine starts, because its loop tests the flag before the first
  // request.
  isUpdating = true;
  StartRoutine("presence", RefreshPresence(std::move(ids)));
}

// Asks, waits refreshRate seconds and asks again until isUpdating is cleared. The ids are taken by
// value because the coroutine outlives the call that started it, and a reference to the caller's
// vector would dangle.
Task InvitationsController::RefreshPresence(std::vector<std::string> ids) {
  while (isUpdating) {
    // The answer can arrive after this controller is gone, so the callback carries a lifetime
    // token and checks it before it touches any member.
    friendListCallbacks->RequestFriendsStatus(
        ids,
        [life = Lifetime(), this](const auto& statuses) {
          if (life.Get()) OnPresenceReceived(statuses);
        },
        true);
    co_await Seconds(refreshRate);
  }
}

// A reported status replaces the one kept in the entry, including an InviteSent or InParty set
// locally. Friends missing from the answer keep theirs.
void InvitationsController::OnPresenceReceived(const std::vector<FriendStatus>& statuses) {
  for (const FriendStatus& status : statuses) {
    for (FriendInfo& entry : friends) {
      if (entry.id == status.accountID) entry.status = status.status;
    }
  }
  // An answer that comes after the list was closed still updates the entries, but must not bring
  // the page back.
  if (!isUpdating || !inviteView) return;
  inviteView->SetEnabledStatus(true);
  // Stable, so friends whose names differ only in case keep their relative order from one refresh
  // to the next.
  std::ranges::stable_sort(friends, NameBefore);
  inviteView->SetFriends(friends);
  // SetFriends has just rewritten the rows' terms, so the mark for the player's own party is put
  // back after it.
  if (partyCallbacks && partyCallbacks->IsInParty()) {
    for (const LobbyPartyMember& member : partyCallbacks->PartyMembers())
      inviteView->MarkInYourParty(member.accountID);
  }
}

// Marks the friend as invited at once, without waiting for a reply. The status goes into the entry
// too, since SetFriends redraws rows from the entries; it stays there until a presence answer
// names this friend.
void InvitationsController::OnFriendSelected(const std::string& id) {
  invitations->InviteFriend(id, matchmaking->MatchType());
  for (FriendInfo& entry : friends) {
    if (entry.id == id) entry.status = FriendStatusType::InviteSent;
  }
  if (inviteView) inviteView->SetStatus(id, FriendStatusType::InviteSent);
}

// The friends list is fetched again for each invitation, so the check does not depend on the
// invite list ever having been opened. The callback captures the shared invitation and keeps it
// alive until the answer.
void InvitationsController::OnInvitationRecieved(const Shared& invitation) {
  Handle<ICloudFriendsList> model = Service::FriendsList();
  if (!model || !invitation) return;
  model->GetFriends(WithSocialNetwork(),
                    {*this,
                     [this, invitation](const std::vector<Friend>& list) {
                       const bool isFriend =
                           std::ranges::find(list, invitation->InviterID, &Friend::id) != list.end();
                       if (isFriend) {
                         // Queued before its question can be shown, because Answer takes the
                         // invitation from the front of the queue.
                         invitationQueue.push_back(invitation);
                         StartRoutine(AskWhenFree(invitation));
                       } else {
                         // Not queued: the prompt is given the invitation itself, and its handlers
                         // receive one as an argument.
                         StartRoutine(AskToBefriend(invitation));
                       }
                     }},
                    {*this, [](const std::string& error) {
                       Log::Message(error);
                       Log::Message("Error fetching friends list.");
                     }});
}

// Shows one question at a time by waiting, frame by frame, until the shared dialog is closed. A
// preface, when given, is placed above the question.
Task InvitationsController::AskWhenFree(Shared invitation, std::string preface) {
  while (dialogWindow && dialogWindow->Host().IsActive()) co_await NextFrame();
  // The window may have gone during the wait, so it is tested again after the loop.
  if (!dialogWindow) co_return;
  if (inviteView && inviteView->IsOpen()) inviteView->SetEnabledStatus(false);
  dialogWindow->SetCancelButtonText(Localization::Get("DialogMessages/decline"));
  dialogWindow->SetConfirmButtonText(Localization::Get("DialogMessages/accept"));
  const std::string mode = Localization::Get(ModeTerm(invitation->GameType));
  // Subscribed only once the dialog is free, so these buttons do not answer somebody else's
  // message. Answer removes both handlers, whichever button was pressed.
  dialogWindow->ConfirmedButtonClicked.Add(*this, [this] { Answer(true); });
  dialogWindow->CanceledButtonClicked.Add(*this, [this] { Answer(false); });
  const std::string text = Replace(Replace(Localization::Get("DialogMessages/invitation_confirmation"),
                                           "<friend>", invitation->InviterUserName),
                                   "<matchType>", mode);
  dialogWindow->ShowConfirmation(preface.empty() ? text : preface + "\n\n" + text);
}

// Removes both handlers first, so the dialog's next use does not reach this method by accident.
// The invitation leaves the queue before it is acted on and cannot be answered twice. A refused
// invitation that has expired is dropped without a call; an accepted one is left to Accept, which
// does its own expiry check.
void InvitationsController::Answer(bool accept) {
  dialogWindow->ConfirmedButtonClicked.Remove(*this);
  dialogWindow->CanceledButtonClicked.Remove(*this);
  if (invitationQueue.empty()) return;
  Shared oldest = invitationQueue.front();
  invitationQueue.pop_front();
  if (accept) {
    Accept(oldest);
  } else if (!oldest->Expired) {
    invitations->DeclineInvitation(oldest->ID);
  }
}

void InvitationsController::Accept(const Shared& invitation) {
  if (invitation->Expired) {
    StartRoutine(ShowExpiredLater());
    return;
  }
  // The joining state is set before the request goes out, so a failure has something to undo:
  // OnRefused and OnPartyFull both call StopJoining.
  if (partyCallbacks) partyCallbacks->StartJoining(invitation->GameType);
  invitations->AcceptInvitation(invitation->ID);
  matchmaking->ChooseGameType(invitation->GameType);
  // If the loadout page is already active there is no transition, which would otherwise play over
  // the page in use and add it to the history again.
  if (loadoutView && !loadoutView->Host().IsActive()) {
    if (history) history->PlayOutroForCurrent();
    if (Handle<ViewTransitionEvents> page = loadoutView->GetComponent<ViewTransitionEvents>()) {
      page->PlayIntro();
      if (history) history->AddToHistory(*page);
    }
  }
  if (inviteView && inviteView->IsOpen()) {
    isUpdating = false;
    inviteView->SetEnabledStatus(false);
  }
}

Task InvitationsController::ShowExpiredLater() {
  co_await Seconds(kExpiredNoticeSeconds);
  // The window is tested after the pause, since it may have gone in the meantime.
  if (!dialogWindow) co_return;
  dialogWindow->SetContinueButtonText(Localization::Get("DialogMessages/ok"));
  dialogWindow->ShowMessage("DialogMessages/cant_accept_invitation_expired");
}

// The counterpart of AskWhenFree for an inviter who is not a friend. It waits for its own prompt
// window, not for the shared dialog.
Task InvitationsController::AskToBefriend(Shared invitation) {
  while (confirmFriendView && confirmFriendView->Host().IsActive()) co_await NextFrame();
  if (!confirmFriendView) co_return;
  confirmFriendView->SetMessage(Replace(Localization::Get("DialogMessages/add_friend_prompt"),
                                        "<inviterUsrName>", invitation->InviterUserName));
  // The handlers and the invitation are in place before the prompt is shown, so no press can come
  // too early. AddInviter and DeclineFromPrompt each remove both handlers.
  confirmFriendView->Confirmed.Add(*this, &InvitationsController::AddInviter);
  confirmFriendView->Declined.Add(*this, &InvitationsController::DeclineFromPrompt);
  confirmFriendView->SetInvitation(invitation);
  confirmFriendView->ShowMessage();
}

void InvitationsController::AddInviter(const Shared& invitation) {
  confirmFriendView->Confirmed.Remove(*this);
  confirmFriendView->Declined.Remove(*this);
  Handle<ICloudFriendsList> model = Service::FriendsList();
  if (!model || !invitation) return;
  model->AddFriend({*this,
                    [this, invitation](const Friend& added) {
                      // Confirming the prompt counts as a yes to the party too, so there is no
                      // second question. An invitation that expired meanwhile is still caught by
                      // Accept.
                      Accept(invitation);
                      FriendAdded.Raise(added);
                    }},
                   {*this,
                    [this, invitation](const std::string& reason) {
                      // Joining a party needs no friendship, so the invitation is still the player's to
                      // answer, told why the inviter is not a friend.
                      Log::Message("The inviter could not be added as a friend: {}", reason);
                      // The dialog's buttons lead to Answer, which reads the queue. Without this
                      // push it would find the queue empty, or take a different invitation.
                      invitationQueue.push_back(invitation);
                      StartRoutine(AskWhenFree(
                          invitation, Replace(Replace(Localization::Get("DialogMessages/inviter_not_added"),
                                                      "<inviterUsrName>", invitation->InviterUserName),
                                              "<reason>", reason)));
                    }},
                   invitation->InviterUserName);
}

void InvitationsController::DeclineFromPrompt(const Shared& invitation) {
  // An expired invitation is not declined, as in Answer; the prompt's handlers are removed either
  // way.
  if (invitation && !invitation->Expired) invitations->DeclineInvitation(invitation->ID);
  confirmFriendView->Confirmed.Remove(*this);
  confirmFriendView->Declined.Remove(*this);
}

// Speaks only to the player who sent the invitation. The text is already translated and ends with
// a user name, so it goes through the call that does not look it up as a term.
void InvitationsController::OnDeclined(const Shared& invitation, const std::string& userName) {
  if (!invitation || !invitation->WasCreatedByUser || !dialogWindow) return;
  dialogWindow->SetContinueButtonText(Localization::Get("DialogMessages/ok"));
  dialogWindow->ShowMessageNoTranslation(Localization::Get("DialogMessages/friend_declined_invitation") +
                                         userName);
}

void InvitationsController::OnRefused(const std::string& words) {
  // The list has marked the friend invited already, so the leader learns that nothing went out; a guest who
  // said yes to a party that has since closed learns that too, and plays in a party of their own. A missing
  // right to invite stays in the log: the party page offers no invitation without it.
  std::string_view message;
  if (words == kInvitingPartyFull) {
    message = "Party/invite_party_full";
  } else if (words == kInvitedPartyGone) {
    // Ends the joining state before the dialog is tested, so the state is reset even when no
    // message can be shown.
    if (partyCallbacks) partyCallbacks->StopJoining();
    message = "DialogMessages/could_not_join_party_closed";
  }
  // Words matching neither constant leave the message empty, and no dialog appears for them.
  if (message.empty() || !dialogWindow) return;
  dialogWindow->SetContinueButtonText(Localization::Get("DialogMessages/ok"));
  dialogWindow->ShowMessage(std::string(message));
}

void InvitationsController::OnPartyFull(const Shared&, const std::string&) {
  // The join has failed, so the player has a party of their own again.
  if (partyCallbacks) partyCallbacks->StopJoining();
  // Comes after StopJoining for the same reason as in OnRefused: without a dialog only the notice
  // is lost.
  if (!dialogWindow) return;
  dialogWindow->SetContinueButtonText(Localization::Get("DialogMessages/ok"));
  dialogWindow->ShowMessage("DialogMessages/could_not_add_to_party_invitation_full");
}

}  // namespace vorrak
