#pragma once

#include "client_match/hud/match_scene_parts.h"

namespace vorrak {

// The controllers of the match interface, built on the views of the scene "match_client_ui".
class MatchControllers : public Object {
 public:
  explicit MatchControllers(const MatchSceneParts& parts);

  void OnAllPlayersLoaded();
  void OnIntroFinished();
  void SetIgnorePlayerDisconnectFlag();
};

}  // namespace vorrak
