#pragma once

#include "engine/component.h"
#include "services/lobby/lobby_connecter.h"

namespace vorrak {

// A component that receives the lobby's calls for as long as it exists.
class LobbyListener : public Component {
 protected:
  static ILobbyConnecter& Lobby();
  // The logged-in player's, which most calls name.
  static const std::string& AccountID();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace vorrak
