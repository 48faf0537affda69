#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/match_type.h"
#include "content/records/lobby_party_member.h"
#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Button;
class ChatController;
class ChatView;
class Image;
class InterstitialHandler;
class LobbyMatchmaking;
class LobbyPartyCallbacks;
class MatchLoadoutView;
class NavigationHistory;
class Text;
class Toggle;

// One seat of the party panel: portrait, name, ready mark and leader mark.
class PartyMemberView : public Component {
 public:
  struct PartyMemberViewModel {
    Sprite userSprite;
    std::string userID;
    std::string userName;
    bool isTeamLeader = false;
    bool isUser = false;
    bool isReady = false;
    // A team-mate not yet back from the party's match: the seat is theirs, and says where they are.
    bool isStillInTheMatch = false;
  };

  static void Describe(Type<PartyMemberView>& type);

  const std::string& ID() const { return id; }
  // Without an entry the seat is empty.
  void SetUser(const PartyMemberViewModel* entry);
  void Select();
  void Deselect();
  void SetReadyStatus(bool isReady);
  void SetTeamLeaderIndicatorStatus(bool isLeader);
  void ChangeImage(Sprite sprite);
  void RemoveUser();
  void ButtonClicked() { OnClicked.Raise(id); }

  SceneEvent UserAdded;
  SceneEvent UserAway;
  SceneEvent UserRemoved;
  SceneEvent UserDeselected;
  SceneEvent UserSelected;
  Event<std::string> OnClicked;

 private:
  void Awake() override;

  Handle<Image> playerPortrait;
  Handle<Text> userName;
  Handle<GameObject> teamLeaderIndicator;
  Handle<Toggle> readyToggle;
  // Terms; the second holds "<name>".
  std::string NoUserConnectedText = "Party/open_seat";
  std::string StillInTheMatchText = "Party/still_on_results";
  std::string id;
  Sprite displaySprite;
};

// The party panel of one mode.
class PartyMembersView : public Component {
 public:
  using Entry = PartyMemberView::PartyMemberViewModel;

  static void Describe(Type<PartyMembersView>& type);

  void SetPartyMembers(const std::vector<Entry>& entries);
  void ResetPartyMembers();
  void RemovePartyMember(const std::string& id);
  void SetReadyStatus(const std::string& id, bool isReady);
  void PlayerSelected(const std::string& id);
  void DeselectPlayer(const std::string& id);
  void DeselectAll();
  void ChangeSpriteForUser(Sprite sprite, const std::string& id);
  void SetKickstatus(bool isShown);
  void SetInviteRightStatus(bool isShown);
  void SetInviteRightToggle(bool isOn);
  void SetCanInviteStatus(bool isShown);
  void InvokeReadyEvents(bool isReady);
  void OnReadyClick() { ReadyClicked.Raise(); }
  void OnAddButtonClicked() { AddClicked.Raise(); }
  void OnKickButtonClicked() { KickClicked.Raise(); }
  void OnInviteRightsClicked();
  void Destroy();

  const std::vector<Handle<PartyMemberView>>& Seats() const { return partyMembers; }

  SceneEvent OnReady;
  SceneEvent OnUnready;
  Event<> Shown;
  Event<> ReadyClicked;
  Event<> AddClicked;
  Event<> KickClicked;
  Event<bool> InviteRightsClicked;
  Event<std::string> PartyMemberClicked;

 private:
  void OnEnable() override;
  void Start() override { Shown.Raise(); }
  Task HoldToggle();
  PartyMemberView* SeatOf(const std::string& id) const;
  void ShowAddWhileASeatIsOpen();
  // The row of controls takes its room only while one of them is there.
  void ShowControlsWhileAnyIsShown();

  std::vector<Handle<PartyMemberView>> partyMembers;
  // Offered only while a seat is open: a full party cannot take another member.
  Handle<GameObject> controls;
  Handle<GameObject> addBtn;
  Handle<Button> kickBtn;
  Handle<Toggle> inviteRights;
  Handle<GameObject> canInvite;
  bool connected = false;
};

// The button that leaves the party.
class LeaveButton : public Component {
 public:
  static void Describe(Type<LeaveButton>& type);

