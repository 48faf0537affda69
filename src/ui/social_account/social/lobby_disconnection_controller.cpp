/*
 * Announces to the scene when the lobby link drops and returns, and retries the connection on a
 * timer until it is up. Awake subscribes to three events of the lobby connector and OnDestroy
 * takes the handlers off again. The handlers share `showedWindow`: it is set with the disconnect
 * notice and holds back further notices and failure messages until a connection clears it.
 */
#include "ui/social_account/social/lobby_disconnection_controller.h"

#include "engine/engine.h"
#include "presentation/dialogs/dialog_window.h"
#include "services/lobby/lobby_connecter.h"
#include "services/onboarding_progress.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(LobbyDisconnectionController);

void LobbyDisconnectionController::Describe(Type<LobbyDisconnectionController>& type) {
  type.Field("reconnectionAttemptIntervalInSeconds",
             &LobbyDisconnectionController::reconnectionAttemptIntervalInSeconds)
      .Field("dialogWindow", &LobbyDisconnectionController::dialogWindow)
      .Field("OnDisconnected", &LobbyDisconnectionController::OnDisconnected)
      .Field("OnReconnected", &LobbyDisconnectionController::OnReconnected)
      .Field("OnDisconnectedDuringMatchmaking",
             &LobbyDisconnectionController::OnDisconnectedDuringMatchmaking)
      .Method("ForceConnect", &LobbyDisconnectionController::ForceConnect);
}

void LobbyDisconnectionController::Awake() {
  lobby = Service::LobbyConnector();
  if (!lobby) return;
  lobby->Disconnected.Add(*this, &LobbyDisconnectionController::HandleDisconnected);
  lobby->FailedToConnect.Add(*this, &LobbyDisconnectionController::HandleFailedToConnect);
  lobby->Connected.Add(*this, &LobbyDisconnectionController::HandleConnected);
}

void LobbyDisconnectionController::OnDestroy() {
  if (!lobby) return;
  lobby->Disconnected.Remove(*this);
  lobby->FailedToConnect.Remove(*this);
  lobby->Connected.Remove(*this);
}

void LobbyDisconnectionController::ForceConnect() {
  if (lobby) lobby->Connect();
}

void LobbyDisconnectionController::HandleDisconnected() {
  // Onboarding or a notice already up holds back the event, but the retries below start either
  // way.
  if (!Progress::IsOnboardingRunning() && !showedWindow) {
    OnDisconnected.Raise();
    showedWindow = true;
  }
  StartRoutine(Reconnect());
}

void LobbyDisconnectionController::HandleConnected() {
  // Only a drop that was announced gets a reconnect event, so a first connection passes silently.
  if (showedWindow) OnReconnected.Raise();
  showedWindow = false;
}

void LobbyDisconnectionController::HandleFailedToConnect(const std::string&) {
  // While the notice is up the retries may fail repeatedly, and each failure would open another
  // message.
  if (Progress::IsOnboardingRunning() || showedWindow) return;
  if (dialogWindow) dialogWindow->ShowMessage("DialogMessages/failed_lobby_connect");
}

// Several may run after repeated drops; each only adds calls to a Connect that is idempotent.
Task LobbyDisconnectionController::Reconnect() {
  while (lobby && !lobby->IsConnected()) {
    // The wait comes before the attempt: with the default of 3, the first retry follows the drop
    // by 3 seconds.
    co_await Seconds(reconnectionAttemptIntervalInSeconds);
    // Tested again because the connector may have gone during the wait.
    if (lobby) lobby->Connect();
  }
}

}  // namespace vorrak
