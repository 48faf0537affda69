#pragma once

#include <string>

#include "engine/curve.h"
#include "engine/scene.h"

namespace vorrak {

// Writes a wave's number over the player's lane, where it rises and fades.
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

  Template textPrefab;
  // The opacity over the text's life.
  Curve fadeCurve;

  Handle<GameObject> constructionGrid;
  Handle<GameObject> laneLostTransformHook;
};

}  // namespace vorrak
