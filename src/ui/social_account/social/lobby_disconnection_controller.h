#pragma once

#include <string>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class DialogWindow;
class ILobbyConnecter;

// Watches the link to the lobby: tells the player once when it drops, and keeps reconnecting until it is up.
class LobbyDisconnectionController : public Component {
 public:
  static void Describe(Type<LobbyDisconnectionController>& type);

  void ForceConnect();
  bool IsNoticeUp() const { return showedWindow; }

  SceneEvent OnDisconnected;
  SceneEvent OnReconnected;
  SceneEvent OnDisconnectedDuringMatchmaking;

 private:
  void Awake() override;
  void OnDestroy() override;
  void HandleDisconnected();
  void HandleConnected();
  void HandleFailedToConnect(const std::string& reason);
  Task Reconnect();

  float reconnectionAttemptIntervalInSeconds = 3;
  Handle<DialogWindow> dialogWindow;
  Handle<ILobbyConnecter> lobby;
  bool showedWindow = false;
};

}  // namespace vorrak
