/*
 * Shows a search for a match: who sits in which seat, whether players are still looked for, and
 * the countdown once a match address arrives. The controller listens to the lobby model and drives
 * the one view that ChooseView picked last; room updates pass through SplitTeams and ToLoadingData
 * to SetPlayers. Control returns through that view's CountdownFinished and CancelClicked, which
 * lead to the change of scene or to a cancelled search. Until a game type has been chosen there is
 * no view, and the steps that need one are skipped.
 */
#include "ui/social_account/match_flow/match_loading_view.h"

#include "content/match_settings.h"
#include "content/stores/data_stores.h"
#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "presentation/dialogs/dialog_window.h"
#include "services/account/account.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/service.h"
#include "skills/cards/card_skill.h"
#include "ui/kit/optional_widgets.h"
#include "ui/social_account/match_flow/player_loadout_view.h"

namespace vorrak {
namespace {

// Long enough for the page's own outro before it is switched off for good.
constexpr double kCloseDownSeconds = 0.6;

// Counts both teams: 6 for ThreeVsThree, 4 for TwoVsTwo, and 2 for all other types, None included.
std::size_t SeatsOf(MatchType type) {
  return type == MatchType::ThreeVsThree ? 6 : type == MatchType::TwoVsTwo ? 4 : 2;
}

}  // namespace

VORRAK_TYPE(MatchLoadingView);

void MatchLoadingView::Describe(Type<MatchLoadingView>& type) {
  type.Field("cancelButton", &MatchLoadingView::cancelButton)
      .Field("statusText", &MatchLoadingView::statusText)
      .Field("searchStatus", &MatchLoadingView::searchStatus)
      .Field("longWait", &MatchLoadingView::longWait)
      .Field("countdownAnim", &MatchLoadingView::countdownAnim)
      .Field("playersViews", &MatchLoadingView::playersViews)
      .Field("OnPartyCancled", &MatchLoadingView::OnPartyCancled)
      .Method("OnCountdownFinished", &MatchLoadingView::OnCountdownFinished)
      .Method("OnCancelClick", &MatchLoadingView::OnCancelClick)
      .Method("ClearPlayers", &MatchLoadingView::ClearPlayers);
}

// ChooseView has set the animator's speed to 0, so switching its object on is not enough: the
// speed must return to 1 for the clip to run and reach OnCountdownFinished. The cancel button goes
// even when the page has no countdown.
void MatchLoadingView::StartCountdown() {
  SetCancelButtonEnabledState(false);
  if (!countdownAnim) return;
  countdownAnim->Host().SetActive(true);
  SetCountdownPlaybackState(true);
}

void MatchLoadingView::StopCountdown() {
  if (!countdownAnim) return;
  countdownAnim->Host().SetActive(false);
  SetCountdownPlaybackState(false);
}

// The countdown is hidden before the event, because the controller answers it by signalling the
// change of scene.
void MatchLoadingView::OnCountdownFinished() {
  StopCountdown();
  CountdownFinished.Raise();
}

void MatchLoadingView::OnCancelClick() {
  StopCountdown();
  CancelClicked.Raise();
}

void MatchLoadingView::SetCountdownPlaybackState(bool play) {
  if (countdownAnim) countdownAnim->speed = play ? 1.0f : 0.0f;
}

void MatchLoadingView::SetCancelButtonEnabledState(bool isShown) {
  SetShown(cancelButton, isShown);
}

void MatchLoadingView::ClearPlayers() {
  for (const Handle<PlayerLoadoutView>& panel : playersViews) panel->Empty();
  // Emptied panels mean that seats are open again, so the search status comes back with them.
  SetSearchStatusShown(true);
}

void MatchLoadingView::SetSearchStatusShown(bool isShown) {
  SetShown(searchStatus, isShown);
  // The note for a long wait must not outlive the search status, so it is hidden along with it.
  // Showing the status does not bring the note back.
  if (!isShown) SetShown(longWait, false);
}

void MatchLoadingView::SetPlayers(MatchType gameType, const std::vector<MatchLoadingData>& own,
                                  const std::vector<MatchLoadingData>& opposing) {
  // 0 marks the types with one panel a side, which are filled directly instead of by the loop over
  // seats.
  const std::size_t teamSize = gameType == MatchType::ThreeVsThree ? 3
                               : gameType == MatchType::TwoVsTwo   ? 2
                                                                   : 0;
  if (teamSize == 0) {
    // Panel 0 is the own side and panel 1 the other. A side without players leaves its panel as it
    // is.
    if (!own.empty() && !playersViews.empty()) SetPlayerView(own.front(), *playersViews[0]);
    if (!opposing.empty() && playersViews.size() > 1) SetPlayerView(opposing.front(), *playersViews[1]);
    return;
  }
  for (std::size_t i = 0; i < playersViews.size(); ++i) {
    // The panels hold the own team first, then the other. With teamSize 3, panel 4 belongs to the
    // opposing team at seat 4 - 3 = 1; if that team has only one player so far, seat 1 is past its
    // end and the panel is emptied.
    const std::vector<MatchLoadingData>& team = i < teamSize ? own : opposing;
    const std::size_t seat = i < teamSize ? i : i - teamSize;
    if (seat < team.size()) {
      SetPlayerView(team[seat], *playersViews[i]);
    } else {
      playersViews[i]->Empty();
    }
  }
}

void MatchLoadingView::SetPlayerView(const MatchLoadingData& player, PlayerLoadoutView& panel) {
  panel.SetCards(player.cards);
  panel.SetLoadinObjectStatus(false);
  panel.SetPlayerInfo(player.name, player.level, player.rating, player.badge);
  panel.SetGuardians(player.guardians);
  panel.SetHero(player.hero);
}

void MatchLoadingView::PartyCanceled() {
  StopCountdown();
  OnPartyCancled.Raise();
  // A page that is already off starts no routine.
  if (Host().IsActive()) StartRoutine(CloseDown());
}

// The page may be brought back by its own transition in the meantime, so it is switched off until it stays.
Task MatchLoadingView::CloseDown() {
  co_await Seconds(kCloseDownSeconds);
  while (Host().IsActive()) {
    Log::Message("still on.");
    Host().SetActive(false);
    // Waiting a frame gives a transition the chance to switch the page on again before the next
    // check. The loop ends at the first check that finds the page off.
    co_await NextFrame();
  }
}

VORRAK_TYPE(MatchLoadingController);

void MatchLoadingController::Describe(Type<MatchLoadingController>& type) {
  type.Field("model", &MatchLoadingController::model)
      .Field("view1v1", &MatchLoadingController::view1v1)
      .Field("view2v2", &MatchLoadingController::view2v2)
      .Field("view3v3", &MatchLoadingController::view3v3)
      .Field("dialogWindow", &MatchLoadingController::dialogWindow);
}

void MatchLoadingController::Awake() {
  // This choice sets the view that the other handlers act on. Those handlers read the view when
  // they run, so they follow a change of mode without subscribing again.
  model->GameTypeChosen.Add(*this, &MatchLoadingController::ChooseView);
  // A search starts with the player as a room of one, so the own panel is filled before the lobby
  // reports anyone else.
  model->MatchmakingStarted.Add(*this, [this](const PlayerLoadoutData& own) { UpdateRoom({own}); });
  model->RoomUpdated.Add(*this, &MatchLoadingController::UpdateRoom);
  model->ReceivedMatchAddress.Add(*this, [this] {
    if (view) view->StartCountdown();
  });
  model->PartyLeftMatchmaking.Add(*this, &MatchLoadingController::ShowPartyCanceled);
  model->MatchLoadingCleared.Add(*this, [this] {
    if (view) view->ClearPlayers();
  });
}

void MatchLoadingController::ChooseView(MatchType gameType) {
  // Without the removal, a page left behind could still cancel the search or start the change of
  // scene. A view chosen twice in a row, as when OneVsOne and then Practice both give view1v1,
  // would also be subscribed a second time.
  if (view) {
    view->CountdownFinished.Remove(*this);
    view->CancelClicked.Remove(*this);
  }
  view = gameType == MatchType::ThreeVsThree ? view3v3 : gameType == MatchType::TwoVsTwo ? view2v2 : view1v1;
  if (!view) return;
  view->CountdownFinished.Add(*this, &MatchLoadingController::OnCountdownFinished);
  view->CancelClicked.Add(*this, &MatchLoadingController::OnCancelClicked);
  // Holds the clip still until StartCountdown, so that it cannot reach its end, and with it the
  // change of scene, before a match address has come.
  view->SetCountdownPlaybackState(false);
}

void MatchLoadingController::OnCountdownFinished() {
  model->SignalTransitionToScene();
}

void MatchLoadingController::OnCancelClicked() {
  model->CancelMatchmaking();
  if (view) view->ClearPlayers();
}

std::pair<std::vector<PlayerLoadoutData>, std::vector<PlayerLoadoutData>> MatchLoadingController::SplitTeams(
    const std::vector<PlayerLoadoutData>& room, const std::string& ownAccountId) {
  // A room without the player is shown as one team, in the order sent.
  const auto self = std::ranges::find(room, ownAccountId, &PlayerLoadoutData::AccountID);
  // The own team is whichever one the player's entry names, so it comes first on either side. For
  // an empty room the value is never compared; that case only keeps front() from being called on
  // an empty vector.
  const TEAM_ID ownTeam = self != room.end() ? self->team
                          : room.empty()     ? TEAM_ID::Undefined
                                             : room.front().team;
  std::pair<std::vector<PlayerLoadoutData>, std::vector<PlayerLoadoutData>> teams;
  for (const PlayerLoadoutData& loadout : room)
    (loadout.team == ownTeam ? teams.first : teams.second).push_back(loadout);
  // The sort is stable, so players who share a lane keep the order in which the room was sent, and
  // panels do not swap between updates that list them alike.
  std::ranges::stable_sort(teams.first, {}, &PlayerLoadoutData::laneID);
  std::ranges::stable_sort(teams.second, {}, &PlayerLoadoutData::laneID);
  return teams;
}

MatchLoadingData MatchLoadingController::ToLoadingData(const PlayerLoadoutData& loadout) {
  MatchLoadingData data{.name = ShownPlayerName(loadout.DisplayName),
                        .slot = loadout.Slot,
                        .level = loadout.Level,
                        .rating = loadout.Rating};
  const Handle<DataStores> stores = DataStores::Instance();
  // Without the stores the panel still gets its name, slot, level and rating; only the cards and
  // pictures stay empty.
  if (!stores) return data;
  for (const std::string& cardId : loadout.Cards()) {
    // Only the square picture is taken from the card, so level 0 serves whatever level the player
    // owns. Unknown cards and cards without a picture are left out, which can make the list
    // shorter than the loadout's.
    const std::shared_ptr<CardSkill> card = stores->Cards().GetCardByGroupIDAndLevel(cardId, 0);
    if (card && card->info.SquareSprite) data.cards.push_back(card->info.SquareSprite);
  }
  data.badge = stores->Badges().GetBadgeForLevel(loadout.Level);
  data.hero = stores->Units().GetSpriteByAssetID(loadout.SelectedHero);
  // Unlike the cards, no guardian is left out, so each picture keeps its guardian's position in
  // the loadout.
  for (const std::string& guardian : loadout.Guardians())
    data.guardians.push_back(stores->Units().GetSpriteByAssetID(guardian));
  if (stores->PortraitLoader && !loadout.PortraitID.empty())
    data.portrait = stores->PortraitLoader->GetSpriteById(loadout.PortraitID);
  return data;
}

void MatchLoadingController::UpdateRoom(const std::vector<PlayerLoadoutData>& room) {
  const Handle<IAccount>& account = Service::Account();
  const auto [own, opposing] = SplitTeams(room, account ? account->ID() : std::string());
  // The view is null until a game type has been chosen, and a room reported before that is not
  // kept for later.
  if (!view) return;
  std::vector<MatchLoadingData> ownShown;
  std::vector<MatchLoadingData> opposingShown;
  for (const PlayerLoadoutData& loadout : own) ownShown.push_back(ToLoadingData(loadout));
  for (const PlayerLoadoutData& loadout : opposing) opposingShown.push_back(ToLoadingData(loadout));
  // Without settings the type is None, which fills one panel a side and counts two seats. In
  // TwoVsTwo, three players keep the search status on, since 3 < 4, and the fourth takes it off.
  const Handle<MatchSettings>& settings = Service::MatchSettings();
  const MatchType type = settings ? settings->MatchType : MatchType::None;
  view->SetPlayers(type, ownShown, opposingShown);
  // A full room waits only for its match server: no one is being looked for any more.
  view->SetSearchStatusShown(room.size() < SeatsOf(type));
}

// The page stays as it is until the player presses continue. The handler reads the view at that
// moment, so it closes the page that is current then. The name is joined to text that is already
// translated, so the result is no term and must be shown without translation.
void MatchLoadingController::ShowPartyCanceled(const std::string& userName) {
  if (!dialogWindow) return;
  dialogWindow->SetContinueButtonText(Localization::Get("DialogMessages/ok"));
  dialogWindow->ContinueButtonClicked.Add(*this, [this] {
    if (!view) return;
    view->PartyCanceled();
    view->ClearPlayers();
  });
  dialogWindow->ShowMessageNoTranslation(
      Localization::Get("DialogMessages/party_member_cancelled_matchmaking") + userName);
}

}  // namespace vorrak
