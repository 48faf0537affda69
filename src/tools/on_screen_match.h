// A scripted match in which one lane is played through the game's own match scene.
#pragma once

#include "tools/scripted_player/scripted_match.h"

namespace vorrak {

// Loads the developer's way into a match in the match's on-screen world, pointed at the match's server and
// seated on that lane of the match's `lanes`, and runs frames until the scene has named its player.
// Throws std::runtime_error when it cannot.
void ShowSeat(ScriptedMatch& match, int lane, int lanes);

// One frame of the server, the scripted players and the on-screen world, in that order.
void StepShownMatch(ScriptedMatch& match);

}  // namespace vorrak
