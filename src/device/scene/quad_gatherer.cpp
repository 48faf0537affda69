/*
 * Turns quads, particles, trails, world text and glows into textured corners for one view. Each
 * Add leaves out what cannot show, finds the directions in which the thing spreads, mostly through
 * Axes, and picks a picture sharp enough for its size on screen. The results go to the batch,
 * which decides the drawing order by layer, so nothing is drawn until the batch is flushed.
 */
#include "device/scene/quad_gatherer.h"

#include <bit>

#include "device/interface/fonts.h"
#include "device/interface/pictures.h"
#include "device/scene/model_pass.h"
#include "engine/clock.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/trail.h"
#include "engine/draw/world_text.h"

namespace vorrak {
namespace {

// Stands in for any sprite that is not set, which is how AddGlow gets its picture.
constexpr std::string_view kSoftDot = "fx/glow";
constexpr std::string_view kPlainSquare = "fx/square";
// Pictures are rasterised at powers of two in this range, by how large they show.
constexpr int kSmallestRaster = 32;
constexpr int kLargestRaster = 512;
// Limits how many quads a single tiled Quad can add.
constexpr float kMostTiles = 256;
constexpr int kTrailOrder = 10;
// Below kTrailOrder, so halos are drawn before trails.
constexpr int kHaloOrder = 5;
constexpr float kHaloStrength = 0.6f;
// As a share of the font size.
constexpr float kOutlineWidth = 0.055f;
constexpr int kOutlineCopies = 8;

// Under premultiplied blending an alpha of 0 adds light and covers nothing. The colour (1, 0.5, 0)
// at alpha 0.5 becomes (0.5, 0.25, 0) with an alpha of 0.5, or of 0 when additive.
Vec4 Premultiplied(Vec4 color, bool isAdditive) {
  const float alpha = Clamp01(color.a);
  return {Vec3(color) * alpha, isAdditive ? 0 : alpha};
}

// Reads the scale from the x axis alone, so it stands for the whole object only when that is
// scaled evenly.
float ScaleOf(const GameObject& object) {
  return glm::length(Vec3(object.WorldMatrix()[0]));
}

}  // namespace

void QuadGatherer::Add(const Quad& quad) {
  const Material* material = quad.SharedMaterial().get();
  if (!material) return;
  const Vec4 color =
      Premultiplied(material->color.ToVec4() * quad.color.ToVec4(), material->shading >= Shading::Additive);
  // The colour is already premultiplied, so this catches full transparency as well as additive
  // black.
  if (color == Vec4() || !view.frustum.Touches(quad.WorldBounds())) return;

  const Mat4& pose = quad.Host().WorldMatrix();
  const Vec3 center = pose[3];
  Vec3 right = pose[0];
  Vec3 up = pose[quad.facing == Facing::Ground ? 2 : 1];
  // Relies on the order of the Facing values. Those after Ground take their directions from Axes
  // and keep only the lengths of the pose's axes.
  if (quad.facing > Facing::Ground) {
    const auto axes = Axes(quad.facing, Quat(), center);
    right = axes.first * glm::length(right);
    up = axes.second * glm::length(up);
  }
  right *= quad.size.x;
  up *= quad.size.y;

  // The picture is repeated with separate quads, as its region may be just a part of the texture.
  // A tiling of 2.5 gives two quads of 0.4 of the width and one of 0.2 that shows half the
  // picture. A tiling of 0.5 gives one quad of full width with half the picture, and 0 or less
  // gives none.
  const float tiles = std::min(material->tiling, kMostTiles);
  const gl::TextureRegion picture =
      PictureFor(material->picture ? material->picture : Sprite{std::string(kPlainSquare)},
                 std::max(glm::length(right) / std::max(tiles, 1.0f), glm::length(up)), center);
  const Vec3 origin = center - (right + up) / 2.0f;
  for (float tile = 0; tile < tiles; ++tile) {
    const float shown = std::min(tiles - tile, 1.0f);
    const Vec3 start = origin + right * (tile / tiles);
    const Vec3 end = start + right * (shown / tiles);
    batch.Add({material->isOnTop, quad.order}, picture,
              {{{start, {0, 0}, color},
                {end, {shown, 0}, color},
                {end + up, {shown, 1}, color},
                {start + up, {0, 1}, color}}});
  }
}

void QuadGatherer::Add(const ParticleSystem& system) {
  const GameObject& host = system.Host();
  const float scale = ScaleOf(host);
  gl::TextureRegion picture;
  for (const ParticleSystem::Particle& particle : system.Particles()) {
    const Vec3 center = system.isLocal ? host.TransformPoint(particle.position) : particle.position;
    const float size = system.SizeOf(particle) * scale;
    if (!view.frustum.Touches({center, Vec3(size * std::max(system.stretch, 1.0f))})) continue;
    // Looked up at the first particle in sight and shared by the rest, so that the system does not
    // ask for a size per particle.
    if (!picture.texture) picture = PictureFor(system.picture, system.startSize.most * scale, center);

    Vec3 right, up;
    if (system.facing == Facing::Motion) {
      // The picture's height follows the motion, and its width is square to both the motion and
      // the line of sight.
      up = Normalized(system.isLocal ? host.TransformDirection(particle.velocity) : particle.velocity);
      right = Normalized(glm::cross(up, center - view.eye));
    } else {
      // A particle's own x or y rotation replaces the host's rotation. Its z is left out here and
      // applied below as a roll.
      const bool isTurned = particle.rotation.x != 0 || particle.rotation.y != 0;
      const Quat rotation = isTurned ? FromEuler({Vec2(particle.rotation), 0}) : host.Rotation();
      const auto [x, y] = Axes(system.facing, rotation, center);
      const float roll = glm::radians(particle.rotation.z);
      // Turns both axes within their plane: at 90 degrees right becomes y and up becomes -x.
      right = x * std::cos(roll) + y * std::sin(roll);
      up = y * std::cos(roll) - x * std::sin(roll);
    }
    batch.Add({.order = system.order}, picture, center, right * (size / 2), up * (size * system.stretch / 2),
              Premultiplied(system.ColorOf(particle).ToVec4(), system.isAdditive));
  }
}

void QuadGatherer::Add(const Trail& trail) {
  const auto& points = trail.Points();
  // A strip needs two points, and the age below is divided by the trail's time.
  if (points.size() < 2 || trail.time <= 0) return;
  const float scale = ScaleOf(trail.Host());
  const gl::TextureRegion picture = PictureFor(trail.picture, trail.startWidth * scale, trail.Position());

  // Gives the two edge corners at a point. The direction runs between the neighbours on both
  // sides, or from the point itself at an end, so the strip bends evenly. With a time of 2, a
  // point left 0.5 ago has an age of 0.25: its width is a quarter of the way to endWidth and its
  // alpha is multiplied by 0.75. Both corners use the middle column of the picture, so only its
  // profile across the trail shows.
  const auto crossSection = [&](std::size_t i) {
    const Vec3 center = points[i].position;
    const Vec3 along =
        points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
    const float age = Clamp01(static_cast<float>(Time::Now() - points[i].time) / trail.time);
    const float width = Lerp(trail.startWidth, trail.endWidth, age) * scale;
    const Vec3 side = Normalized(glm::cross(along, center - view.eye)) * (width / 2);
    const Color color = Lerp(trail.color, trail.endColor.value_or(trail.color), age);
    const Vec4 paint = Premultiplied(color.WithAlpha(color.a * (1 - age)).ToVec4(), trail.isAdditive);
    return std::array<QuadBatch::Corner, 2>{
        {{center - side, {0.5f, 0}, paint}, {center + side, {0.5f, 1}, paint}}};
  };
  // Neighbouring quads share a cross section, which leaves no gap between them.
  auto older = crossSection(0);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto newer = crossSection(i);
    batch.Add({.order = kTrailOrder}, picture, {older[0], newer[0], newer[1], older[1]});
    older = newer;
  }
}

