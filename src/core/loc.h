#pragma once

#include "engine/localization.h"

namespace vorrak {

// `Loc::Get("DialogMessages/retry")` is that term's text in the current language.
using Loc = Localization;

}  // namespace vorrak
