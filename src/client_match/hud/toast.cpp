/*
 * Links the end of the match to the banner and the banner to the next scene. The model's
 * MatchEnded reaches the controller, which has the view raise the scene event for a win or a
 * defeat. A click on continue comes back through ContinueClicked, and the controller brings up the
 * loading screen before it asks for the scene.
 */
#include "client_match/hud/toast.h"

#include "client_match/model/prototype_logic.h"
#include "engine/engine.h"
#include "services/loading/loading_screen.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(ToastView);

void ToastView::Describe(Type<ToastView>& type) {
  using Self = ToastView;
  type.Field("UserWasVictorious", &Self::UserWasVictorious)
      .Field("UserWasDefeated", &Self::UserWasDefeated)
      .Field("UserClickedContinue", &Self::UserClickedContinue)
      .Method("OnContinueClick", &Self::OnContinueClick);
}

void ToastView::OnContinueClick() {
  // Code listeners hear of the click before those wired up in the scene.
  ContinueClicked.Raise();
  UserClickedContinue.Raise();
}

ToastController::ToastController(PrototypeLogic& model, ToastView& view) : view(view) {
  view.ContinueClicked.Add(*this, &ToastController::OnContinueClicked);
  model.MatchEnded.Add(*this, &ToastController::OnMatchEnded);
}

void ToastController::OnMatchEnded(bool didWin) {
  if (didWin) {
    view.ShowVictoriousView();
  } else {
    view.ShowDefeatedView();
  }
}

void ToastController::OnContinueClicked() {
  LoadingScreen& loadingScreen = *Service::LoadingScreen();
  loadingScreen.Show();
  loadingScreen.LoadNextScene(kSceneName, true, false);
}

}  // namespace vorrak
