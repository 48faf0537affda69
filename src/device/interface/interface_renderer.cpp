/*
 * Walks the arranged widgets once a frame and turns images, texts and camera views into rectangles
 * for one FlatBatch, which is flushed at the end. The walk's order is the drawing order. Pictures
 * and glyphs are fetched at the size they will have on the screen, so their textures may be
 * created during the walk, before anything of the batch is drawn. Camera views are rendered to
 * their own targets straight away, and the batch then shows those targets like other textures.
 */
#include "device/interface/interface_renderer.h"

#include <algorithm>
#include <span>

#include "device/interface/atlas.h"
#include "device/interface/fonts.h"
#include "device/interface/pictures.h"
#include "engine/draw/camera.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/ui/arranger.h"
#include "engine/ui/widgets.h"

namespace vorrak {
namespace {

constexpr float kFaintest = 1.0f / 255;
// As fractions of the font size.
constexpr Vec2 kShadowOffset{0.03f, -0.07f};
constexpr float kCaretBottom = -0.22f, kCaretTop = 0.95f, kCaretWidth = 0.09f;
constexpr float kSelectionAlpha = 0.3f;

// Gives a premultiplied tint. Brightness scales the light but not the coverage. An additive tint
// has alpha 0, so premultiplied blending adds its light without dimming what is behind.
Vec4 TintOf(Color color, const Look& look, bool isAdditive = false) {
  const float alpha = Clamp01(color.a) * look.alpha;
  const float light = alpha * look.brightness;
  return {color.r * light, color.g * light, color.b * light, isAdditive ? 0 : alpha};
}

Brush BrushOf(const PlacedWidget& placed, Color color) {
  const Vec4 tint = TintOf(color, placed.look);
  return {.toScreen = placed.frame.toScreen,
          .clip = placed.clip,
          .bottomTint = tint,
          .topTint = tint,
          .saturation = placed.look.saturation};
}

// Takes the longer axis, so that an unevenly scaled widget is rasterised finely enough for both.
float PixelsPerUnit(const Affine& toScreen) {
  return std::max(glm::length(toScreen.x), glm::length(toScreen.y));
}

// Moves the edges of an upright rectangle onto pixel boundaries, keeping at least one pixel.
Rect Snapped(const Rect& rect, const Affine& toScreen) {
  // A turned or mirrored rectangle is returned as it is, since its rounded corners would not form
  // an upright one with `min` below `max`.
  if (!toScreen.IsUpright() || toScreen.x.x <= 0 || toScreen.y.y <= 0) return rect;
  const Vec2 min = glm::round(toScreen.Apply(rect.min));
  // Edges at 10.3 and 10.4 both round to 10, so the far one is moved to 11 and a thin line stays
  // visible.
  const Vec2 max = glm::max(glm::round(toScreen.Apply(rect.max)), min + 1.0f);
  // Goes back to the widget's space, because the batch applies `toScreen` itself.
  return {toScreen.Unapply(min), toScreen.Unapply(max)};
}

// The part of a region between two fractions of it.
gl::TextureRegion PartOf(const gl::TextureRegion& region, const Rect& part) {
  // Atlas regions have their larger v at the bottom, so `min.y` may exceed `max.y` here. The
  // fractions still count from the picture's bottom left.
  const Rect whole{region.bottomLeft, region.topRight};
  return {region.texture, whole.At(part.min), whole.At(part.max)};
}

// The boundary of a straight fill.
HalfPlane FillEdge(ImageFill fill, const Rect& rect, float amount) {
  // The fill grows towards the side it is named after. Left with an amount of 0.25 puts the line
  // at 0.75 of the width and keeps what is to the right of it.
  switch (fill) {
    case ImageFill::Left:
      return {rect.At({1 - amount, 0}), {1, 0}};
    case ImageFill::Up:
      return {rect.At({0, amount}), {0, -1}};
    case ImageFill::Down:
      return {rect.At({0, 1 - amount}), {0, 1}};
    default:
      return {rect.At({amount, 0}), {-1, 0}};
  }
}

}  // namespace

InterfaceRenderer::InterfaceRenderer(Atlas& atlas, Pictures& pictures, Fonts& fonts,
                                     PreviewDrawer drawPreview)
    : atlas(atlas), pictures(pictures), fonts(fonts), drawPreview(std::move(drawPreview)) {}

int InterfaceRenderer::Draw() {
  int drawCalls = 0;
  // AddPreview moves the targets still in use back into `previews`. Those left in `earlier` are
  // freed on return, so a view that is not drawn for a frame loses its target.
  Previews earlier = std::exchange(previews, {});
  for (const PlacedWidget& placed : Arranger::ArrangeScreen()) {
    const auto* graphic = dynamic_cast<const Graphic*>(placed.widget);
    if (!graphic || placed.look.alpha < kFaintest) continue;
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      AddImage(*image, placed);
    } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      AddText(*text, placed);
    } else if (const auto* view = dynamic_cast<const CameraView*>(graphic)) {
      drawCalls += AddPreview(*view, placed, earlier);
    }
  }
  return drawCalls + batch.Flush(Screen::Size());
}

