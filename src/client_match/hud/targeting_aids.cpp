/*
 * Draws the aim of the current skill and works out the point it is cast at. SetupTargetingVisual
 * chooses the targeting type and the reach, and UpdateTargetingVisual then places the shapes for
 * that type at full opacity. Update fades the shapes every frame unless persistSkillUiGlow is set,
 * so an aim stays bright only while UpdateTargetingVisual keeps being called. The range ring goes
 * its own way: showRangeIndicator switches it on and off at once, through its scale.
 */
#include "client_match/hud/targeting_aids.h"

#include "engine/draw/renderer.h"
#include "engine/engine.h"
#include "skills/casters/skill.h"

namespace vorrak {
namespace {

// Opacity lost per second by a shape that is no longer drawn.
constexpr float kFadeRate = 2;
// One repeat of a line's picture for this many units of its length.
constexpr float kUnitsPerTile = 4;
constexpr float kDirectionalWidth = 1;

const TargetingTypeData& TypeData(const Skill& skill) {
  return skill.Configuration.MainTargeting.TargetingType;
}

// Lays a visual flat on the ground, turned so that its local x points from d back to o (`alongX`) or its
// local y points from o to d.
Quat FlatRotation(Vec3 v, bool alongX) {
  // Height is dropped so that the visual lies level. An aim with no length on the ground falls
  // back to kForward, as normalizing a zero vector gives no valid direction.
  Vec3 u{v.x, 0, v.z};
  if (glm::length(u) <= 0) u = kForward;
  u = glm::normalize(u);
  const Vec3 perpendicular{u.z, 0, -u.x};
  const Vec3 x = alongX ? -u : perpendicular;
  const Vec3 y = alongX ? perpendicular : u;
  // The third axis is the cross product of the other two, which keeps the matrix a pure rotation,
  // as quat_cast needs. Both layouts end with local z pointing straight down.
  return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

void Fade(GameObject* visual) {
  if (!visual) return;
  const float alpha = VisualAlpha(*visual);
  // A frame of 0.1 seconds takes an opacity of 1 to 0.8. The floor of 0 keeps a long frame from
  // making it negative.
  SetVisualAlpha(*visual, alpha > 0 ? std::max(0.0f, alpha - kFadeRate * Time::Delta()) : alpha);
}

}  // namespace

VORRAK_TYPE(TargettingAids);

float VisualAlpha(const GameObject& visual) {
  // The first renderer speaks for the whole visual, since SetVisualAlpha gives them all the same
  // opacity. A visual without renderers counts as faded out.
  const Handle<Renderer> renderer = visual.GetComponentInChildren<Renderer>(Inactive::Include);
  return renderer ? renderer->SharedMaterial()->color.a : 0;
}

void SetVisualAlpha(GameObject& visual, float alpha) {
  for (const Handle<Renderer>& renderer : visual.GetComponentsInChildren<Renderer>(Inactive::Include)) {
    renderer->OwnMaterial().color.a = alpha;
  }
}

void TargettingAids::Describe(Type<TargettingAids>& type) {
  using Self = TargettingAids;
  type.Field("skillUIDirectionalLineSegment", &Self::skillUIDirectionalLineSegment)
      .Field("skillUIDirectionalLineArrow", &Self::skillUIDirectionalLineArrow)
      .Field("skillUIDirectionalLineCap", &Self::skillUIDirectionalLineCap)
      .Field("skillUIAoECircle", &Self::skillUIAoECircle)
      .Field("skillUIAoELine", &Self::skillUIAoELine)
      .Field("skillUIAoECone", &Self::skillUIAoECone)
      .Field("skillUILaneWide", &Self::skillUILaneWide)
      .Field("skillUIRangeIndicatorCircle", &Self::skillUIRangeIndicatorCircle)
      .Field("persistSkillUiGlow", &Self::persistSkillUiGlow);
}

void TargettingAids::Awake() {
  // Keeps the line out of sight until SetLineSegmentParameters first gives it a length and a
  // width.
  if (skillUIDirectionalLineSegment) skillUIDirectionalLineSegment->SetLocalScale(Vec3{0});
}

void TargettingAids::SetupTargetingVisual(const std::shared_ptr<Skill>& skill, float range) {
  currentSkill = skill;
  // Without a skill the type is Automatic, which draws no shape; the ring still shows the reach of
  // the range passed in.
  targettingType = skill ? TypeData(*skill).typeSelected : TargetingType::Automatic;
  if (range <= -1 && skill) range = skill->Configuration.MainTargeting.Range;
  // A unit radius of 0.5 and a range of 6 give a reach of 7.5.
  currentSkillRadius = unitRadius + range + 1;
  // A lane-wide skill doesn't turn the ring on, but doesn't turn off one that already shows
  // either.
  if (targettingType != TargetingType::LaneWide) showRangeIndicator = true;
}

Vec3 TargettingAids::UpdateTargetingVisual(Vec3 o, Vec3 d, bool persistGlow) {
  const float reach = currentSkillRadius;
  // Types that don't clamp the aim return d as it came.
  Vec3 result = d;
  const TargetingTypeData data = currentSkill ? TypeData(*currentSkill) : TargetingTypeData{};
  switch (targettingType) {
    case TargetingType::Automatic:
    case TargetingType::Instant:
      break;
    case TargetingType::TwoStageDirectional:
      result = ClampDestinationToRange(o, d, 0, reach);
      SetLineSegmentParameters(o, result, kDirectionalWidth);
      SetAoECircleParameters(result, data.radius);
      break;
    case TargetingType::Directional:
      result = ClampDestinationToRange(o, d, 0, reach);
      SetLineSegmentParameters(o, result, kDirectionalWidth);
      if (skillUIDirectionalLineArrow)
        SetTipParameters(*skillUIDirectionalLineArrow, o, result, kDirectionalWidth);
      break;
    case TargetingType::Line:
      // With floor and ceiling equal the line has a fixed length: at a reach of 7.5, an aim 2
      // units away is pushed out to 7.5. An aim exactly on o has no direction and stays there.
      result = ClampDestinationToRange(o, d, reach, reach);
      SetLineSegmentParameters(o, result, data.lineWidth);
      if (skillUIDirectionalLineCap) SetTipParameters(*skillUIDirectionalLineCap, o, result, data.lineWidth);
      break;
    case TargetingType::Cone:
      // The cone takes only its direction from d; its size comes from the reach.
      SetAoEConeParameters(o, d, reach);
      break;
    case TargetingType::Radial:
      result = ClampDestinationToRange(o, d, 0, reach);
      SetAoECircleParameters(result, data.radius);
      break;
    case TargetingType::PBAoE:
      SetAoECircleParameters(o, data.radius);
      break;
    case TargetingType::LaneWide:
      SetLaneWideParameters(o);
      break;
  }
  // From the first aim on, persistGlow decides about the ring and overrides what
  // SetupTargetingVisual chose.
  showRangeIndicator = persistGlow;
  return result;
}

void TargettingAids::FadeOutTargetingVisual() {
  persistSkillUiGlow = false;
  showRangeIndicator = false;
}

Vec3 TargettingAids::ClampDestinationToRange(Vec3 o, Vec3 d, float floor, float ceiling) {
  const Vec3 v = d - o;
  const float m = glm::length(v);
  // When the points coincide the direction is zero, so the result is o whatever the floor.
  const Vec3 u = m > 0 ? v / m : Vec3{0};
  if (m <= floor) return o + u * floor;
  if (m >= ceiling) return o + u * ceiling;
  return d;
}

void TargettingAids::Update() {
  if (!persistSkillUiGlow) {
    for (const Handle<GameObject>& visual :
         {skillUIDirectionalLineSegment, skillUIAoECircle, skillUIAoECone, skillUIAoELine,
          skillUIDirectionalLineArrow, skillUILaneWide, skillUIDirectionalLineCap}) {
      Fade(visual.Get());
    }
  }
  if (!skillUIRangeIndicatorCircle) return;
  if (showRangeIndicator) {
    // The ring follows GetPosition every frame, even when no aim is drawn; without that function
    // it stands at this object.
    UpdateRangeIndicator(GetPosition ? GetPosition() : Position(), currentSkillRadius);
  } else if (skillUIRangeIndicatorCircle->LocalScale() != Vec3{0}) {
    skillUIRangeIndicatorCircle->SetLocalScale(Vec3{0});
  }
}

void TargettingAids::SetLineSegmentParameters(Vec3 o, Vec3 d, float lineWidth) {
  if (!skillUIDirectionalLineSegment) return;
  GameObject& segment = *skillUIDirectionalLineSegment;
  const Vec3 v = d - o;
  const float length = glm::length(v);
  // The visual sits halfway between the points and is stretched along its local x to span them.
  segment.SetPosition(o + v / 2.0f);
  segment.SetRotation(FlatRotation(v, true));
  segment.SetLocalScale({length, lineWidth, 1});
  for (const Handle<Renderer>& renderer : segment.GetComponentsInChildren<Renderer>(Inactive::Include)) {
    // Tiling grows with the length so that the picture repeats and isn't stretched: a line of 8
    // units shows it twice.
    renderer->OwnMaterial().tiling = length / kUnitsPerTile;
  }
  SetVisualAlpha(segment, 1);
}

void TargettingAids::SetTipParameters(GameObject& tip, Vec3 o, Vec3 d, float width) {
  const Vec3 v = d - o;
  const Vec3 u = glm::length(v) > 0 ? glm::normalize(v) : Vec3{0};
  // The tip's centre goes half a width past the end of the line: with a width of 1 and an end 5
  // units out, it stands at 5.5.
  tip.SetPosition(d + u * width / 2.0f);
  tip.SetLocalScale(Vec3{width});
  tip.SetRotation(FlatRotation(v, true));
  SetVisualAlpha(tip, 1);
}

void TargettingAids::SetAoEConeParameters(Vec3 o, Vec3 d, float range) {
  if (!skillUIAoECone) return;
  skillUIAoECone->SetPosition(o);
  skillUIAoECone->SetRotation(FlatRotation(d - o, false));
  skillUIAoECone->SetLocalScale(Vec3{2 * range});
  SetVisualAlpha(*skillUIAoECone, 1);
}

void TargettingAids::SetAoECircleParameters(Vec3 position, float radius) {
  if (!skillUIAoECircle) return;
  skillUIAoECircle->SetPosition(position);
  // Scaled by the radius itself, whereas the cone and the ring are scaled by twice their range.
  skillUIAoECircle->SetLocalScale(Vec3{radius});
  SetVisualAlpha(*skillUIAoECircle, 1);
}

void TargettingAids::SetLaneWideParameters(Vec3 o) {
  if (!skillUILaneWide) return;
  // Only the position changes; rotation and scale stay as the object has them.
  skillUILaneWide->SetPosition(o);
  SetVisualAlpha(*skillUILaneWide, 1);
}

void TargettingAids::UpdateRangeIndicator(Vec3 o, float range) {
  // The caller must have checked that the ring exists; Update does so before it gets here.
  skillUIRangeIndicatorCircle->SetLocalScale(Vec3{2 * range});
  skillUIRangeIndicatorCircle->SetPosition(o);
}

}  // namespace vorrak
