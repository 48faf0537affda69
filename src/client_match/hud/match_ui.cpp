/*
 * Turns match events into scene events for the panels, fades the whole display, and handles the
 * ways out of a match. MatchUIController listens to the model and the camera and calls the view,
 * which raises the matching scene event. A lost connection is shown first and leaves the match
 * only once the player confirms it. MatchSettingsController takes the other way out, from the
 * settings panel, and may ask before it disconnects. Both end in the same callback, whose flag
 * tells a forced exit from a chosen one.
 */
#include "client_match/hud/match_ui.h"

#include <algorithm>

#include "client_match/model/prototype_logic.h"
#include "content/match_settings.h"
#include "content/match_type.h"
#include "core/loc.h"
#include "engine/engine.h"
#include "engine/text.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "presentation/camera/camera_fsm.h"
#include "presentation/sound/game_audio_settings.h"
#include "services/service.h"
#include "ui/social_account/settings/settings_view.h"

namespace vorrak {
namespace {

constexpr const char* kConnectionLost = "Match/connection_lost";
// The callback's argument: true after a lost connection, and negated where the player chooses to
// quit.
constexpr bool kForced = true;

}  // namespace

VORRAK_TYPE(MatchUIView);
void MatchUIView::GameEvents::Describe(Type<GameEvents>& type) {
  type.Field("MatchStarted", &GameEvents::MatchStarted)
      .Field("BuildPhaseStarted", &GameEvents::BuildPhaseStarted)
      .Field("CombatPhaseStarted", &GameEvents::CombatPhaseStarted)
      .Field("PlayerDisconnected", &GameEvents::PlayerDisconnected)
      .Field("WaitingForPlayers", &GameEvents::WaitingForPlayers)
      .Field("HeroUnitPlaced", &GameEvents::HeroUnitPlaced);
}

void MatchUIView::Describe(Type<MatchUIView>& type) {
  using Self = MatchUIView;
  type.Field("fadeSpeed", &Self::fadeSpeed)
      .Field("canvas", &Self::canvas)
      .Field("gameEvents", &Self::gameEvents)
      .Method("Show", &Self::Show)
      .Method("FadeIn", &Self::FadeIn)
      .Method("FadeOut", &Self::FadeOut)
      .Method("Toggle", &Self::Toggle)
      .Method("OnDisconnectConfirmed", &Self::OnDisconnectConfirmed)
      .Method("OnSwitchViewToLaneRequested", &Self::OnSwitchViewToLaneRequested);
}

void MatchUIView::Show() {
  gameEvents.MatchStarted.Raise();
  shown = true;
}

void MatchUIView::ShowBuildPhaseView() {
  // Only the first call is swallowed; from the second on, each one raises the event.
  if (!didGetCalled) {
    didGetCalled = true;
    return;
  }
  gameEvents.BuildPhaseStarted.Raise();
}

void MatchUIView::ShowCombatPhaseView() {
  gameEvents.CombatPhaseStarted.Raise();
}

void MatchUIView::ShowHeroPlaced() {
  gameEvents.HeroUnitPlaced.Raise();
}

void MatchUIView::ShowDisconnectionError(const std::string& message) {
  gameEvents.PlayerDisconnected.Raise(message);
}

void MatchUIView::ShowWaitingForPlayers() {
  gameEvents.WaitingForPlayers.Raise();
}

// The three change together, so that a hidden display neither reacts nor catches pointers meant
// for what lies behind it.
void MatchUIView::Toggle(bool toggleOn) {
  canvas->SetAlpha(toggleOn ? 1 : 0);
  canvas->SetInteractable(toggleOn);
  canvas->SetBlocksPointers(toggleOn);
}

// The switch goes first, so that the tween alone decides the alpha and nothing flickers.
void MatchUIView::FadeIn() {
  StopRoutines("fade");
  Toggle(true);
  StartRoutine("fade", FadeTween(0, 1));
}

void MatchUIView::FadeOut() {
  // Both fades use the name "fade", so starting either one ends the other and two tweens never
  // fight over the alpha. Input goes off at once here, while the picture still takes the tween's
  // time to vanish.
  StopRoutines("fade");
  Toggle(false);
  StartRoutine("fade", FadeTween(1, 0));
}

Task MatchUIView::FadeTween(float start, float end) {
  canvas->SetAlpha(start);
  // At a fadeSpeed of 4, 0.125 seconds give 0.5, half the way. The speed must be above zero, or
  // the product never passes 1 and the loop does not end.
  for (float elapsed = 0; elapsed * fadeSpeed <= 1; elapsed += Time::Delta()) {
    canvas->SetAlpha(glm::mix(start, end, elapsed * fadeSpeed));
    co_await NextFrame();
  }
  // The last frame drawn usually falls short of 1, so the end value is set outright.
  canvas->SetAlpha(end);
}

MatchUIController::MatchUIController(MatchUIView& view, PrototypeLogic& model,
                                     Callback<bool> disconnectPlayer, CameraFSM& cameraFsm)
    : view(view), disconnectPlayer(std::move(disconnectPlayer)) {
  model.PlayerDisconnected.Add(*this, &MatchUIController::OnPlayerDisconnected);
  // The constructor's parameter has been moved from by now, so the lambda goes through this to
  // reach the member.
  view.PlayerDisconnectConfirmed.Add(*this, [this] { this->disconnectPlayer(kForced); });
  model.HeroUnitPlaced.Add(*this, [this] { this->view->ShowHeroPlaced(); });
  model.MatchPhaseChanged.Add(*this, &MatchUIController::OnMatchPhaseChanged);
  cameraFsm.IntroAnimationFinished.Add(*this, [this] { this->view->Show(); });
}

void MatchUIController::OnPlayerDisconnected() {
  // The quitting flag has to be set before the connection drops, or a chosen exit would be shown
  // as an error.
  if (!isPlayerQuitting) view->ShowDisconnectionError(Loc::Get(kConnectionLost));
}

void MatchUIController::OnMatchPhaseChanged(MatchPhase phase) {
  // Phases other than these two pass without an announcement.
  if (phase == MatchPhase::Combat) view->ShowCombatPhaseView();
  if (phase == MatchPhase::Build) view->ShowBuildPhaseView();
}

MatchSettingsController::MatchSettingsController(GameAudioSettings& audio, Callback<bool> disconnectPlayer,
                                                 SettingsView& view)
    : view(view), audio(audio), disconnectPlayer(std::move(disconnectPlayer)) {
  view.BindVolumes(*this, audio);
  audio.CheckAudioPlayerSettings();
  view.QuitClicked.Add(*this, &MatchSettingsController::OnLeaveClicked);
  // The confirmation is looked up under the settings window's parent, not in the window itself, so
  // it can stay visible when OnLeaveClicked hides that window.
  if (const Handle<GameObject> parent = view.Host().Parent())
    confirmation = parent->FindChild("Leave Confirmation");
  // Without a confirmation window, OnLeaveClicked leaves at once.
  if (!confirmation) return;
  if (const Handle<Button> leave = confirmation->FindChild("Panel/Buttons/Leave")->GetComponent<Button>()) {
    leave->onClick.Add(*this, [this] {
      confirmation->SetActive(false);
      this->disconnectPlayer(!kForced);
    });
  }
}

void MatchSettingsController::OnLeaveClicked() {
  const Handle<MatchSettings>& match = Service::MatchSettings();
  // A match counts as rated when its type seats more than one player; with no match settings it
  // does not.
  const bool isRated = match && GetTotalPlayersForGameType(match->MatchType) > 1;
  if (!isRated || !confirmation) return disconnectPlayer(!kForced);
  // The match server ends a match as its last human leaves it, and keeps nothing of it then.
  const bool isLastHuman = std::ranges::none_of(match->PlayersInMatch, [&](const PlayerLoadoutData& seat) {
    // The player's own seat is skipped by lane, and bots by the "BOT" in their account id. With
    // one's own seat and two bots none is left, so the player is the last human; one other human
    // makes it false.
    return seat.laneID != match->PlayerLaneID && !Contains(seat.AccountID, "BOT");
  });
  // Without a message object or its text, the window still opens, with the wording it already had.
  if (const Handle<GameObject> message = confirmation->FindChild("Panel/Message")) {
    if (const Handle<Text> text = message->GetComponent<Text>())
      text->SetTerm(Term{isLastHuman ? "Match/leave_alone" : "Match/leave_rated"});
  }
  view->Host().SetActive(false);
  confirmation->SetActive(true);
}

}  // namespace vorrak
