/*
 * Splits a text into glyphs that carry their character, font, size and colour. `StyleCharacters`
 * walks through the string, offers each bracketed part to `OpenTags` and stamps the characters in
 * between with the state in force. Colours and sizes nest as stacks whose top applies, while bold
 * is a plain switch that one closing tag turns off.
 */
#include "engine/ui/markup.h"

#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr float kLargestSize = 400;

std::optional<Color> ParseColor(std::string_view name) {
  try {
    // Uses the conversion for data values, whose exception here just means that the tag is shown
    // as text.
    return FromValue<Color>(Value(name));
  } catch (const DataError&) {
    return std::nullopt;
  }
}

// The tags that are open at a point of the text.
class OpenTags {
 public:
  // Takes what stands between the angle brackets. False when that is no tag.
  bool Take(std::string_view tag) {
    if (tag == "b" || tag == "/b") {
      isBold = tag == "b";
      return true;
    }
    if (tag == "/color") return Close(colors);
    if (tag == "/size") return Close(sizes);
    if (tag.starts_with("color=")) return Open(colors, ParseColor(tag.substr(6)));
    if (!tag.starts_with("size=")) return false;
    const std::optional<float> size = ParseFloat(tag.substr(5));
    // An empty optional compares as less than any number, so a size that cannot be parsed fails
    // the first test.
    return size > 0.0f && size <= kLargestSize && Open(sizes, size);
  }

  PlacedGlyph Styled(char32_t character, const TextStyle& style) const {
    return {.character = character,
            .font = isBold && style.font == Font::Body ? Font::Bold : style.font,
            .size = sizes.empty() ? style.size : sizes.back(),
            .color = colors.empty() ? std::nullopt : std::optional(colors.back())};
  }

 private:
  static bool Open(auto& stack, const auto& value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }
  static bool Close(auto& stack) {
    // A closing tag with nothing open is swallowed, not shown.
    if (!stack.empty()) stack.pop_back();
    return true;
  }

  bool isBold = false;
  std::vector<Color> colors;
  std::vector<float> sizes;
};

}  // namespace

std::vector<PlacedGlyph> StyleCharacters(std::string_view text, const TextStyle& style) {
  std::vector<PlacedGlyph> glyphs;
  // A character takes a byte at least, and an ellipsis may follow.
  glyphs.reserve(text.size() + 1);
  OpenTags tags;
  while (!text.empty()) {
    const std::size_t close = style.isRich && text.front() == '<' ? text.find('>') : text.npos;
    if (close != text.npos && tags.Take(text.substr(1, close - 1))) {
      text.remove_prefix(close + 1);
      continue;
    }
    // Searching from 1 steps over a bracket that was no tag, so each run takes at least a byte and
    // the loop ends.
    const std::string_view run = text.substr(0, text.find('<', 1));
    for (char32_t character : DecodeUtf8(style.isUpperCase ? ToUpper(run) : std::string(run))) {
      glyphs.push_back(tags.Styled(character < U' ' && character != U'\n' ? U' ' : character, style));
    }
    text.remove_prefix(run.size());
  }
  return glyphs;
}

std::string StripMarkup(std::string_view text) {
  std::u32string plain;
  // The same parser decides, so exactly the tags that a rich text hides are removed. Control
  // characters other than line breaks turn into spaces.
  for (const PlacedGlyph& glyph : StyleCharacters(text, {.isRich = true})) plain += glyph.character;
  return EncodeUtf8(plain);
}

}  // namespace vorrak
