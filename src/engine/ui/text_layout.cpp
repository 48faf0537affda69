/*
 * Turns a string into placed glyphs in one pass of a `Typesetter`. It measures the characters,
 * breaks them into lines, retries at smaller scales until they fit, cuts what still does not, and
 * finally sets positions. Lines are index ranges into one glyph array, so a step that changes the
 * glyphs must keep the ranges in step. The widths come from the `FontMetrics` installed for the
 * world.
 */
#include "engine/ui/text_layout.h"

#include "engine/engine.h"
#include "engine/ui/markup.h"

namespace vorrak {
namespace {

constexpr float kShrinkStep = 0.05f;
// So that text fits the very box that it was measured for.
constexpr float kSlack = 0.1f;
constexpr char32_t kEllipsis = U'…';

struct InstalledMetrics {
  std::shared_ptr<FontMetrics> metrics = std::make_shared<FontMetrics>();
};

struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  // Without the blanks at its end.
  float width = 0;
  float size = 0;
  // Set when a word had to be broken in the middle. `Fits` then fails, so shrinking is tried
  // before a split is accepted.
  bool splitsWord = false;
};

bool IsBlank(char32_t character) {
  return character == U' ' || character == U'\n';
}

// Lays out one text. Lengths are at the full font size: shrinking makes the box larger instead.
class Typesetter {
 public:
  Typesetter(std::string_view text, const TextStyle& style)
      : style(style), glyphs(StyleCharacters(text, style)) {
    for (std::size_t i = 0; i < glyphs.size(); ++i) SetAdvance(i);
  }

  TextBlock Run(Vec2 box) {
    const Vec2 room = glm::max(box, Vec2(0)) + kSlack;
    // The lower limit keeps the scale above zero, since the room is divided by it.
    const float least = std::clamp(style.minScale, kShrinkStep, 1.0f);
    float scale = 1;
    BreakLines(room.x);
    // With a least scale of 0.6 this tries 0.95, 0.9 and so on down to 0.6, breaking the lines
    // anew each time because a wider room holds more words.
    while (!style.overflows && scale > least && !Fits(room / scale)) {
      scale = std::max(least, scale - kShrinkStep);
      BreakLines(room.x / scale);
    }
    if (!style.overflows) Cut(room / scale);
    return Place(box, scale);
  }

 private:
  void SetAdvance(std::size_t index) {
    PlacedGlyph& glyph = glyphs[index];
    // A line break keeps an advance of 0 and so adds no width.
    if (glyph.character == U'\n') return;
    float advance = metrics.Advance(glyph.font, glyph.character) + style.tracking;
    if (index + 1 < glyphs.size())
      advance += metrics.Kerning(glyph.font, glyph.character, glyphs[index + 1].character);
    glyph.advance = advance * glyph.size;
  }

  void BreakLines(float width) {
    lines.clear();
    // Runs once even for empty text, so there is at least one line for `front` and `back` to
    // return.
    do {
      lines.push_back(NextLine(lines.empty() ? 0 : lines.back().end, style.wraps ? width : kInfinity));
    } while (lines.back().end < glyphs.size());
    // A break at the very end opens an empty line, where a caret can stand.
    if (!glyphs.empty() && glyphs.back().character == U'\n')
      lines.push_back(Measured(glyphs.size(), glyphs.size()));
  }

  // Takes glyphs until one passes the width, then goes back to the start of its word. With
  // advances of 10 and a width of 45, "ab cd" breaks before the c. Blanks never cause a break
  // themselves, and `i > begin` lets each line take at least one glyph, without which `BreakLines`
  // would not end.
  Line NextLine(std::size_t begin, float width) const {
    std::size_t wordStart = begin;
    float pen = 0;
    for (std::size_t i = begin; i < glyphs.size(); ++i) {
      if (glyphs[i].character == U'\n') return Measured(begin, i + 1);
      pen += glyphs[i].advance;
      if (glyphs[i].character == U' ') {
        wordStart = i + 1;
      } else if (pen > width && i > begin) {
        Line line = Measured(begin, wordStart > begin ? wordStart : i);
        line.splitsWord = wordStart == begin;
        return line;
      }
    }
    return Measured(begin, glyphs.size());
  }

  Line Measured(std::size_t begin, std::size_t end) const {
    // An empty line has no glyph to take its height from and uses the size of the style.
    Line line{begin, end, 0, begin == end ? style.size : 0};
    float pen = 0;
    for (std::size_t i = begin; i < end; ++i) {
      pen += glyphs[i].advance;
      if (!IsBlank(glyphs[i].character)) line.width = pen;
      line.size = std::max(line.size, glyphs[i].size);
    }
    return line;
  }

