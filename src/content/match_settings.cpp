/*
 * Applies the engine's type macro to MatchSettings, naming none of its fields.
 */
#include "content/match_settings.h"

#include "engine/describe.h"

namespace vorrak {

VORRAK_TYPE(MatchSettings);

}  // namespace vorrak
