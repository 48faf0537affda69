#pragma once

#include "engine/object.h"

namespace vorrak {

// What the lobby's builder needs for the heroes, guardians, portraits and decks, and for buying them.
struct LobbyCollection {
  static void Describe(Type<LobbyCollection>& type);
};

}  // namespace vorrak
