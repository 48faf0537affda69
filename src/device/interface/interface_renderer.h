#pragma once

#include <functional>
#include <map>
#include <memory>

#include "device/interface/flat_batch.h"

namespace vorrak {

class Atlas;
class Camera;
class CameraView;
class Fonts;
class Image;
class Pictures;
class Text;
struct PlacedWidget;

// Draws the current world's canvases over whatever the target holds.
class InterfaceRenderer {
 public:
  // Draws a preview camera into a target, and gives the number of draw calls.
  using PreviewDrawer = std::function<int(Camera&, gl::RenderTarget&)>;

  InterfaceRenderer(Atlas& atlas, Pictures& pictures, Fonts& fonts, PreviewDrawer drawPreview);

  // Gives the number of draw calls.
  int Draw();

 private:
  // By the serial of the view.
  using Previews = std::map<std::uint64_t, std::unique_ptr<gl::RenderTarget>>;

  void AddImage(const Image& image, const PlacedWidget& placed);
  void AddPicture(const Image& image, const Rect& rect, const Brush& brush);
  void AddSlices(const Rect& rect, const gl::TextureRegion& region, Vec2 size, const Insets& slice,
                 const Brush& brush);
  void AddText(const Text& text, const PlacedWidget& placed);
  void AddGlyphs(const Text& text, const PlacedWidget& placed, bool isShadow);
  void AddCaret(const Text& text, const PlacedWidget& placed);
  int AddPreview(const CameraView& view, const PlacedWidget& placed, Previews& earlier);

  Atlas& atlas;
  Pictures& pictures;
  Fonts& fonts;
  PreviewDrawer drawPreview;
  FlatBatch batch;
  Previews previews;
};

}  // namespace vorrak
