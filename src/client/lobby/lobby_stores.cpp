#include "client/lobby/lobby_stores.h"

#include "client/lobby/lobby_builder.h"
#include "engine/engine.h"

namespace vorrak {

void LobbyStores::Describe(Type<LobbyStores>&) {}

void LobbyBuilder::AssembleStores() {}

}  // namespace vorrak
