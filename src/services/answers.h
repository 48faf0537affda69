// How the services answer. A callback names its owner, `{*this, [this] { ... }}`, and may be left empty.
#pragma once

#include <string>

#include "engine/event.h"

namespace vorrak {

// Receives a text that can be shown to the player.
using ErrorCallback = Callback<std::string>;

}  // namespace vorrak
