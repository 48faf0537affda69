#pragma once

#include "engine/object.h"

namespace vorrak {

// What the lobby's builder needs for the leaderboard, the friends and the settings.
struct LobbySocial {
  static void Describe(Type<LobbySocial>& type);
};

}  // namespace vorrak
