#pragma once

#include "net/connection.h"

namespace vorrak {

// What the match scene connects with: the logged-in player's token, or none for a developer's local match.
TokenSource MatchTokenSource();

}  // namespace vorrak
