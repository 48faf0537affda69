#include "device/interface/fonts.h"

#include <SDL_ttf.h>

#include <cstring>

#include "device/interface/atlas.h"
#include "device/window.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

// Large, so that whole pixels are precise enough.
constexpr int kMeasuringSize = 1000;
// Anything stronger is a ligature, which is not drawn.
constexpr float kStrongestKerning = 0.15f;
// Small text is rasterised larger, which keeps it even at positions between pixels.
constexpr float kOversampledUpTo = 48;
constexpr float kOversampling = 1.6f;
constexpr int kLargestGlyph = 320;

std::uint64_t KeyOf(Font font, char32_t character, std::uint32_t other) {
  return static_cast<std::uint64_t>(font) << 48 | static_cast<std::uint64_t>(character) << 24 | other;
}

// The inked part of a bitmap with a clear pixel all round, and where its top left corner was.
std::pair<gl::Bitmap, glm::ivec2> CropToInk(const gl::Bitmap& whole) {
  glm::ivec2 min = whole.size, max(-1);
  const std::uint8_t* pixels = whole.pixels.data();
  for (int y = 0; y < whole.size.y; ++y) {
    for (int x = 0; x < whole.size.x; ++x) {
      if (pixels[(y * whole.size.x + x) * 4 + 3] == 0) continue;
      min = {std::min(min.x, x), std::min(min.y, y)};
      max = {std::max(max.x, x), y};
    }
  }
  if (max.x < 0) return {};
  const glm::ivec2 ink = max - min + 1;
  gl::Bitmap part{ink + 2};
  part.pixels.resize(static_cast<std::size_t>(part.size.x) * part.size.y * 4);
  for (int y = 0; y < ink.y; ++y) {
    std::memcpy(&part.pixels[((y + 1) * part.size.x + 1) * 4],
                pixels + ((min.y + y) * whole.size.x + min.x) * 4, ink.x * 4);
  }
  return {std::move(part), min - 1};
}

}  // namespace

// The font files. They need no graphics, and stay with the world for measuring.
class Fonts::Faces : public FontMetrics {
 public:
  Faces() {
    const Value& files = Assets::Document("settings/fonts");
    for (Font font : EnumValues<Font>()) {
      const std::string& path = files.At(EnumName(font)).AsString();
      Face& face = faces.emplace_back(Face{Open(path), Open(path)});
      int capHeight = 0;
      TTF_GlyphMetrics32(face.measuring.get(), 'H', nullptr, nullptr, nullptr, &capHeight, nullptr);
      face.enlargement = kCapHeight * kMeasuringSize / static_cast<float>(capHeight);
    }
  }

  float Advance(Font font, char32_t character) override {
    const auto [entry, isNew] = advances.try_emplace(KeyOf(font, character, 0));
    if (isNew) {
      const Face& face = FaceWith(font, character);
      int advance = 0;
      TTF_GlyphMetrics32(face.measuring.get(), character, nullptr, nullptr, nullptr, nullptr, &advance);
      entry->second = face.ToFraction(advance);
    }
    return entry->second;
  }

  // Only whole strings are shaped with the font's pair tables, so this compares their widths.
  float Kerning(Font font, char32_t first, char32_t second) override {
    const auto [entry, isNew] = kernings.try_emplace(KeyOf(font, first, second));
    if (isNew && first > U' ' && second > U' ') {
      const Face& face = faces[static_cast<int>(font)];
      const float kerning = face.ToFraction(face.Width({first, second}) - face.Width({first}) -
                                            face.Width({second}) + face.Width({}));
      entry->second = std::abs(kerning) <= kStrongestKerning ? kerning : 0;
    }
    return entry->second;
  }

  // The picture and its bounds.
  std::pair<gl::Bitmap, Rect> Rasterise(Font font, char32_t character, int pixelSize) {
    const Face& face = FaceWith(font, character);
    TTF_Font* drawing = face.drawing.get();
    const int size = std::max(1, RoundHalfAway(static_cast<float>(pixelSize) * face.enlargement));
    TTF_SetFontSize(drawing, size);
    int left = 0, top = 0;
    TTF_GlyphMetrics32(drawing, character, &left, nullptr, nullptr, &top, nullptr);
    // The surface is one line, enlarged where the glyph reaches out of it.
    const glm::ivec2 pen(std::max(0, -left), std::max(top, TTF_FontAscent(drawing)));
    auto [bitmap, corner] =
        CropToInk(TakeSurface(TTF_RenderGlyph32_Blended(drawing, character, {255, 255, 255, 255})));
    const float scale = face.enlargement / static_cast<float>(size);
    const Vec2 bottomLeft(corner.x - pen.x, pen.y - corner.y - bitmap.size.y);
    const Rect bounds{bottomLeft * scale, (bottomLeft + Vec2(bitmap.size)) * scale};
    return {std::move(bitmap), bounds};
  }

 private:
  using OpenFont = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

  struct Library {
    Library() { TTF_Init(); }
    ~Library() { TTF_Quit(); }
  };

  struct Face {
    float ToFraction(int measured) const {
      return static_cast<float>(measured) * enlargement / kMeasuringSize;
    }
    // Between two upright letters, so that overhangs do not count.
    int Width(std::initializer_list<char32_t> characters) const {
      int width = 0;
      TTF_SizeUTF8(measuring.get(), EncodeUtf8(U"H" + std::u32string(characters) + U"H").c_str(), &width,
                   nullptr);
      return width;
    }

    OpenFont measuring;
    OpenFont drawing;
    // Brings its capitals to the common height.
    float enlargement = 1;
  };

  static OpenFont Open(const std::string& path) {
    OpenFont font(TTF_OpenFont(path.c_str(), kMeasuringSize), &TTF_CloseFont);
    if (!font) throw GraphicsError(fmt::format("The font {} is missing. Run ./play to install it.", path));
    TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    return font;
  }

  // The font of running text knows the most characters.
  const Face& FaceWith(Font font, char32_t character) const {
    const Face& wanted = faces[static_cast<int>(font)];
    return TTF_GlyphIsProvided32(wanted.measuring.get(), character) ? wanted
                                                                    : faces[static_cast<int>(Font::Body)];
  }

  Library library;
  std::vector<Face> faces;
  std::unordered_map<std::uint64_t, float> advances;
  std::unordered_map<std::uint64_t, float> kernings;
};

Fonts::Fonts(Atlas& atlas) : atlas(atlas), faces(std::make_shared<Faces>()) {
  FontMetrics::Install(faces);
}

void Fonts::Measure() {
  FontMetrics::Install(std::make_shared<Faces>());
}

const Fonts::Glyph& Fonts::Find(Font font, char32_t character, float pixelSize) {
  const float wanted = pixelSize <= kOversampledUpTo ? pixelSize * kOversampling : pixelSize;
  const int size = std::min(RasterSize(wanted, 0), kLargestGlyph);
  const auto [entry, isNew] = glyphs.try_emplace(KeyOf(font, character, size));
  if (isNew && character > U' ') {
    const auto [bitmap, bounds] = faces->Rasterise(font, character, size);
    entry->second = {atlas.Add(bitmap), bounds};
  }
  return entry->second;
}

}  // namespace vorrak
