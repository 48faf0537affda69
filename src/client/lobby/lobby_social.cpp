#include "client/lobby/lobby_social.h"

#include "client/lobby/lobby_builder.h"
#include "engine/engine.h"

namespace vorrak {

void LobbySocial::Describe(Type<LobbySocial>&) {}

void LobbyBuilder::AssembleLeaderboard() {}

void LobbyBuilder::AssembleFriends() {}

void LobbyBuilder::AssembleSettings() {}

}  // namespace vorrak
