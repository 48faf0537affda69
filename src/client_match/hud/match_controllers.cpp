#include "client_match/hud/match_controllers.h"

#include "presentation/camera/camera_fsm.h"

namespace vorrak {

MatchControllers::MatchControllers(const MatchSceneParts& parts) {
  parts.cameraFsm.Init();
}

void MatchControllers::OnAllPlayersLoaded() {}
void MatchControllers::OnIntroFinished() {}
void MatchControllers::SetIgnorePlayerDisconnectFlag() {}

}  // namespace vorrak
