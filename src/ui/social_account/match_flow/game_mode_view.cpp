/*
 * Turns a click on one of the mode buttons into the lobby's game type and the page's exit event.
 * The view raises one event for each mode, and the controller subscribes to them in Awake. Its
 * handlers all end in OnModeSelected, which stores the server address, chooses the type and tells
 * the view to leave. The lock badges are set once, in Awake, from whether the account is a guest's
 * at that moment.
 */
#include "ui/social_account/match_flow/game_mode_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "services/account/account.h"
#include "services/loading/loading_screen.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(GameModeView);

void GameModeView::Describe(Type<GameModeView>& type) {
  type.Field("localServerIP", &GameModeView::localServerIP)
      .Field("locks", &GameModeView::locks)
      .Field("lockNotes", &GameModeView::lockNotes)
      .Field("GameModeSelected", &GameModeView::GameModeSelected)
      .Field("ModeUnavailable", &GameModeView::ModeUnavailable)
      .Method("On1v1Click", &GameModeView::On1v1Click)
      .Method("On2v2Click", &GameModeView::On2v2Click)
      .Method("On3v3Click", &GameModeView::On3v3Click)
      .Method("OnPracticeClick", &GameModeView::OnPracticeClick)
      .Method("OnLocalClick", &GameModeView::OnLocalClick)
      .Method("GoToLogin", &GameModeView::GoToLogin);
}

void GameModeView::OnLocalClick() {
  // An unwired field gives empty text, which OnModeSelected turns into localhost.
  localSelected.Raise(localServerIP ? localServerIP->GetText() : std::string());
}

void GameModeView::GoToLogin() {
  if (Service::LoadingScreen()) Service::LoadingScreen()->LoadNextScene("UI_Login");
}

void GameModeView::SetGameModeAvailability(bool isLocked) {
  for (const Handle<Image>& lock : locks) lock->Host().SetActive(isLocked);
  for (const Handle<GameObject>& note : lockNotes) note->SetActive(isLocked);
}

VORRAK_TYPE(GameModeController);

void GameModeController::Describe(Type<GameModeController>& type) {
  type.Field("matchmaking", &GameModeController::matchmaking).Field("view", &GameModeController::view);
}

void GameModeController::Awake() {
  iView = view;
  iView->OneVsOneSelected().Add(*this, [this] { OnModeSelected(MatchType::OneVsOne); });
  iView->PracticeSelected().Add(*this, [this] { OnModeSelected(MatchType::Practice); });
  iView->TwoVsTwoSelected().Add(*this, [this] { OnModeSelected(MatchType::TwoVsTwo); });
  iView->ThreeVsThreeSelected().Add(*this, [this] { OnModeSelected(MatchType::ThreeVsThree); });
  iView->LocalSelected().Add(*this, [this](const std::string& ip) { OnModeSelected(MatchType::Local, ip); });
  // Without an account the condition is false, so the badges are hidden just as for a full
  // account.
  const Handle<IAccount>& account = Service::Account();
  iView->SetGameModeAvailability(account && account->IsGuest());
}

void GameModeController::OnModeSelected(MatchType gameType, const std::string& ip) {
  // Written on every choice and not only for Local, so a typed address does not linger: picking
  // TwoVsTwo after a local match puts localhost back. It comes before ChooseGameType, so whatever
  // that call sets off finds the new address.
  matchmaking->LocalServerIP = ip.empty() ? "localhost" : ip;
  matchmaking->ChooseGameType(gameType);
  iView->ShowGameModeView();
}

}  // namespace vorrak
