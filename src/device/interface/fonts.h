#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "device/gl/gl.h"
#include "engine/ui/text_layout.h"

namespace vorrak {

class Atlas;

// The fonts of `assets/settings/fonts.yaml`, rasterised for each size as it is needed. Making this gives the
// current world their true measures, which LayOutText then uses.
class Fonts {
 public:
  struct Glyph {
    // Without a texture for a blank.
    gl::TextureRegion region;
    // From the start of the baseline, in multiples of the font size.
    Rect bounds;
  };

  // Throws GraphicsError when a font is not installed.
  explicit Fonts(Atlas& atlas);

  // For text that will be `pixelSize` large on the screen.
  const Glyph& Find(Font font, char32_t character, float pixelSize);

  // Gives the current world the fonts' true measures without drawing anything, as a world that lays text
  // out off the screen needs to fit it as the screen will. Throws GraphicsError when a font is not installed.
  static void Measure();

 private:
  class Faces;

  Atlas& atlas;
  std::shared_ptr<Faces> faces;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
};

}  // namespace vorrak
