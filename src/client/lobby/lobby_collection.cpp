#include "client/lobby/lobby_collection.h"

#include "client/lobby/lobby_builder.h"
#include "engine/engine.h"

namespace vorrak {

void LobbyCollection::Describe(Type<LobbyCollection>&) {}

void LobbyBuilder::AssembleUnitSelection() {}

void LobbyBuilder::AssemblePurchasing() {}

void LobbyBuilder::AssemblePortraitsAndDecks() {}

}  // namespace vorrak
