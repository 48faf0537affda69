#pragma once

#include "engine/component.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class CardSkill;
class Renderer;

// Marks where a card was played: its picture, and a ring of its range in the colour of the caster's side.
class BattleCardCastFeedback : public Component {
 public:
  static void Describe(Type<BattleCardCastFeedback>& type);

  void StartEffect(const CardSkill& card, LaneId caster);

 private:
  Task ShrinkRange();

  Color alliedColor;
  Color enemyColor;
  Handle<Renderer> rangeIndicator;
  Handle<Renderer> cardQuad;
  Handle<Renderer> glowQuad;
};

}  // namespace vorrak