void QuadGatherer::Add(const WorldText& text, Fonts& fonts) {
  const Vec3 center = text.Position();
  const float size = text.fontSize * text.unitsPerPoint * ScaleOf(text.Host());
  // A generous bound for the frustum test, made without laying the text out: a size of 0.5 and a
  // length of 10 reach 5 units each way.
  const float reach = size * static_cast<float>(text.text.size());
  if (!text.isDrawnInWorld || text.color.a <= 0 || reach <= 0 || !view.frustum.Touches({center, Vec3(reach)}))
    return;

  const TextStyle style{
      .font = text.isHeading ? Font::Heading : Font::Bold, .wraps = false, .overflows = true};
  const TextBlock block = LayOutText(text.text, style, Vec2());
  const auto [right, up] =
      Axes(text.facesCamera ? Facing::Camera : Facing::Forward, text.Host().Rotation(), center);
  // Glyphs are asked for at 16, 32, 64 or 128 pixels, so a moving camera does not need a new size
  // at each step. A letter 40 pixels high uses 64.
  const auto pixels = static_cast<float>(
      std::bit_ceil(static_cast<unsigned>(std::clamp(view.PixelsOf(size, center), 16.0f, 128.0f))));

  const auto addGlyphs = [&](Vec2 shift, int order, Color color) {
    for (const PlacedGlyph& placed : block.glyphs) {
      const Fonts::Glyph& glyph = fonts.Find(placed.font, placed.character, pixels);
      // Layout positions are divided by the style's size to match the glyph bounds and the shift,
      // which are shares of the font size. The sum is then scaled to world units.
      const Vec2 middle = (placed.position / style.size + glyph.bounds.Center() + shift) * size;
      const Vec2 half = glyph.bounds.Size() * (size / 2);
      batch.Add({.isOnTop = true, .order = order}, glyph.region, center + right * middle.x + up * middle.y,
                right * half.x, up * half.y, Premultiplied(color.ToVec4(), false));
    }
  };
  // The copies overlap, so the outline has to fade faster than the letters to seem to keep up.
  const Color outline = text.glowColor.WithAlpha(text.glowColor.a * text.color.a * text.color.a);
  // The copies are shifted in a ring, 45 degrees apart. Their lower order puts the outlines of all
  // texts beneath the letters of all texts.
  for (int copy = 0; copy < kOutlineCopies && outline.a > 0; ++copy) {
    const float angle = glm::radians(360.0f * static_cast<float>(copy) / kOutlineCopies);
    addGlyphs(Vec2(std::cos(angle), std::sin(angle)) * kOutlineWidth, -2, outline);
  }
  addGlyphs({}, -1, text.color);
}

