#include "services/lobby/lobby_listener.h"

#include "services/account/account.h"
#include "services/service.h"

namespace vorrak {

ILobbyConnecter& LobbyListener::Lobby() {
  return *Service::LobbyConnector();
}

const std::string& LobbyListener::AccountID() {
  return Service::Account()->ID();
}

void LobbyListener::Awake() {
  Lobby().AddListener(*this);
}

void LobbyListener::OnDestroy() {
  // The link may be gone first when the program ends.
  if (ILobbyConnecter* lobby = Service::LobbyConnector().Get()) lobby->RemoveListener(*this);
}

}  // namespace vorrak
