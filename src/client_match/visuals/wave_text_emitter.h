#pragma once

#include <functional>
#include <string>

#include "engine/curve.h"
#include "engine/scene.h"

namespace vorrak {

// Writes a wave's number over the player's lane, where it rises and fades. While the camera drops from the
// build view to the lane at a wave's start, the number keeps to a place of the view under the top bar, so
// that it rises clear of the bar and its badges wherever the camera is on its way.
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
  // Each frame of the text's life, given the share of its life gone, places the text's object or its letters.
  using Placement = std::function<void(GameObject& object, GameObject& letters, float life)>;
  Task Show(std::string text, Placement place);

  Template textPrefab;
  // The opacity over the text's life.
  Curve fadeCurve;
  // Where the wave's number starts, as shares of the view from its bottom left, how far it rises over its
  // life in those shares, and how far from the camera it stands. No distance leaves it ahead of the grid.
  Vec2 viewportPoint{0.5f, 0.6f};
  float viewportRise = 0;
  float viewDistance = 0;

  Handle<GameObject> constructionGrid;
  Handle<GameObject> laneLostTransformHook;
};

}  // namespace vorrak
