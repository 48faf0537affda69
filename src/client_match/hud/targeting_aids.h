#pragma once

#include <functional>
#include <memory>

#include "engine/component.h"
#include "skills/actions/targeting.h"

namespace vorrak {

class Skill;

// Draws the aim of the hero's attacks and skills on the ground: a range ring about the hero and, by the
// skill's targeting, a line with an arrowhead or a cap, an area circle, a cone or a lane-wide marker. It
// clamps the aim to the skill's reach. Shapes that are no longer drawn fade out within half a second.
// Each visual is an object whose renderers, on it or below, take their opacity from it.
class TargettingAids : public Component {
 public:
  static void Describe(Type<TargettingAids>& type);

  void SetUnitRadius(float radius) { unitRadius = radius; }
  // A range of -1 or less is the skill's own.
  void SetupTargetingVisual(const std::shared_ptr<Skill>& skill, float range);
  // Draws the aim from o towards d and returns the point to cast at.
  Vec3 UpdateTargetingVisual(Vec3 o, Vec3 d, bool persistGlow);
  void FadeOutTargetingVisual();
  static Vec3 ClampDestinationToRange(Vec3 o, Vec3 d, float floor, float ceiling);

  TargetingType CurrentTargetingType() const { return targettingType; }
  float CurrentSkillRadius() const { return currentSkillRadius; }
  bool ShowsRangeIndicator() const { return showRangeIndicator; }

  // Where the range ring stands: the hero.
  std::function<Vec3()> GetPosition;

 private:
  void Awake() override;
  void Update() override;

  void SetLineSegmentParameters(Vec3 o, Vec3 d, float lineWidth);
  void SetTipParameters(GameObject& tip, Vec3 o, Vec3 d, float width);
  void SetAoEConeParameters(Vec3 o, Vec3 d, float range);
  void SetAoECircleParameters(Vec3 position, float radius);
  void SetLaneWideParameters(Vec3 o);
  void UpdateRangeIndicator(Vec3 o, float range);

  Handle<GameObject> skillUIDirectionalLineSegment;
  Handle<GameObject> skillUIDirectionalLineArrow;
  Handle<GameObject> skillUIDirectionalLineCap;
  Handle<GameObject> skillUIAoECircle;
  Handle<GameObject> skillUIAoELine;
  Handle<GameObject> skillUIAoECone;
  Handle<GameObject> skillUILaneWide;
  Handle<GameObject> skillUIRangeIndicatorCircle;
  bool persistSkillUiGlow = false;

  bool showRangeIndicator = false;
  float currentSkillRadius = 0;
  std::shared_ptr<Skill> currentSkill;
  TargetingType targettingType = TargetingType::Automatic;
  float unitRadius = 0;
};

// The opacity that a visual shows, and setting it on every renderer of the visual.
float VisualAlpha(const GameObject& visual);
void SetVisualAlpha(GameObject& visual, float alpha);

}  // namespace vorrak