  void OnLeaveButtonClicked() { LeaveButtonClicked.Raise(); }
  void SetButtonStatus(bool isShown);
  void SetButtonInteractability(bool isInteractable);

  Event<> LeaveButtonClicked;

 private:
  Handle<Button> button;
};

// Keeps the party panel in step with the lobby's party, and decides how ready starts a match.
class PartyController : public Component {
 public:
  static void Describe(Type<PartyController>& type);

  void OnGameTypeChosen(MatchType type);
  // After a match, the party goes back to its own page, where it may ready up again.
  void ReturnToParty();
  Handle<PartyMembersView> CurrentView() const { return view; }
  const std::string& SelectedPlayer() const { return selectedPlayer; }

 private:
  using Members = std::vector<LobbyPartyMember>;
  using Entry = PartyMemberView::PartyMemberViewModel;

  void Awake() override;
  void OnDestroy() override;
  void AddPanelHandlers();
  void RemovePanelHandlers();
  void SetPartyButtons();
  void OnReadyClicked();
  void OnUserReadyStatusChanged(const LobbyPartyMember& member);
  void OnMatchmakingRequested();
  void OnPartyUpdated(const Members& members);
  void OnJoinParty(const Members& members);
  void OnPartyCreated();
  void ViewShown();
  void ShowAlone();
  void OnUserLeft(const LobbyPartyMember& member);
  void OnPartyClosed() { ShowAlone(); }
  void OnJoinRefused();
  void OnSearchCancelled();
  // A party plays only the mode it was made for: one of another mode is left for a new party of this one.
  void FitPartyToMode(MatchType type);
  void OnPlayerReturned(const std::string& partyId);
  void OnPartyMemberClicked(const std::string& id);
  void OnKickClicked();
  void OnGrantInviteClicked(bool on);
  void OnInviteRightsChanged(bool canInvite, bool isUser, const std::string& id);
  void OnLeaveClicked();
  void ShowLeaveButton();
  // A party that nobody has joined lives only while its page is open: going back from it leaves the player
  // free for friends to invite, rather than taken by a party that no page shows.
  void LeaveWhenAloneAwayFromThePage();
  bool IsPartyPageOpen() const;
  // Outside a party, or in one whose only seat is the player's: a team-mate still on the results of the
  // party's match keeps their seat, though the lobby does not list them.
  bool IsAlone() const;
  // Those here, then those still to come from the party's match.
  void ShowSeats();
  void OnPartyIDChanged(const std::string& oldId, const std::string& newId);
  // Converts every member, some through the backend, and hands over the entries once all are done, in the
  // order they finished.
  void Convert(const Members& members, std::function<void(std::vector<Entry>)> done);
  // As Convert, for a whole member list: a list converted after a later one has filled the panel is dropped.
  void ConvertList(const Members& members, std::function<void(std::vector<Entry>)> fill);
  static std::vector<Entry> OwnFirst(std::vector<Entry> entries);
  Sprite PortraitOf(const std::string& portraitId) const;
  const LobbyPartyMember* FindMember(const std::string& id) const;

  Handle<LobbyPartyCallbacks> partyCallbacks;
  Handle<PartyMembersView> view1v1;
  Handle<PartyMembersView> view2v2;
  Handle<PartyMembersView> view3v3;
  Handle<LobbyMatchmaking> matchmaking;
  Handle<MatchLoadoutView> loadoutView;
  Handle<LeaveButton> leaveButton;
  Handle<NavigationHistory> history;
  Handle<ChatView> ChatView1v1;
  Handle<ChatView> ChatView2v2;
  Handle<ChatView> ChatView3v3;
  Handle<ChatController> chatController;
  // The day's prompt, held while the party's page waits for its members, as it does back from a match.
  Handle<InterstitialHandler> prompts;
  std::string selectedPlayer;
  // Counts the member lists given to the panel, so that a slow earlier one cannot overwrite a later one.
  std::uint64_t memberListFills = 0;
  Handle<PartyMembersView> view;
  Handle<ChatView> currentChatView;
};

}  // namespace vorrak
