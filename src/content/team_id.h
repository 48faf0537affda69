#pragma once

#include "engine/enum_names.h"

namespace vorrak {

// Team A holds the even lanes and team B the odd ones. The numbers travel on the wire.
enum class TEAM_ID { TeamA, TeamB, None, All, Undefined };
VORRAK_ENUM(TEAM_ID, TeamA, TeamB, None, All, Undefined)

}  // namespace vorrak
