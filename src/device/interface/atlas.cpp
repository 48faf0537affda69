/*
 * Packs bitmaps side by side onto shelves, which are horizontal strips of one current page, and
 * hands back texture coordinates for them. Adding goes through ShelfFor, which opens a new page
 * once the current one has no room. Pages and large pictures' own textures are kept in one map
 * under the ids that the world's LoadedTextures gave out, and its release callback leads back
 * here. Raster sizes are stepped so that few variants of one picture are stored.
 */
#include "device/interface/atlas.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include <fmt/format.h>

namespace vorrak {
namespace {

constexpr int kLargestShared = 640;
constexpr int kShelfStep = 8;
constexpr int kPixelBytes = 4;

// Repeats the outermost pixels once, so that filtering never reaches a neighbour.
gl::Bitmap WithBorder(const gl::Bitmap& inner) {
  gl::Bitmap outer{inner.size + 2};
  outer.pixels.resize(static_cast<std::size_t>(outer.size.x) * outer.size.y * kPixelBytes);
  const int rowBytes = inner.size.x * kPixelBytes;
  for (int y = 0; y < outer.size.y; ++y) {
    // Clamping makes outer rows 0 and 1 both copy inner row 0, and likewise at the end. An empty
    // bitmap has no row to copy, so Add turns it away first.
    const std::uint8_t* from = &inner.pixels[std::clamp(y - 1, 0, inner.size.y - 1) * rowBytes];
    std::uint8_t* to = &outer.pixels[y * outer.size.x * kPixelBytes];
    std::memcpy(to, from, kPixelBytes);
    std::memcpy(to + kPixelBytes, from, rowBytes);
    std::memcpy(to + kPixelBytes + rowBytes, from + rowBytes - kPixelBytes, kPixelBytes);
  }
  return outer;
}

}  // namespace

Atlas::Atlas() : listed(LoadedTextures::Current()) {
  listed.release = [this](LoadedTextures::Id id) { Release(id); };
}

Atlas::~Atlas() {
  for (const auto& [id, texture] : textures) listed.Remove(id);
  // The callback captures `this`, so it must not outlive the atlas.
  listed.release = nullptr;
}

gl::TextureRegion Atlas::Add(const gl::Bitmap& bitmap, std::string_view name) {
  if (bitmap.pixels.empty()) return {};
  if (std::max(bitmap.size.x, bitmap.size.y) > kLargestShared) {
    const LoadedTextures::Id id = listed.Add({.name = std::string(name)});
    const gl::Texture* own =
        textures.emplace(id, std::make_unique<gl::Texture>(bitmap.size, bitmap.pixels.data()))
            .first->second.get();
    // The bitmap's first row is its top and lies at v = 0, so the bottom left corner has v = 1.
    return {own, {0, 1}, {1, 0}};
  }
  const gl::Bitmap bordered = WithBorder(bitmap);
  // This must come before AddRegion, as it may open a page and change `pageId`.
  Shelf& shelf = ShelfFor(bordered.size);
  if (!name.empty()) listed.AddRegion(pageId, std::string(name));
  shelf.page->Write(shelf.next, bordered.size, bordered.pixels.data());
  // Skips the border, so the region covers the bitmap's own pixels.
  const Vec2 topLeft = Vec2(shelf.next + 1) / static_cast<float>(kPageSize);
  const Vec2 extent = Vec2(bitmap.size) / static_cast<float>(kPageSize);
  shelf.next.x += bordered.size.x;
  return {shelf.page, topLeft + Vec2(0, extent.y), topLeft + Vec2(extent.x, 0)};
}

gl::TextureRegion Atlas::White() {
  // On the page being filled, which is where the pictures around it most likely are.
  if (!white.texture || white.texture != page)
    white = Add({{1, 1}, std::vector<std::uint8_t>(kPixelBytes, 255)});
  return white;
}

Atlas::Shelf& Atlas::ShelfFor(glm::ivec2 size) {
  const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
  for (Shelf& shelf : shelves) {
    // A 12 pixel high bitmap needs height 16 and accepts shelves from 16 to 24, which limits the
    // wasted space.
    const bool suits = shelf.height >= height && shelf.height <= height * 3 / 2;
    if (suits && shelf.next.x + size.x <= kPageSize) return shelf;
  }
  if (!page || usedHeight + height > kPageSize) {
    const int pages = 1 + static_cast<int>(std::ranges::count_if(
                              listed.All(), [](const auto& entry) { return entry.second.isPage; }));
    pageId = listed.Add({.name = fmt::format("Atlas page {}", pages), .isPage = true});
    page = textures.emplace(pageId, std::make_unique<gl::Texture>(glm::ivec2(kPageSize))).first->second.get();
    usedHeight = 0;
    // Shelves refer to the current page alone, so room left on earlier pages is not used again.
    shelves.clear();
  }
  shelves.push_back({page, {0, usedHeight}, height});
  usedHeight += height;
  return shelves.back();
}

void Atlas::Release(LoadedTextures::Id id) {
  const auto found = textures.find(id);
  // The page being filled stays, because its shelves are still written to.
  if (found == textures.end() || found->second.get() == page) return;
  const std::unique_ptr<gl::Texture> freed = std::move(found->second);
  textures.erase(found);
  // The texture is out of the map but still alive here, so the listener gets a valid pointer to
  // compare.
  if (Freed) Freed(freed.get());
}

gl::Bitmap TakeSurface(SDL_Surface* surface) {
  if (!surface) return {};
  gl::Bitmap bitmap{{surface->w, surface->h}};
  const int rowBytes = surface->w * kPixelBytes;
  bitmap.pixels.resize(static_cast<std::size_t>(rowBytes) * surface->h);
  // Premultiplying is only offered for this one format.
  if (SDL_Surface* packed = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
    SDL_PremultiplyAlpha(packed->w, packed->h, SDL_PIXELFORMAT_ARGB8888, packed->pixels, packed->pitch,
                         SDL_PIXELFORMAT_ARGB8888, packed->pixels, packed->pitch);
    SDL_ConvertPixels(packed->w, packed->h, SDL_PIXELFORMAT_ARGB8888, packed->pixels, packed->pitch,
                      SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), rowBytes);
    SDL_FreeSurface(packed);
  }
  SDL_FreeSurface(surface);
  return bitmap;
}

int RasterSize(float pixels, int exactUpTo) {
  const int whole = std::clamp(RoundHalfAway(pixels), 1, Atlas::kPageSize);
  if (whole <= exactUpTo) return whole;
  // For 100 the step is 64 / 4 = 16, which gives 112. Below 4 the division gives 0, so the step is
  // held at 1.
  const int step = std::max(1, static_cast<int>(std::bit_floor(static_cast<unsigned>(whole))) / 4);
  return (whole + step - 1) / step * step;
}

}  // namespace vorrak
