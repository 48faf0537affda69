/*
 * Holds the words of a label, either given directly or looked up from a term, and hands them with
 * their style to `LayOutText`. Since layout is asked for repeatedly, each result is kept in a
 * `Cached` and made again only when text, style or box differ. The fields are public and may
 * change at any time, so the style is gathered anew for each request.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/markup.h"

namespace vorrak {

VORRAK_TYPE(Text);

void Text::Describe(Type<Text>& type) {
  type.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("term", &Text::term)
      .Field("font", &Text::font)
      .Field("size", &Text::size)
      .Field("align", &Text::align)
      .Field("lineHeight", &Text::lineHeight)
      .Field("tracking", &Text::tracking)
      .Field("wrap", &Text::wrap)
      .Field("rich", &Text::rich)
      .Field("upper", &Text::upper)
      .Field("shrink", &Text::shrink)
      .Field("overflow", &Text::overflow)
      .Field("shadow", &Text::shadow)
      .Method("SetText", &Text::SetText)
      .Method("SetTerm", &Text::SetTerm);
}

const std::string& Text::GetText() const {
  if (!term) return text;
  // Looked up again only after a change of language or a new term, which clears `translatedInto`.
  if (translatedInto != Localization::Language()) {
    translatedInto = Localization::Language();
    translation = Localization::Get(term.name);
  }
  return translation;
}

void Text::SetText(std::string newText) {
  text = std::move(newText);
  // Without this the term would go on hiding the new text.
  term = {};
}

void Text::SetTerm(Term newTerm) {
  term = std::move(newTerm);
  translatedInto.clear();
}

const TextBlock& Text::Block(Vec2 box) const {
  return shown.For(GetText(), Style(), box);
}

std::optional<Vec2> Text::ContentSize(std::optional<float> width) const {
  // Measuring with and without a width uses separate caches, so that alternating between them does
  // not lay out the text each time.
  Cached& cached = width ? wrapped : unwrapped;
  TextStyle style = Style();
  // At full size, so that the height does not depend on how far it shrank.
  style.overflows = true;
  return cached.For(GetText(), style, {width.value_or(kInfinity), kInfinity}).size;
}

std::string Text::ReadableText() const {
  std::string plain = rich ? StripMarkup(GetText()) : GetText();
  if (!shownCharacters) return plain;
  // Decoded first, so that the limit counts characters and not bytes and cannot cut one in half. A
  // negative limit gives an empty string.
  std::u32string characters = DecodeUtf8(plain);
  characters.resize(std::min(characters.size(), static_cast<std::size_t>(std::max(0, *shownCharacters))));
  return EncodeUtf8(characters);
}

TextStyle Text::Style() const {
  return {font, size, lineHeight, tracking, align.Center(), wrap, rich, upper, shrink, overflow};
}

const TextBlock& Text::Cached::For(const std::string& wantedText, const TextStyle& wantedStyle,
                                   Vec2 wantedBox) {
  // A rectangle that only moves still changes its size in the last digits.
  constexpr float kSameLength = 0.01f;
  // The plain comparison is needed for infinite sides: infinity minus infinity is not-a-number,
  // which is never below the limit.
  const auto isSame = [](float a, float b) { return a == b || std::abs(a - b) < kSameLength; };
  if (!isSame(box.x, wantedBox.x) || !isSame(box.y, wantedBox.y) || style != wantedStyle ||
      text != wantedText) {
    text = wantedText;
    style = wantedStyle;
    // Stored only on a new layout, so small changes add up against the box really used: 100.006
    // keeps a block made for 100, and 100.012 replaces it.
    box = wantedBox;
    block = LayOutText(text, style, box);
  }
  return block;
}

}  // namespace vorrak
