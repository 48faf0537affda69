#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/geometry.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class CardSkill;
class Renderer;
class UnitHealthBarsContoller;

// Marks where a card was played: its picture, and a ring of its range in the colour of the caster's side.
// The picture rises over the ring, but never under the top bar of the interface, which would hide it: played
// far up the view, it stops under the bar. Nor does it lie on a hero's plate or a boss's bar: it steps over
// or beside them.
class BattleCardCastFeedback : public Component {
 public:
  static void Describe(Type<BattleCardCastFeedback>& type);

  void StartEffect(const CardSkill& card, LaneId caster);

 private:
  void LateUpdate() override;
  Task ShrinkRange();

  Color alliedColor;
  Color enemyColor;
  Handle<Renderer> rangeIndicator;
  Handle<Renderer> cardQuad;
  Handle<Renderer> glowQuad;
  // By name or path, in the interface's scene: what the picture keeps under while they show.
  std::vector<std::string> ceiling;
  // Between the picture and the ceiling, in pixels.
  float ceilingGap = 6;
  // By piece of the ceiling, empty until found.
  std::vector<Handle<GameObject>> ceilingPieces;
  Handle<UnitHealthBarsContoller> bars;
  // Kept from frame to frame for its room.
  std::vector<Rect> plates;
};

}  // namespace vorrak