void InterfaceRenderer::AddImage(const Image& image, const PlacedWidget& placed) {
  const Rect& rect = placed.frame.rect;
  const Color bottomColor = image.bottomColor.value_or(image.color);
  if (std::max(image.color.a, bottomColor.a) < kFaintest || image.fillAmount <= 0) return;
  // Less than half a pixel would be snapped to a whole one.
  if (std::min(rect.Size().x, rect.Size().y) * Canvas::Scale() < 0.5f) return;

  Brush brush = BrushOf(placed, image.color);
  brush.topTint = TintOf(image.color, placed.look, image.additive);
  brush.bottomTint = TintOf(bottomColor, placed.look, image.additive);
  // The gradient spans the widget's whole rectangle, so slices and cropped pictures share it
  // seamlessly.
  brush.gradientBottom = rect.min.y;
  brush.gradientTop = rect.max.y;
  brush.saturation *= image.saturation;

  if (image.fillAmount >= 1) return AddPicture(image, rect, brush);
  if (image.fill != ImageFill::Clockwise && image.fill != ImageFill::CounterClockwise) {
    const HalfPlane edge = FillEdge(image.fill, rect, image.fillAmount);
    // The span points to a local, which is enough because the batch applies the cuts within the
    // call.
    brush.cuts = std::span(&edge, 1);
    return AddPicture(image, rect, brush);
  }
  // A wedge of up to half a turn lies between two lines; a wider one is two such wedges.
  const float side = image.fill == ImageFill::Clockwise ? 1 : -1;
  // The normal of the line at this turn, counted from the top, pointing on in the direction of the
  // fill. Clockwise by 0.25, the first line keeps the right half and the second, negated, the
  // upper half, which leaves the upper right quarter.
  const auto onward = [&](float turns) {
    const float angle = turns * glm::two_pi<float>();
    return Vec2(std::cos(angle) * side, -std::sin(angle));
  };
  // An amount of 0.75 gives wedges from 0 to 0.5 and from 0.5 to 0.75. One set of cuts could not
  // do it, as cuts can only leave a convex shape.
  for (float from = 0; from < image.fillAmount; from += 0.5f) {
    const float to = std::min(from + 0.5f, image.fillAmount);
    const HalfPlane wedge[] = {{rect.Center(), onward(from)}, {rect.Center(), -onward(to)}};
    brush.cuts = wedge;
    AddPicture(image, rect, brush);
  }
}

void InterfaceRenderer::AddPicture(const Image& image, const Rect& rect, const Brush& brush) {
  if (!image.sprite) {
    // An image without a sprite whose colours were never set draws nothing.
    if (image.color != Color() || image.bottomColor)
      batch.Add(Snapped(rect, brush.toScreen), atlas.White(), brush);
    return;
  }
  const Pictures::Shape& shape = pictures.ShapeOf(image.sprite.name);
  if (shape.size.x == 0) return;
  // Sliced pictures are rasterised at the canvas scale whatever their rectangle's size, since
  // their borders are not enlarged with it.
  if (shape.slice.Total() != Vec2()) {
    const gl::TextureRegion region = pictures.Region(image.sprite.name, Canvas::Scale());
    return AddSlices(Snapped(rect, brush.toScreen), region, shape.size, shape.slice, brush);
  }

  const Vec2 ratio = rect.Size() / shape.size;
  float scale =
      image.scaling == ImageScaling::Cover ? std::max(ratio.x, ratio.y) : std::min(ratio.x, ratio.y);
  // A stretched picture fills the rectangle anyway, so here the scale only decides how finely it
  // is rasterised.
  if (image.scaling == ImageScaling::Stretch) scale = std::max(scale, 1.0f);
  const Vec2 half = shape.size * scale * 0.5f;
  const Rect whole =
      image.scaling == ImageScaling::Stretch ? rect : Rect{rect.Center() - half, rect.Center() + half};
  // Cuts off what Cover lets stick out. A 100 by 50 picture in a 100 by 100 rectangle gets scale 2
  // and becomes 200 wide, of which the fractions 0.25 to 0.75 are shown.
  const Rect shown = whole.Intersection(rect);
  // Rasterised for the size at rest or larger, so that shrinking clips add nothing to the atlas.
  const float zoom = std::max(1.0f, std::round(PixelsPerUnit(brush.toScreen) / Canvas::Scale()));
  const gl::TextureRegion region = pictures.Region(image.sprite.name, scale * Canvas::Scale() * zoom);
  const Rect part{(shown.min - whole.min) / whole.Size(), (shown.max - whole.min) / whole.Size()};
  batch.Add(Snapped(shown, brush.toScreen), PartOf(region, part), brush);
}

