#pragma once

#include <memory>
#include <vector>

#include "device/gl/gl.h"

struct SDL_Surface;

namespace vorrak {

// Packs glyphs and pictures into a few large textures, so that they draw together. What is added stays.
class Atlas {
 public:
  static constexpr int kPageSize = 2048;

  // `bitmap` is premultiplied. One that would crowd a page gets a texture of its own.
  gl::TextureRegion Add(const gl::Bitmap& bitmap);
  // Opaque white, for plain rectangles.
  gl::TextureRegion White();

 private:
  struct Shelf {
    gl::Texture* page = nullptr;
    glm::ivec2 next;
    int height = 0;
  };

  Shelf& ShelfFor(glm::ivec2 size);

  std::vector<std::unique_ptr<gl::Texture>> textures;
  std::vector<Shelf> shelves;
  gl::Texture* page = nullptr;
  int usedHeight = 0;
  gl::TextureRegion white;
};

// Premultiplies a surface and frees it. Null gives an empty bitmap.
gl::Bitmap TakeSurface(SDL_Surface* surface);

// Sizes are rasterised in steps, so that an animation or a window being resized cannot fill the atlas:
// whole pixels up to `exactUpTo`, and from there the next of four steps to each doubling.
int RasterSize(float pixels, int exactUpTo);

}  // namespace vorrak
