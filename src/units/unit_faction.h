#pragma once

#include "engine/enum_names.h"

namespace vorrak {

// The side that a unit fights on within its lane, whichever team it belongs to.
enum class UnitFaction { Attacker, Defender };
VORRAK_ENUM(UnitFaction, Attacker, Defender)

// How a unit stands to the player of some lane.
enum class UnitAllegiance { Ally = 1, Enemy = 2 };
VORRAK_ENUM(UnitAllegiance, Ally, Enemy)

}  // namespace vorrak
