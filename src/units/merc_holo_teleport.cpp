/*
 * Holds just the type macro for a marker component without data or behaviour.
 */
#include "units/merc_holo_teleport.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(MercHoloTeleport);

}  // namespace vorrak
