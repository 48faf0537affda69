#pragma once

#include <functional>

#include "engine/data/value.h"
#include "engine/game_object.h"

namespace vorrak {

// Follows an authored path (see docs/engine.md) from `host`, and gives the object there or the first of its
// components that `accepts` takes. Throws DataError.
Object& ResolveObjectPath(GameObject* host, const Value& path,
                          const std::function<bool(const Object&)>& accepts);

}  // namespace vorrak
