/*
 * Shows the player's party on the panel of the chosen mode and turns clicks there into requests to
 * the lobby. PartyController sits in the middle: a mode choice picks one of three panels, moves
 * the handlers to it and fits the party to the mode, while lobby callbacks refill the seats.
 * Members become seat entries through Convert, which may wait for portraits from the cloud.
 * `selectedPlayer` holds the id that the kick and invite controls act on. A player alone starts a
 * search with the ready click; in a larger party it changes their ready state, and the leader
 * requests the match once all seats are ready.
 */
#include "ui/social_account/social/party.h"

#include <algorithm>
#include <memory>

#include "content/match_settings.h"
#include "content/stores/asset_loader.h"
#include "content/stores/data_stores.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "services/account/account.h"
#include "services/data/cloud_data_fetcher.h"
#include "services/data/cloud_data_store.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/lobby/lobby_party_callbacks.h"
#include "services/onboarding_progress.h"
#include "services/player/career.h"
#include "services/player/user_data.h"
#include "services/rewards/interstitial_handler.h"
#include "services/service.h"
#include "ui/kit/navigation_history.h"
#include "ui/kit/optional_widgets.h"
#include "ui/social_account/match_flow/match_loadout_view.h"
#include "ui/social_account/social/chat.h"

namespace vorrak {
namespace {

constexpr const char* kDefaultPortrait = "face_portrait_01";
// Long enough that a second tap does not take back the first before the lobby has answered.
constexpr double kInviteToggleHoldSeconds = 1;

// Returns a reference, so the empty id used without an account is static; a local string would be
// gone when the caller reads it.
const std::string& OwnID() {
  static const std::string none;
  return Service::Account() ? Service::Account()->ID() : none;
}

}  // namespace

VORRAK_TYPE(PartyMemberView);

void PartyMemberView::Describe(Type<PartyMemberView>& type) {
  type.Field("playerPortrait", &PartyMemberView::playerPortrait)
      .Field("userName", &PartyMemberView::userName)
      .Field("teamLeaderIndicator", &PartyMemberView::teamLeaderIndicator)
      .Field("readyToggle", &PartyMemberView::readyToggle)
      .Field("NoUserConnectedText", &PartyMemberView::NoUserConnectedText)
      .Field("StillInTheMatchText", &PartyMemberView::StillInTheMatchText)
      .Field("UserAdded", &PartyMemberView::UserAdded)
      .Field("UserAway", &PartyMemberView::UserAway)
      .Field("UserRemoved", &PartyMemberView::UserRemoved)
      .Field("UserDeselected", &PartyMemberView::UserDeselected)
      .Field("UserSelected", &PartyMemberView::UserSelected)
      .Method("ButtonClicked", &PartyMemberView::ButtonClicked);
}

void PartyMemberView::Awake() {
  // Keeps the picture set in the scene, which an emptied seat goes back to.
  if (playerPortrait) displaySprite = playerPortrait->sprite;
}

// A null entry empties the seat. The id matters beyond the looks: SeatOf finds seats by it, and
// ShowAddWhileASeatIsOpen takes an empty id as the sign of an open seat.
void PartyMemberView::SetUser(const PartyMemberViewModel* entry) {
  if (entry) {
    id = entry->userID;
    ShowText(userName, entry->isStillInTheMatch
                           ? Replace(Localization::Get(StillInTheMatchText), "<name>", entry->userName)
                           : entry->userName);
    ChangeImage(entry->userSprite);
    SetReadyStatus(entry->isReady);
    SetTeamLeaderIndicatorStatus(entry->isTeamLeader);
    // Each call raises one of UserAway, UserAdded and UserRemoved, so the scene can tell the three
    // states of a seat apart.
    if (entry->isStillInTheMatch) {
      UserAway.Raise();
    } else {
      UserAdded.Raise();
    }
    return;
  }
  id.clear();
  ShowText(userName, Localization::Get(NoUserConnectedText));
  ChangeImage(displaySprite);
  SetReadyStatus(false);
  SetTeamLeaderIndicatorStatus(false);
  UserRemoved.Raise();
}

void PartyMemberView::Select() {
  Log::Message("User " + id + " selected");
  UserSelected.Raise();
}

void PartyMemberView::Deselect() {
  Log::Message("User " + id + " deselected");
  UserDeselected.Raise();
}

void PartyMemberView::SetReadyStatus(bool isReady) {
  // The silent setter is used because this shows a known state and is not a tap by the player.
  if (readyToggle) readyToggle->SetOnSilently(isReady);
}

void PartyMemberView::SetTeamLeaderIndicatorStatus(bool isLeader) {
  SetShown(teamLeaderIndicator, isLeader);
}

void PartyMemberView::ChangeImage(Sprite sprite) {
  if (playerPortrait) playerPortrait->SetSprite(std::move(sprite));
}

// Resets the name, picture and ready mark only. Unlike SetUser with a null entry, it keeps the id
// and the leader mark and raises no event, so SeatOf still finds the seat by that id.
void PartyMemberView::RemoveUser() {
  ShowText(userName, Localization::Get(NoUserConnectedText));
  ChangeImage(displaySprite);
  SetReadyStatus(false);
}

VORRAK_TYPE(PartyMembersView);

void PartyMembersView::Describe(Type<PartyMembersView>& type) {
  type.Field("partyMembers", &PartyMembersView::partyMembers)
      .Field("controls", &PartyMembersView::controls)
      .Field("addBtn", &PartyMembersView::addBtn)
      .Field("kickBtn", &PartyMembersView::kickBtn)
      .Field("inviteRights", &PartyMembersView::inviteRights)
      .Field("canInvite", &PartyMembersView::canInvite)
      .Field("OnReady", &PartyMembersView::OnReady)
      .Field("OnUnready", &PartyMembersView::OnUnready)
      .Method("OnReadyClick", &PartyMembersView::OnReadyClick)
      .Method("OnAddButtonClicked", &PartyMembersView::OnAddButtonClicked)
      .Method("OnKickButtonClicked", &PartyMembersView::OnKickButtonClicked)
      .Method("OnInviteRightsClicked", &PartyMembersView::OnInviteRightsClicked);
}

void PartyMembersView::OnEnable() {
  // The component may be enabled many times. The flag keeps it at one subscription per seat;
  // otherwise one click could be passed on several times.
  if (connected) return;
  connected = true;
  for (const Handle<PartyMemberView>& seat : partyMembers) {
    if (seat) seat->OnClicked.Add(*this, [this](const std::string& id) { PartyMemberClicked.Raise(id); });
  }
}

void PartyMembersView::Destroy() {
  for (const Handle<PartyMemberView>& seat : partyMembers) {
    if (seat) seat->OnClicked.Remove(*this);
  }
  // Lets a later OnEnable subscribe to the seats again.
  connected = false;
}

// Gives null when no seat has the id, which the callers here take as nothing to do.
PartyMemberView* PartyMembersView::SeatOf(const std::string& id) const {
  for (const Handle<PartyMemberView>& seat : partyMembers) {
    if (seat && seat->ID() == id) return seat.Get();
  }
  return nullptr;
}

void PartyMembersView::SetPartyMembers(const std::vector<Entry>& entries) {
  for (std::size_t i = 0; i < partyMembers.size(); ++i) {
    // The loop goes over the seats, not the entries. With 3 seats and 2 entries the third seat is
    // emptied, and entries beyond the last seat are not shown.
    if (partyMembers[i]) partyMembers[i]->SetUser(i < entries.size() ? &entries[i] : nullptr);
  }
  // The occupants may have changed, so the controls that act on a selected one are hidden until
  // they are shown again.
  SetKickstatus(false);
  SetInviteRightStatus(false);
  // Comes after the loop, since it judges the seats by their new ids.
  ShowAddWhileASeatIsOpen();
}

void PartyMembersView::ResetPartyMembers() {
  for (const Handle<PartyMemberView>& seat : partyMembers) {
    if (seat) seat->SetUser(nullptr);
  }
  ShowAddWhileASeatIsOpen();
}

void PartyMembersView::RemovePartyMember(const std::string& id) {
  if (PartyMemberView* seat = SeatOf(id)) seat->SetUser(nullptr);
  ShowAddWhileASeatIsOpen();
}

void PartyMembersView::ShowAddWhileASeatIsOpen() {
  SetShown(addBtn, std::ranges::any_of(partyMembers, [](const Handle<PartyMemberView>& seat) {
             return seat && seat->ID().empty();
           }));
  ShowControlsWhileAnyIsShown();
}

// Shows the container while at least one of its three controls is active. Each control is asked
// for its own flag, so a hidden container does not make the controls inside it count as hidden.
void PartyMembersView::ShowControlsWhileAnyIsShown() {
  const auto isShown = [](const GameObject* object) { return object && object->IsActiveSelf(); };
  SetShown(controls, isShown(addBtn.Get()) || isShown(kickBtn ? &kickBtn->Host() : nullptr) ||
                         isShown(inviteRights ? &inviteRights->Host() : nullptr));
}

void PartyMembersView::SetReadyStatus(const std::string& id, bool isReady) {
  if (PartyMemberView* seat = SeatOf(id)) seat->SetReadyStatus(isReady);
}

void PartyMembersView::PlayerSelected(const std::string& id) {
  if (PartyMemberView* seat = SeatOf(id)) seat->Select();
}

void PartyMembersView::DeselectPlayer(const std::string& id) {
  if (PartyMemberView* seat = SeatOf(id)) seat->Deselect();
}

void PartyMembersView::DeselectAll() {
  for (const Handle<PartyMemberView>& seat : partyMembers) {
    if (seat) seat->Deselect();
  }
  // With nobody selected, these controls have no one to act on.
  SetKickstatus(false);
  SetInviteRightStatus(false);
}

void PartyMembersView::ChangeSpriteForUser(Sprite sprite, const std::string& id) {
  if (PartyMemberView* seat = SeatOf(id)) seat->ChangeImage(std::move(sprite));
}

void PartyMembersView::SetKickstatus(bool isShown) {
  if (kickBtn) kickBtn->Host().SetActive(isShown);
  // Has to follow each change to a control, or the container could stay hidden around a button
  // that was just shown.
  ShowControlsWhileAnyIsShown();
}

void PartyMembersView::SetInviteRightStatus(bool isShown) {
  if (inviteRights) inviteRights->Host().SetActive(isShown);
  ShowControlsWhileAnyIsShown();
}

void PartyMembersView::SetInviteRightToggle(bool isOn) {
  if (inviteRights) inviteRights->SetOnSilently(isOn);
}

void PartyMembersView::SetCanInviteStatus(bool isShown) {
  SetShown(canInvite, isShown);
}

void PartyMembersView::InvokeReadyEvents(bool isReady) {
  if (isReady) {
    OnReady.Raise();
  } else {
    OnUnready.Raise();
  }
}

void PartyMembersView::OnInviteRightsClicked() {
  if (!inviteRights) return;
  StartRoutine(HoldToggle());
  // The toggle's present state goes with the event; OnGrantInviteClicked compares it with the
  // lobby's record of the member.
  InviteRightsClicked.Raise(inviteRights->IsOn());
}

Task PartyMembersView::HoldToggle() {
  inviteRights->SetInteractable(false);
  co_await Seconds(kInviteToggleHoldSeconds);
  // The toggle may have gone during the wait, so the handle is tested again.
  if (inviteRights) inviteRights->SetInteractable(true);
}

VORRAK_TYPE(LeaveButton);

void LeaveButton::Describe(Type<LeaveButton>& type) {
  type.Field("button", &LeaveButton::button)
      .Method("OnLeaveButtonClicked", &LeaveButton::OnLeaveButtonClicked);
}

void LeaveButton::SetButtonStatus(bool isShown) {
  if (button) button->Host().SetActive(isShown);
}

void LeaveButton::SetButtonInteractability(bool isInteractable) {
  if (button) button->SetInteractable(isInteractable);
}

VORRAK_TYPE(PartyController);

void PartyController::Describe(Type<PartyController>& type) {
  type.Field("partyCallbacks", &PartyController::partyCallbacks)
      .Field("view1v1", &PartyController::view1v1)
      .Field("view2v2", &PartyController::view2v2)
      .Field("view3v3", &PartyController::view3v3)
      .Field("matchmaking", &PartyController::matchmaking)
      .Field("loadoutView", &PartyController::loadoutView)
      .Field("leaveButton", &PartyController::leaveButton)
      .Field("history", &PartyController::history)
      .Field("ChatView1v1", &PartyController::ChatView1v1)
      .Field("ChatView2v2", &PartyController::ChatView2v2)
      .Field("ChatView3v3", &PartyController::ChatView3v3)
      .Field("chatController", &PartyController::chatController)
      .Field("prompts", &PartyController::prompts)
      .Method("ReturnToParty", &PartyController::ReturnToParty);
}

// Subscribes to the services and the leave button. The panels' handlers are not added here,
// because `view` is set only when a mode is chosen.
void PartyController::Awake() {
  selectedPlayer.clear();
  if (matchmaking) matchmaking->GameTypeChosen.Add(*this, &PartyController::OnGameTypeChosen);
  if (partyCallbacks) {
    LobbyPartyCallbacks& party = *partyCallbacks;
    party.JoinedParty.Add(*this, &PartyController::OnJoinParty);
    party.MatchmakingRequested.Add(*this, &PartyController::OnMatchmakingRequested);
    party.PartyClosed.Add(*this, &PartyController::OnPartyClosed);
    party.JoinRefused.Add(*this, &PartyController::OnJoinRefused);
    party.PartyCreated.Add(*this, &PartyController::OnPartyCreated);
    party.PartyUpdated.Add(*this, &PartyController::OnPartyUpdated);
    party.UserLeft.Add(*this, &PartyController::OnUserLeft);
    party.PlayerReturned.Add(*this, &PartyController::OnPlayerReturned);
    party.UserReadyStatusChanged.Add(*this, &PartyController::OnUserReadyStatusChanged);
    party.InviteRightsChanged.Add(*this, &PartyController::OnInviteRightsChanged);
    party.PartyIDChanged.Add(*this, &PartyController::OnPartyIDChanged);
  }
  if (leaveButton) leaveButton->LeaveButtonClicked.Add(*this, &PartyController::OnLeaveClicked);
  if (matchmaking) matchmaking->MatchmakingCancelled.Add(*this, &PartyController::OnSearchCancelled);
  // Leaving any page may take the party page out of the history, so the check runs each time.
  if (history) history->Left.Add(*this, [this](ViewTransitionEvents&) { LeaveWhenAloneAwayFromThePage(); });
  // The condition is true while the party page is open and at least two seats are taken.
  if (prompts) prompts->HoldWhile(*this, [this] { return IsPartyPageOpen() && !IsAlone(); });
}

void PartyController::OnDestroy() {
  RemovePanelHandlers();
  if (history) history->Left.Remove(*this);
  if (currentChatView && chatController) chatController->RemovePartyChat();
  if (matchmaking) {
    matchmaking->GameTypeChosen.Remove(*this);
    matchmaking->MatchmakingCancelled.Remove(*this);
  }
}

// `view` must not be null here. OnGameTypeChosen calls this after its null check and after taking
// the handlers off the previous panel.
void PartyController::AddPanelHandlers() {
  view->InviteRightsClicked.Add(*this, &PartyController::OnGrantInviteClicked);
  view->KickClicked.Add(*this, &PartyController::OnKickClicked);
  view->ReadyClicked.Add(*this, &PartyController::OnReadyClicked);
  view->PartyMemberClicked.Add(*this, &PartyController::OnPartyMemberClicked);
  view->Shown.Add(*this, &PartyController::ViewShown);
}

void PartyController::RemovePanelHandlers() {
  if (!view) return;
  view->InviteRightsClicked.Remove(*this);
  view->KickClicked.Remove(*this);
  view->ReadyClicked.Remove(*this);
  view->PartyMemberClicked.Remove(*this);
  view->Shown.Remove(*this);
}

// Moves the panel, the chat and the party to the chosen mode. A type other than the three modes
// leaves `chosen` null: all panels are hidden, the handlers are removed and no panel is in use.
void PartyController::OnGameTypeChosen(MatchType type) {
  Handle<PartyMembersView> chosen;
  Handle<ChatView> chosenChat;
  if (type == MatchType::ThreeVsThree || type == MatchType::TwoVsTwo || type == MatchType::OneVsOne) {
    // While another party is being joined, none is left or created here, since that would work
    // against the join.
    if (partyCallbacks && !partyCallbacks->JoiningParty) FitPartyToMode(type);
    chosen = type == MatchType::ThreeVsThree ? view3v3 : type == MatchType::TwoVsTwo ? view2v2 : view1v1;
    chosenChat = type == MatchType::ThreeVsThree ? ChatView3v3
                 : type == MatchType::TwoVsTwo   ? ChatView2v2
                                                 : ChatView1v1;
  }
  // The old panel's room is removed before the new panel is registered, because both may go under
  // the same party id.
  if (currentChatView && !currentChatView->ID().empty() && chatController) {
    chatController->RemoveChatView(currentChatView->ID(), ChatType::Party);
  }
  currentChatView = chosenChat;
  // The party's room goes with the chat panel now in use; left unregistered, its messages would be dropped.
  if (currentChatView && chatController && partyCallbacks && partyCallbacks->IsInParty()) {
    chatController->AddChatView(Service::LobbyConnector()->CurrentParty, *currentChatView);
  }
  // Has to run before `view` changes, since it works on the panel that `view` names; otherwise the
  // old panel would keep its handlers.
  RemovePanelHandlers();
  // Only the panel of the mode in use shows.
  for (const Handle<PartyMembersView>& each : {view1v1, view2v2, view3v3}) {
    if (each) each->Host().SetActive(each == chosen);
  }
  view = chosen;
  if (!view) return;
  AddPanelHandlers();
  SetPartyButtons();
}

// Leaves a party of another mode and creates one for `type`. A player in a two-versus-two party
// who picks three-versus-three leaves the first and gets a new one; a party whose mode is None is
// kept. It uses `partyCallbacks` without a check.
void PartyController::FitPartyToMode(MatchType type) {
  const MatchType partyMode = partyCallbacks->PartyMode();
  if (partyCallbacks->IsInParty() && partyMode != MatchType::None && partyMode != type)
    partyCallbacks->LeaveParty();
  // The state is read again instead of using an else, so one call can both leave the old party and
  // create the new one.
  if (!partyCallbacks->IsInParty()) partyCallbacks->CreateParty(type);
}

void PartyController::OnSearchCancelled() {
  // The lobby took the player out of their party for a search of their own; back on the party's page they
  // lead one again, as when they opened it.
  if (!view || !matchmaking || !partyCallbacks || partyCallbacks->JoiningParty) return;
  // The mode last chosen still tells which party the page needs; any other type creates none.
  const MatchType type = matchmaking->MatchType();
  if (type == MatchType::ThreeVsThree || type == MatchType::TwoVsTwo || type == MatchType::OneVsOne)
    FitPartyToMode(type);
}

void PartyController::OnJoinRefused() {
  // The page of the invitation's mode is still open, so the player leads a party of their own there, as if
  // they had picked the mode themselves.
  if (!view || !matchmaking) return;
  const MatchType type = matchmaking->MatchType();
  if (type == MatchType::ThreeVsThree || type == MatchType::TwoVsTwo || type == MatchType::OneVsOne)
    FitPartyToMode(type);
}

void PartyController::ReturnToParty() {
  // A missing `partyCallbacks` also counts as alone, so the lines below can use it without a
  // check.
  if (IsAlone()) return;
  const MatchType mode = partyCallbacks->PartyMode();
  if (mode == MatchType::None || !matchmaking || !loadoutView || !history) return;
  Handle<ViewTransitionEvents> page = loadoutView->GetComponent<ViewTransitionEvents>();
  if (!page) return;
  // Chosen before the page opens, so that the panel for the party's mode can be in place when the
  // page appears.
  matchmaking->ChooseGameType(mode);
  history->Open(*page);
}

void PartyController::SetPartyButtons() {
  if (!view) return;
  const bool isLeader = partyCallbacks && partyCallbacks->IsInParty() && partyCallbacks->IsLeader();
  view->SetInviteRightStatus(isLeader);
  view->SetKickstatus(isLeader);
}

// The pointer refers to an entry of the callbacks' member list, so use it at once and do not keep
// it across changes to the party.
const LobbyPartyMember* PartyController::FindMember(const std::string& id) const {
  if (!partyCallbacks) return nullptr;
  for (const LobbyPartyMember& member : partyCallbacks->PartyMembers()) {
    if (member.accountID == id) return &member;
  }
  return nullptr;
}

void PartyController::OnReadyClicked() {
  // With no team-mate to wait for, the click goes straight to the loading page and the search.
  if (IsAlone()) {
    if (loadoutView) loadoutView->TransitionToMatchLoading();
    // A search from here is never the tutorial's, which would send its stand-in loadout.
    if (matchmaking) matchmaking->StartMatchmaking(MatchType::None, false);
    return;
  }
  const LobbyPartyMember* own = FindMember(OwnID());
  if (!own) return;
  // The new state is the opposite of the lobby's record, not of what the button shows. A player
  // missing from that record sends nothing.
  const bool ready = !own->isReady;
  // The loadout goes along with the ready state; without `matchmaking` a default one is sent.
  partyCallbacks->SetReadyStatus(ready, matchmaking ? matchmaking->GetLoadoutPacket() : PlayerLoadoutData{});
  // Shown at once, without waiting for the lobby. OnUserReadyStatusChanged raises the event again
  // when the change is reported.
  if (view) view->InvokeReadyEvents(ready);
}

void PartyController::OnUserReadyStatusChanged(const LobbyPartyMember& member) {
  if (view) view->SetReadyStatus(member.accountID, member.isReady);
  if (member.accountID == OwnID()) {
    if (view) view->InvokeReadyEvents(member.isReady);
    ShowLeaveButton();
  }
  // Every client may hear of the change, but only the leader goes on, so a party of three sends
  // one request and not three.
  if (!partyCallbacks || !partyCallbacks->IsLeader()) return;
  // A team-mate still on the results is not ready.
  if (std::ranges::all_of(partyCallbacks->Seats(), &LobbyPartyMember::isReady)) {
    partyCallbacks->RequestMatchmaking();
  }
}

void PartyController::OnMatchmakingRequested() {
  // The lobby makes the party's match, so the lanes and pages follow the party's mode.
  const MatchType partyMode = partyCallbacks ? partyCallbacks->PartyMode() : MatchType::None;
  // Choosing a mode switches panels and chat, so this is done only when the mode differs.
  if (matchmaking && partyMode != MatchType::None && matchmaking->MatchType() != partyMode)
    matchmaking->ChooseGameType(partyMode);
  if (loadoutView) loadoutView->TransitionToMatchLoading();
  if (matchmaking) matchmaking->StartPartyMatchmaking();
}

Sprite PartyController::PortraitOf(const std::string& portraitId) const {
  Handle<DataStores> stores = DataStores::Instance();
  if (!stores || !stores->PortraitLoader) return {};
  return stores->PortraitLoader->GetSpriteById(portraitId);
}

// Calls `done` once, when the last portrait is known. Entries are stored in the order in which
// they finish: if the first member waits for the cloud and the second brought a portrait, the
// second comes first in the result.
void PartyController::Convert(const Members& members, std::function<void(std::vector<Entry>)> done) {
  struct Pending {
    std::vector<Entry> entries;
    std::size_t left = 0;
    std::function<void(std::vector<Entry>)> done;
  };
  // Shared by the callbacks, so it outlives this call for as long as a reply may still need it.
  auto pending = std::make_shared<Pending>();
  // Set to the full count before any member is handled. With two members, one that finishes at
  // once brings it to 1, and `done` still waits for the other.
  pending->left = members.size();
  pending->done = std::move(done);
  // Without members no `finish` would run, so `done` has to be called here.
  if (members.empty()) {
    pending->done({});
    return;
  }
  for (const LobbyPartyMember& member : members) {
    Entry entry{.userID = member.accountID,
                .userName = member.userName,
                .isTeamLeader = member.isLeader,
                .isUser = member.accountID == OwnID(),
                .isReady = member.isReady};
    // Holds its own copy of the entry, since the loop's is gone when a reply arrives. Each path
    // below ends in it, a failed request too; one member left without it would hold back the whole
    // list.
    auto finish = [this, pending, entry](const std::string& portraitId) mutable {
      entry.userSprite = PortraitOf(portraitId);
      pending->entries.push_back(std::move(entry));
      if (--pending->left == 0) pending->done(std::move(pending->entries));
    };
    const std::string portrait = member.loadout ? member.loadout->PortraitID : "";
    Handle<ICloudDataFetcher> fetcher = Service::CloudDataFetcher();
    // A portrait that came with the loadout saves a request. An empty id and "none" both count as
    // no portrait.
    if (!portrait.empty() && portrait != "none") {
      finish(portrait);
    } else if (!fetcher) {
      finish(kDefaultPortrait);
    } else {
      fetcher->FetchUserData({*this,
                              [finish](const auto& data) mutable {
                                const auto found = data.find("CurrentPortrait");
                                // A player with no stored portrait gets the default one, the same
                                // as after a failed request.
                                finish(found != data.end() ? found->second : kDefaultPortrait);
                              }},
                             {*this, [finish](const std::string&) mutable { finish(kDefaultPortrait); }},
                             member.accountID, {"CurrentPortrait"});
    }
  }
}

void PartyController::ConvertList(const Members& members, std::function<void(std::vector<Entry>)> fill) {
  // Numbered before the conversion starts. If fill 4 still waits for a portrait when fill 5
  // begins, its result finds the counter at 5 and is dropped, so an older list cannot replace a
  // newer one.
  const std::uint64_t fillNumber = ++memberListFills;
  Convert(members, [this, fillNumber, fill = std::move(fill)](std::vector<Entry> entries) {
    if (fillNumber == memberListFills) fill(std::move(entries));
  });
}

std::vector<PartyController::Entry> PartyController::OwnFirst(std::vector<Entry> entries) {
  // The stable form keeps the other members in the order they had.
  std::ranges::stable_partition(entries, [](const Entry& entry) { return entry.isUser; });
  return entries;
}

void PartyController::OnPartyUpdated(const Members& members) {
  if (const auto own = std::ranges::find(members, OwnID(), &LobbyPartyMember::accountID);
      own != members.end()) {
    // This mark is for members whom the leader lets invite, so a leader does not get it. When the
    // player is not in the list, it stays as it was.
    if (view) view->SetCanInviteStatus(!own->isLeader && own->canInvite);
  }
  ShowSeats();
}

// Takes the seats from the callbacks instead of the list its callers were handed, as a seat may
// belong to a player who is still in the match.
void PartyController::ShowSeats() {
  if (!partyCallbacks) return;
  ConvertList(partyCallbacks->Seats(), [this](std::vector<Entry> entries) {
    if (!view) return;
    // The refill below hides the selection's controls, so the old selection must not outlive it.
    selectedPlayer.clear();
    // Asked when the entries are ready, so a player who came back while portraits loaded is shown
    // as present.
    for (Entry& entry : entries) entry.isStillInTheMatch = partyCallbacks->IsStillInTheMatch(entry.userID);
    // Those here before those still to come.
    std::ranges::stable_partition(entries, [](const Entry& entry) { return !entry.isStillInTheMatch; });
    // The player is moved to the front last, which keeps the order made above for the others: B
    // away, C here and the player here become C, player, B and then player, C, B.
    view->SetPartyMembers(OwnFirst(std::move(entries)));
  });
}

void PartyController::OnJoinParty(const Members&) {
  ShowSeats();
}

void PartyController::OnPartyCreated() {
  Log::Message("Created Party");
  ShowSeats();
}

// Fills the panel from the present state whenever it is shown. Inside a party it goes through
// OnPartyUpdated, so the invite mark is refreshed along with the seats.
void PartyController::ViewShown() {
  if (partyCallbacks && partyCallbacks->IsInParty()) {
    OnPartyUpdated(partyCallbacks->PartyMembers());
    return;
  }
  ShowAlone();
}

void PartyController::ShowAlone() {
  // Counts as a fill although nothing is awaited here. A conversion still waiting for portraits
  // would otherwise put the former party back over the lone player.
  ++memberListFills;
  selectedPlayer.clear();
  if (!view) return;
  std::string portrait = Service::Career() ? Service::Career()->CurrentPortrait() : "";
  if (portrait.empty()) portrait = kDefaultPortrait;
  std::string name = Service::CloudData() ? Service::CloudData()->User().Username() : "";
  // A guest has no chosen name; the lobby knows them by the account's display name.
  if (name.empty() && Service::Account()) name = Service::Account()->DisplayName();
  Entry own{.userSprite = PortraitOf(portrait), .userID = OwnID(), .userName = name, .isUser = true};
  // A single entry also empties the other seats.
  view->SetPartyMembers({own});
}

void PartyController::OnUserLeft(const LobbyPartyMember& member) {
  if (member.accountID == OwnID()) {
    if (!view) return;
    // Runs while the seats still hold the former members, before ShowAlone replaces them.
    view->DeselectAll();
    view->InvokeReadyEvents(false);
    // The lobby's record of the leaver may lack the name; the player alone is shown from their own account.
    ShowAlone();
    view->SetInviteRightStatus(false);
    view->SetKickstatus(false);
    view->SetCanInviteStatus(false);
    return;
  }
  Convert({member}, [this, member](std::vector<Entry>) {
    if (!view) return;
    // Only the leaver's own selection is dropped; another selected member stays selected. This
    // comes before the removal, which clears the seat's id, after which DeselectPlayer could not
    // find it.
    if (selectedPlayer == member.accountID) {
      view->DeselectPlayer(member.accountID);
      view->SetInviteRightStatus(false);
      view->SetKickstatus(false);
      selectedPlayer.clear();
    }
    view->RemovePartyMember(member.accountID);
  });
}

void PartyController::OnPlayerReturned(const std::string& partyId) {
  // The panel and its chat come first, because OnPartyIDChanged registers the room with the
  // `currentChatView` chosen here. The empty old id in that call means that no earlier room is
  // removed.
  if (Service::MatchSettings()) OnGameTypeChosen(Service::MatchSettings()->MatchType);
  OnPartyIDChanged("", partyId);
}

void PartyController::OnPartyMemberClicked(const std::string& id) {
  // An empty id comes from an open seat, which cannot be selected.
  if (id.empty() || !view) return;
  // A second click on the selected seat takes the selection back and hides its controls.
  if (id == selectedPlayer) {
    view->DeselectPlayer(id);
    selectedPlayer.clear();
    view->SetKickstatus(false);
    view->SetInviteRightStatus(false);
    return;
  }
  // Goes first because it also hides the kick and invite controls, which are then shown again for
  // a leader.
  view->DeselectAll();
  selectedPlayer = id;
  const bool isLeader = partyCallbacks && partyCallbacks->IsLeader();
  view->SetKickstatus(isLeader);
  view->SetInviteRightStatus(isLeader);
  view->PlayerSelected(id);
  // The toggle starts from the lobby's record, so the next tap on it is a change from that state.
  if (const LobbyPartyMember* member = FindMember(id)) view->SetInviteRightToggle(member->canInvite);
}

void PartyController::OnKickClicked() {
  if (!selectedPlayer.empty() && partyCallbacks) partyCallbacks->KickUser(selectedPlayer);
  if (!view) return;
  view->SetKickstatus(false);
  view->DeselectPlayer(selectedPlayer);
  // Cleared after the kick and the deselection, which both need the id.
  selectedPlayer.clear();
  view->SetInviteRightStatus(false);
}

void PartyController::OnGrantInviteClicked(bool on) {
  if (selectedPlayer.empty()) return;
  const LobbyPartyMember* member = FindMember(selectedPlayer);
  // Only a real change is sent: a toggle turned on for a member who may already invite does
  // nothing. FindMember gives null without `partyCallbacks`, so a found member also covers the
  // call below.
  if (member && on != member->canInvite)
    partyCallbacks->GrantInviteRights(selectedPlayer, !member->canInvite);
}

void PartyController::OnInviteRightsChanged(bool canInvite, bool isUser, const std::string& id) {
  if (!view) return;
  // The player's own right changes their mark. Another member's right matters only to a leader who
  // has that member selected, since the toggle shows the selected one.
  if (isUser) {
    view->SetCanInviteStatus(canInvite);
    return;
  }
  if (partyCallbacks && partyCallbacks->IsLeader() && selectedPlayer == id) {
    view->SetInviteRightStatus(true);
    view->SetInviteRightToggle(canInvite);
  }
}

// The page counts as open while it is anywhere in the history, so another page opened on top of it
// does not end the party.
bool PartyController::IsPartyPageOpen() const {
  if (!history || !loadoutView) return false;
  const Handle<ViewTransitionEvents> page = loadoutView->GetComponent<ViewTransitionEvents>();
  return std::ranges::find(history->History(), page) != history->History().end();
}

void PartyController::LeaveWhenAloneAwayFromThePage() {
  // Leaves only when the player is in a party, no second seat is taken and the page is out of the
  // history. A party of two is kept when the player goes elsewhere.
  if (!partyCallbacks || !partyCallbacks->IsInParty() || !IsAlone() || IsPartyPageOpen()) return;
  Log::Message("Leaving a party of one whose page the player has left");
  partyCallbacks->LeaveParty();
}

// Goes by seats, so a team-mate still on the results counts as company. Being in no party counts
// as alone too.
bool PartyController::IsAlone() const {
  return !partyCallbacks || !partyCallbacks->IsInParty() || partyCallbacks->Seats().size() < 2;
}

void PartyController::OnLeaveClicked() {
  if (partyCallbacks) partyCallbacks->LeaveParty();
  // The ready look is taken back at once, without waiting for the lobby to report the departure.
  if (view) view->InvokeReadyEvents(false);
  ShowLeaveButton();
}

void PartyController::ShowLeaveButton() {
  if (!leaveButton) return;
  // A ready member may not walk out, and outside a party there is nothing to leave.
  const LobbyPartyMember* own = FindMember(OwnID());
  // A player whom the lobby's list does not hold counts as not ready, so being in a party alone
  // decides then.
  leaveButton->SetButtonStatus(partyCallbacks && partyCallbacks->IsInParty() && !(own && own->isReady));
}

// Either id may be empty: an empty old one leaves no room to remove, and an empty new one
// registers none. A change from one party to another clears the panel, removes the old room and
// adds the new one.
void PartyController::OnPartyIDChanged(const std::string& oldId, const std::string& newId) {
  ShowLeaveButton();
  if (!chatController) return;
  if (!oldId.empty()) {
    // The same panel may serve the next party, so the old party's messages are cleared from it.
    if (currentChatView) currentChatView->ClearMessages();
    chatController->RemoveChatView(oldId, ChatType::Party);
  }
  // OnGameTypeChosen may already have registered this room, and the lookup keeps it from being
  // added twice.
  if (!chatController->GetByID(newId) && currentChatView && !newId.empty()) {
    chatController->AddChatView(newId, *currentChatView);
  }
}

}  // namespace vorrak
