#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text_layout.h"

namespace vorrak {

// The characters of a text with their fonts, sizes and colours, not yet placed.
// Whatever is not a well-formed tag is shown as it stands.
std::vector<PlacedGlyph> StyleCharacters(std::string_view text, const TextStyle& style);
std::string StripMarkup(std::string_view text);

}  // namespace vorrak
