#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "device/gl/gl.h"
#include "engine/draw/loaded_textures.h"

struct SDL_Surface;

namespace vorrak {

// Packs glyphs and pictures into a few large textures, so that they draw together. What is added stays.
// Lists its textures, and the pictures on its pages by `name`, in the world's LoadedTextures, which may free
// a picture's own texture again.
class Atlas {
 public:
  static constexpr int kPageSize = 2048;

  Atlas();
  Atlas(const Atlas&) = delete;
  ~Atlas();

  // `bitmap` is premultiplied. One that would crowd a page gets a texture of its own.
  gl::TextureRegion Add(const gl::Bitmap& bitmap, std::string_view name = {});
  // Opaque white, for plain rectangles.
  gl::TextureRegion White();

  // Told when a texture has been freed, so that nothing draws from it again.
  std::function<void(const gl::Texture*)> Freed;

 private:
  struct Shelf {
    gl::Texture* page = nullptr;
    glm::ivec2 next;
    int height = 0;
  };

  Shelf& ShelfFor(glm::ivec2 size);

  void Release(LoadedTextures::Id id);

  LoadedTextures& listed;
  std::map<LoadedTextures::Id, std::unique_ptr<gl::Texture>> textures;
  LoadedTextures::Id pageId = 0;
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
