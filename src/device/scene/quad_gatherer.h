#pragma once

#include "device/scene/quad_batch.h"
#include "engine/draw/renderer.h"

namespace vorrak {

class Fonts;
class ParticleSystem;
class Pictures;
class Trail;
class WorldText;
struct PosedMesh;

// Turns the flat things that one view sees into quads.
class QuadGatherer {
 public:
  QuadGatherer(const Viewpoint& view, QuadBatch& batch, Pictures& pictures)
      : view(view), batch(batch), pictures(pictures) {}

  void Add(const Quad& quad);
  void Add(const ParticleSystem& system);
  void Add(const Trail& trail);
  void Add(const WorldText& text, Fonts& fonts);
  void AddHalos(const PosedMesh& figure);
  // A soft light that faces the camera.
  void AddGlow(Vec3 center, float size, Color color);

 private:
  // The unit vectors to the right and up of a picture at `center`.
  std::pair<Vec3, Vec3> Axes(Facing facing, Quat rotation, Vec3 center) const;
  gl::TextureRegion PictureFor(const Sprite& sprite, float size, Vec3 center) const;

  const Viewpoint& view;
  QuadBatch& batch;
  Pictures& pictures;
};

}  // namespace vorrak