void InterfaceRenderer::AddSlices(const Rect& rect, const gl::TextureRegion& region, Vec2 size,
                                  const Insets& slice, const Brush& brush) {
  // Borders that would overlap all shrink alike.
  const Vec2 room = rect.Size() / glm::max(slice.Total(), Vec2(1));
  // Borders of 20 and 20 in a width of 30 give 0.75, so each becomes 15 wide and the middle column
  // is empty, which the batch skips.
  const float scale = std::min({1.0f, room.x, room.y});
  const Vec2 low(slice.left, slice.bottom), high(slice.right, slice.top);
  const Vec2 edges[] = {rect.min, rect.min + low * scale, rect.max - high * scale, rect.max};
  // Measured on the picture, so they stay the same when the borders shrink.
  const Vec2 fractions[] = {Vec2(0), low / size, 1.0f - high / size, Vec2(1)};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto cell = [&](const Vec2* lines) {
        return Rect{{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
      };
      batch.Add(cell(edges), PartOf(region, cell(fractions)), brush);
    }
  }
}

void InterfaceRenderer::AddText(const Text& text, const PlacedWidget& placed) {
  if (text.color.a < kFaintest) return;
  // The caret and selection go first, so that the shadow and then the letters lie over them.
  if (text.caret) AddCaret(text, placed);
  if (text.shadow) AddGlyphs(text, placed, true);
  AddGlyphs(text, placed, false);
}

void InterfaceRenderer::AddGlyphs(const Text& text, const PlacedWidget& placed, bool isShadow) {
  const Affine& toScreen = placed.frame.toScreen;
  const float pixelsPerUnit = PixelsPerUnit(toScreen);
  const Vec2 origin = placed.frame.rect.min + text.scroll + (isShadow ? kShadowOffset * text.size : Vec2());
  // Just the baseline is moved to whole pixels. Horizontal positions stay fractional, which keeps
  // the spacing even. The check also keeps the division below from meeting a zero scale.
  const bool snaps = toScreen.IsUpright() && toScreen.y.y > 0;
  Brush brush = BrushOf(placed, text.color);
  const std::vector<PlacedGlyph>& glyphs = text.Block(placed.frame.rect.Size()).glyphs;
  const std::size_t shown =
      text.shownCharacters
          ? std::min(glyphs.size(), static_cast<std::size_t>(std::max(0, *text.shownCharacters)))
          : glyphs.size();
  for (const PlacedGlyph& glyph : std::span(glyphs).first(shown)) {
    const std::optional<Color>& own = isShadow ? text.shadow : glyph.color;
    // A glyph's own colour and the shadow are multiplied by the text's alpha, so they fade along
    // with it.
    brush.topTint = brush.bottomTint =
        TintOf(own ? own->WithAlpha(own->a * text.color.a) : text.color, placed.look);
    Vec2 pen = origin + glyph.position;
    if (snaps) pen.y = (std::round(toScreen.Apply(pen).y) - toScreen.origin.y) / toScreen.y.y;
    const Fonts::Glyph& shape = fonts.Find(glyph.font, glyph.character, glyph.size * pixelsPerUnit);
    batch.Add({pen + shape.bounds.min * glyph.size, pen + shape.bounds.max * glyph.size}, shape.region,
              brush);
  }
}

void InterfaceRenderer::AddCaret(const Text& text, const PlacedWidget& placed) {
  const TextBlock& block = text.Block(placed.frame.rect.Size());
  const auto addBar = [&](int index, float width, Color color) {
    const Vec2 pen = placed.frame.rect.min + text.scroll + block.GapBefore(index);
    const Rect bar{pen + Vec2(0, kCaretBottom * text.size), pen + Vec2(width, kCaretTop * text.size)};
    if (width > 0) batch.Add(Snapped(bar, placed.frame.toScreen), atlas.White(), BrushOf(placed, color));
  };
  // The selection may have been made in either direction.
  const auto [from, to] = std::minmax(text.caret->position, text.caret->selectionStart);
  // One bar per glyph, each placed at its own gap, lets a selection follow the text over several
  // lines.
  for (int index = from; index < to && index < std::ssize(block.glyphs); ++index) {
    addBar(index, block.glyphs[index].advance, text.color.WithAlpha(kSelectionAlpha));
  }
  if (text.caret->isLit) addBar(text.caret->position, kCaretWidth * text.size, text.color);
}

int InterfaceRenderer::AddPreview(const CameraView& view, const PlacedWidget& placed, Previews& earlier) {
  // Uses the size at rest and not `toScreen`, so a widget that is animated in scale keeps its
  // target.
  const glm::ivec2 pixels = glm::round(placed.frame.rect.Size() * Canvas::Scale());
  if (!view.camera || !view.camera->IsActiveAndEnabled() || pixels.x < 1 || pixels.y < 1) return 0;
  std::unique_ptr<gl::RenderTarget>& target = previews[view.Serial()] = std::move(earlier[view.Serial()]);
  if (!target || target->Size() != pixels) target = std::make_unique<gl::RenderTarget>(pixels, true);
  // The batch keeps a pointer to the target's texture, which `previews` holds until after the
  // flush.
  batch.Add(Snapped(placed.frame.rect, placed.frame.toScreen), {&target->GetTexture()},
            BrushOf(placed, view.color));
  return drawPreview(*view.camera, *target);
}

}  // namespace vorrak
