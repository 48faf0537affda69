#include "device/interface/pictures.h"

#include <SDL_image.h>

#include "device/interface/atlas.h"
#include "engine/draw/model_picture.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

// Icons are rasterised at their exact size, so that their edges fall on pixels.
constexpr int kExactUpTo = 96;

// The numbers in an attribute of the svg element.
std::vector<float> RootNumbers(std::string_view svg, std::string_view attribute) {
  svg = svg.substr(std::min(svg.find("<svg"), svg.size()));
  svg = svg.substr(0, svg.find('>'));
  const std::string opening = fmt::format(" {}=\"", attribute);
  const std::size_t start = svg.find(opening);
  if (start == svg.npos) return {};
  svg.remove_prefix(start + opening.size());
  std::vector<float> numbers;
  for (const std::string& piece : Split(svg.substr(0, svg.find('"')), " ")) {
    if (const std::optional<float> number = ParseFloat(piece)) numbers.push_back(*number);
  }
  return numbers;
}

Pictures::Shape ShapeOfSvg(std::string_view svg) {
  const std::vector<float> box = RootNumbers(svg, "viewBox");
  if (box.size() != 4 || box[2] <= 0 || box[3] <= 0) throw DataError("the svg element needs a viewBox");
  Pictures::Shape shape{{box[2], box[3]}};
  if (const std::vector<float> slice = RootNumbers(svg, "data-slice"); !slice.empty()) {
    const auto side = [&](std::size_t index) { return slice[index % slice.size()]; };
    shape.slice = {side(0), side(1), side(2), side(3)};
  }
  return shape;
}

// The rasteriser reads a gradient's plain numbers as lengths in the picture even where the gradient is given
// relative to the shape that it fills (the default units), so 0 to 1 spans a pixel and the shape takes the
// last colour. Written as percentages, which it does map over the shape's bounds, such a gradient reads as
// meant. A gradientTransform still applies in the picture's units, and a radial gradient stays round on an
// oblong shape.
std::string GradientsOverTheirShapes(std::string svg) {
  static constexpr std::string_view kTags[] = {"<linearGradient", "<radialGradient"};
  static constexpr std::string_view kPositions[] = {"x1", "y1", "x2", "y2", "cx",
                                                    "cy", "r",  "fx", "fy", "fr"};
  for (const std::string_view tag : kTags) {
    for (std::size_t start = svg.find(tag); start != svg.npos; start = svg.find(tag, start + 1)) {
      const std::size_t end = std::min(svg.find('>', start), svg.size());
      const std::string_view opening = std::string_view(svg).substr(start, end - start);
      if (Contains(opening, "userSpaceOnUse")) continue;
      std::string rewritten(opening);
      for (const std::string_view name : kPositions) {
        for (const char quote : {'"', '\''}) {
          for (const char blank : {' ', '\n', '\t', '\r'}) {
            const std::string key = fmt::format("{}{}={}", blank, name, quote);
            const std::size_t at = rewritten.find(key);
            if (at == rewritten.npos) continue;
            const std::size_t from = at + key.size();
            const std::size_t to = rewritten.find(quote, from);
            if (to == rewritten.npos) continue;
            if (const std::optional<float> fraction = ParseFloat(rewritten.substr(from, to - from)))
              rewritten.replace(from, to - from, fmt::format("{}%", FloatText(*fraction * 100)));
          }
        }
      }
      svg.replace(start, end - start, rewritten);
    }
  }
  return svg;
}

gl::Bitmap RasteriseSvg(const std::string& svg, glm::ivec2 size) {
  SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface =
      size.x >= size.y ? IMG_LoadSizedSVG_RW(source, size.x, 0) : IMG_LoadSizedSVG_RW(source, 0, size.y);
  SDL_RWclose(source);
  // Its size is rounded up, which may add a column or a row that the picture does not cover.
  if (surface) {
    surface->w = std::min(surface->w, size.x);
    surface->h = std::min(surface->h, size.y);
  }
  return TakeSurface(surface);
}

gl::Bitmap Halved(const gl::Bitmap& large) {
  gl::Bitmap small{large.size / 2};
  small.pixels.reserve(large.pixels.size() / 4);
  const int rowBytes = large.size.x * 4;
  for (int y = 0; y < small.size.y; ++y) {
    for (int i = 0; i < small.size.x * 4; ++i) {
      const std::uint8_t* from = large.pixels.data() + 2 * y * rowBytes + i / 4 * 8 + i % 4;
      small.pixels.push_back((from[0] + from[4] + from[rowBytes] + from[rowBytes + 4]) / 4);
    }
  }
  return small;
}

}  // namespace

// A picture whose texture is freed is rasterised again when it is next asked for.
Pictures::Pictures(Atlas& atlas) : atlas(atlas) {
  atlas.Freed = [this](const gl::Texture* freed) {
    for (auto& [name, picture] : pictures)
      std::erase_if(picture.rasters, [freed](const auto& raster) { return raster.second.texture == freed; });
  };
}

Pictures::~Pictures() {
  atlas.Freed = nullptr;
}

gl::TextureRegion Pictures::Region(std::string_view name, float scale) {
  Picture& picture = Load(name);
  const Vec2 size = picture.shape.size;
  const float longest = std::max(size.x, size.y);
  if (longest == 0) return {};

  int pixels = RasterSize(longest * scale, kExactUpTo);
  int halvings = 0;
  if (picture.svg.empty()) {
    while (Truncate(longest) >> (halvings + 1) >= pixels) ++halvings;
    pixels = Truncate(longest) >> halvings;
  }
  const auto [raster, isNew] = picture.rasters.try_emplace(pixels);
  if (isNew) {
    const glm::ivec2 extent = glm::max(glm::round(size * (static_cast<float>(pixels) / longest)), 1.0f);
    gl::Bitmap bitmap = picture.svg.empty() ? picture.painted : RasteriseSvg(picture.svg, extent);
    while (halvings-- > 0) bitmap = Halved(bitmap);
    raster->second = atlas.Add(bitmap, name);
  }
  return raster->second;
}

Pictures::Picture& Pictures::Load(std::string_view name) {
  if (const auto known = pictures.find(name); known != pictures.end()) return known->second;
  Picture& picture = pictures[std::string(name)];
  const std::string path = fmt::format("pictures/{}", name);
  Guarded(fmt::format("Loading {}", path), [&] {
    if (std::optional<std::string> svg = Assets::ReadFile(path + ".svg")) {
      picture.shape = ShapeOfSvg(*svg);
      picture.svg = GradientsOverTheirShapes(std::move(*svg));
    } else {
      picture.painted = painter(*Assets::Load<ModelPicture>(path));
      picture.shape.size = picture.painted.size;
    }
  });
  return picture;
}

}  // namespace vorrak
