// The scripted player that the benches seat in a real match process.
#pragma once

#include <string>

#include "tools/scripted_player/scripted_player.h"

namespace vorrak {

// Into the current world, a player of `accountID` whom the match server on `port` lets in with a token
// sealed by `secret`. It steps at the game's frame rate.
const ScriptedPlayer& JoinAsBench(const std::string& backendUrl, const std::string& secret,
                                  const std::string& accountID, int port, int lanes);

}  // namespace vorrak
