#pragma once

#include "engine/object.h"

namespace vorrak {

// What the lobby's builder needs for the stores and the rewards.
struct LobbyStores {
  static void Describe(Type<LobbyStores>& type);
};

}  // namespace vorrak