  Vec2 Extent() const {
    Vec2 extent;
    for (const Line& line : lines)
      extent = {std::max(extent.x, line.width), extent.y + line.size * style.lineHeight};
    return extent;
  }

  // The gap above the first line and below the last may hang over.
  bool IsTooHigh(float height) const {
    // One line of size 30 at a line height of 1.25 takes 37.5, but needs a room of only 30.
    return Extent().y - (style.lineHeight - 1) * lines.front().size > height;
  }

  bool Fits(Vec2 room) const {
    return Extent().x <= room.x && !IsTooHigh(room.y) && std::ranges::none_of(lines, &Line::splitsWord);
  }

  void Cut(Vec2 room) {
    const auto tooWide = std::ranges::find_if(lines, [&](const Line& line) { return line.width > room.x; });
    isCut = tooWide != lines.end();
    // The first line that is too wide stays, to be shortened below, and all after it go.
    if (isCut) lines.erase(tooWide + 1, lines.end());
    for (; lines.size() > 1 && IsTooHigh(room.y); isCut = true) lines.pop_back();
    if (!isCut) return;

    Line& last = lines.back();
    // A cut leaves a last line with at least one glyph. The copy gives the ellipsis that glyph's
    // font, size and colour.
    PlacedGlyph ellipsis = glyphs[last.end - 1];
    ellipsis.character = kEllipsis;
    ellipsis.advance = metrics.Advance(ellipsis.font, kEllipsis) * ellipsis.size;
    std::size_t end = last.begin;
    // Starts with the ellipsis already counted. If it takes 20 of 50, three glyphs of 10 still fit
    // before it.
    float pen = ellipsis.advance;
    for (std::size_t i = last.begin; i < last.end && pen + glyphs[i].advance <= room.x; ++i) {
      pen += glyphs[i].advance;
      // Moves only past visible glyphs, so no blank is left before the ellipsis.
      if (!IsBlank(glyphs[i].character)) end = i + 1;
    }
    // Also drops the glyphs of the removed lines, which makes the ellipsis the last glyph of the
    // last line.
    glyphs.resize(end);
    glyphs.push_back(ellipsis);
    last = Measured(last.begin, glyphs.size());
  }

  TextBlock Place(Vec2 box, float scale) {
    const Vec2 size = Extent() * scale;
    for (int axis : {0, 1}) {
      // An infinite side becomes the text's own length, so the alignment below adds nothing on
      // that axis.
      if (!std::isfinite(box[axis])) box[axis] = size[axis];
    }
    // With y up, text 40 high centred in a box of 100 has its top at 70.
    float top = size.y + (box.y - size.y) * style.align.y;
    Vec2 pen;
    for (const Line& line : lines) {
      const float height = line.size * scale * style.lineHeight;
      // Centres the capitals in the height of the line: size 30 in a line of 37.5 puts the
      // baseline 29.7 below its top.
      pen = {(box.x - line.width * scale) * style.align.x,
             top - (height + FontMetrics::kCapHeight * line.size * scale) / 2};
      for (std::size_t i = line.begin; i < line.end; ++i) {
        glyphs[i].position = pen;
        glyphs[i].size *= scale;
        glyphs[i].advance *= scale;
        pen.x += glyphs[i].advance;
      }
      top -= height;
    }
    // After the loops `pen` stands behind the last glyph. The glyphs are moved out, so a
    // `Typesetter` can run only once.
    return {std::move(glyphs), pen, size, isCut};
  }

  // Only referred to, so the style must outlive this object, as it does within `LayOutText`.
  const TextStyle& style;
  FontMetrics& metrics = FontMetrics::Current();
  std::vector<PlacedGlyph> glyphs;
  std::vector<Line> lines;
  bool isCut = false;
};

}  // namespace

float FontMetrics::Advance(Font, char32_t character) {
  constexpr float kNarrow = 0.28f, kCapital = 0.68f, kOrdinary = 0.57f;
  if (std::u32string_view(U" .,:;!'|ijlI").find(character) != std::u32string_view::npos) return kNarrow;
  return character >= U'A' && character <= U'Z' ? kCapital : kOrdinary;
}

FontMetrics& FontMetrics::Current() {
  return *PerWorld<InstalledMetrics>().metrics;
}

void FontMetrics::Install(std::shared_ptr<FontMetrics> metrics) {
  PerWorld<InstalledMetrics>().metrics = std::move(metrics);
}

TextBlock LayOutText(std::string_view text, const TextStyle& style, Vec2 box) {
  return Typesetter(text, style).Run(box);
}

}  // namespace vorrak