void QuadGatherer::AddHalos(const PosedMesh& figure) {
  if (figure.shading == Shading::Hologram) return;
  for (const Geometry::Halo& halo : figure.mesh->GetGeometry().halos) {
    // The halo's bone has to be within the figure's pose.
    const Mat4& pose = figure.pose[halo.bone];
    const Vec3 center = pose * Vec4(halo.position, 1);
    const float size = halo.size * glm::length(Vec3(pose[0]));
    // Drawn in front of its own part, which would otherwise hide the middle.
    AddGlow(MoveTowards(center, view.eye, size / 4), size,
            halo.color.WithAlpha(kHaloStrength * figure.tint.a));
  }
}

void QuadGatherer::AddGlow(Vec3 center, float size, Color color) {
  const auto [right, up] = Axes(Facing::Camera, Quat(), center);
  batch.Add({.order = kHaloOrder}, PictureFor({}, size, center), center, right * (size / 2), up * (size / 2),
            Premultiplied(color.ToVec4(), true));
}

// The default serves any facing not named above, which takes the view's own axes whatever the
// rotation.
std::pair<Vec3, Vec3> QuadGatherer::Axes(Facing facing, Quat rotation, Vec3 center) const {
  switch (facing) {
    case Facing::Forward:
      return {rotation * kRight, rotation * kUp};
    case Facing::Ground:
      return {rotation * kRight, rotation * kForward};
    case Facing::Upright:
      return {Normalized(glm::cross(kUp, center - view.eye)), kUp};
    default:
      return {view.rotation * kRight, view.rotation * kUp};
  }
}

gl::TextureRegion QuadGatherer::PictureFor(const Sprite& sprite, float size, Vec3 center) const {
  const std::string_view name = sprite ? sprite.name : kSoftDot;
  const Vec2 natural = pictures.ShapeOf(name).size;
  // A picture that cannot be read has no size. The empty region makes the batch drop the quad, and
  // the division below is never by zero.
  if (natural.x <= 0) return {};
  // Rounding up to a power of two asks for at most five sizes of a picture, from 32 to 512. One
  // that shows 100 pixels large gets 128, and with a natural size of 64 by 32 that is a scale of
  // 2.
  const int pixels = std::clamp(Truncate(view.PixelsOf(size, center)), kSmallestRaster, kLargestRaster);
  return pictures.Region(
      name, static_cast<float>(std::bit_ceil<unsigned>(pixels)) / std::max(natural.x, natural.y));
}

}  // namespace vorrak
