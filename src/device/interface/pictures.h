#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "device/gl/gl.h"
#include "engine/ui/geometry.h"

namespace vorrak {

class Atlas;
class ModelPicture;

// The files in `assets/pictures/`, rasterised into the atlas at the sizes that are asked for.
class Pictures {
 public:
  struct Shape {
    // Of the SVG's viewBox. Zero for a picture that cannot be read, which is reported once.
    Vec2 size;
    // From `data-slice` on the svg element: the borders that keep their size when it is stretched.
    Insets slice;
  };

  explicit Pictures(Atlas& atlas);
  Pictures(const Pictures&) = delete;
  ~Pictures();

  const Shape& ShapeOf(std::string_view name) { return Load(name).shape; }
  // With about `scale` pixels to each unit of its size. Without a texture for a picture that cannot be read.
  gl::TextureRegion Region(std::string_view name, float scale = 1);

  // Renders the pictures that are made from models.
  std::function<gl::Bitmap(const ModelPicture&)> painter;

 private:
  struct Picture {
    Shape shape;
    // One of these two.
    std::string svg;
    gl::Bitmap painted;
    // By their longer side.
    std::map<int, gl::TextureRegion> rasters;
  };

  Picture& Load(std::string_view name);

  Atlas& atlas;
  std::map<std::string, Picture, std::less<>> pictures;
};

}  // namespace vorrak
