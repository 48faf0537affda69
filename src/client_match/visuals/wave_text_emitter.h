#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/curve.h"
#include "engine/scene.h"
#include "engine/ui/geometry.h"

namespace vorrak {

class Camera;
class UnitHealthBarsContoller;
class WorldText;

// Writes a wave's number over the player's lane, where it rises and fades. While the camera drops from the
// build view to the lane at a wave's start, the number keeps to a place of the view under the top bar, so
// that it rises clear of the bar and its badges wherever the camera is on its way. The units' bars are drawn
// over the world: the number steps down the view off the units whose bars reach its place, such as a boss or
// the tall guardians of the grid's far row, bar and body, and off the bands of the interface named to keep
// clear of, and hides while there is no room for it over the middle.
class WaveTextEmitter : public Component {
 public:
  static void Describe(Type<WaveTextEmitter>& type);

  void EmitWaveStartText(const std::string& text);
  void EmitWaveEndText(const std::string& text, bool laneLostPoint);

 private:
  void Start() override;
  // The grid's up axis points along the lane, away from the bastion.
  Vec3 AheadOfGrid(float distance, float drop) const;
  Task ShowWaveStart(std::string text);
  Task Show(std::string text, Vec3 position, Vec3 velocity);
  // Each frame of the text's life, given the share of its life gone, places the text's object or its letters,
  // and gives whether they show there.
  using Placement = std::function<bool(GameObject& object, WorldText& letters, float life)>;
  Task Show(std::string text, Placement place);
  // The height in the view, as a share of it from the bottom, at which the letters leave the units with
  // shown bars and the shown bands clear, from that one down; none above the least height.
  std::optional<float> HeightClearOfUnits(const WorldText& letters, const Camera& camera, float from);
  void FindBands();

  Template textPrefab;
  // The opacity over the text's life.
  Curve fadeCurve;
  // Where the wave's number starts, as shares of the view from its bottom left, how far it rises over its
  // life in those shares, and how far from the camera it stands. No distance leaves it ahead of the grid.
  Vec2 viewportPoint{0.5f, 0.6f};
  float viewportRise = 0;
  float viewDistance = 0;
  // The lowest the number may step down to, as a share of the view from its bottom.
  float leastViewportHeight = 0.45f;
  // By name or path, in the interface's scene, which may be loaded later: bands that the number never lies
  // under while they show.
  std::vector<std::string> keepClearOf;

  Handle<GameObject> constructionGrid;
  Handle<GameObject> laneLostTransformHook;
  Handle<UnitHealthBarsContoller> bars;
  // By band, empty until found.
  std::vector<Handle<GameObject>> bands;
  // Kept from frame to frame for its room.
  std::vector<Rect> covered;
};

}  // namespace vorrak
