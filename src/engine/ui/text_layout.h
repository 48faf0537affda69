// Breaks text into lines and places its characters.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/enum_names.h"
#include "engine/ui/geometry.h"

namespace vorrak {

enum class Font { Body, Bold, Heading };
VORRAK_ENUM(Font, Body, Bold, Heading)

// Widths of characters, as fractions of the font size. This base estimates them, for worlds without fonts.
class FontMetrics {
 public:
  // Capitals of every font are this high, so that fonts can be mixed and lines centred.
  static constexpr float kCapHeight = 0.73f;

  virtual ~FontMetrics() = default;
  virtual float Advance(Font font, char32_t character);
  virtual float Kerning(Font, char32_t, char32_t) { return 0; }

  static FontMetrics& Current();
  static void Install(std::shared_ptr<FontMetrics> metrics);
};

struct TextStyle {
  bool operator==(const TextStyle&) const = default;

  Font font = Font::Body;
  float size = 30;
  // Between baselines, as a multiple of the size.
  float lineHeight = 1.25f;
  // Added after each character, as a fraction of the size.
  float tracking = 0;
  // As fractions of the box, with y up.
  Vec2 align{0.5f};
  bool wraps = true;
  // Understands <b>, <color=gold>, <color=#RRGGBB> and <size=40>, each with its closing tag.
  bool isRich = false;
  bool isUpperCase = false;
  // Text that does not fit shrinks down to this fraction of its size, and is then cut with an ellipsis.
  float minScale = 1;
  bool overflows = false;
};

struct PlacedGlyph {
  char32_t character = 0;
  Font font = Font::Body;
  float size = 0;
  float advance = 0;
  // The start of its baseline, from the bottom left of the box.
  Vec2 position;
  // Set by markup.
  std::optional<Color> color;
};

struct TextBlock {
  // Where a caret stands before that character, on the baseline.
  Vec2 GapBefore(int index) const { return index < std::ssize(glyphs) ? glyphs[index].position : end; }

  // One for each character shown, blanks and line breaks included.
  std::vector<PlacedGlyph> glyphs;
  // Where a further character would go.
  Vec2 end;
  Vec2 size;
  bool isCut = false;
};

// A side of `box` may be infinite; the text then starts at 0 on that axis.
TextBlock LayOutText(std::string_view text, const TextStyle& style, Vec2 box);

}  // namespace vorrak
