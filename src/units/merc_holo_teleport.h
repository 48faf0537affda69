#pragma once

#include "engine/component.h"

namespace vorrak {

// Marks a unit that a skill or card has summoned. Unlike a guardian, it is removed after its death and
// at the end of the wave. Clients tint its hologram by faction.
class MercHoloTeleport : public Component {};

}  // namespace vorrak
