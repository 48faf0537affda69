/*
 * Lays flat shadow quads on the floor beneath a unit and keeps them under it, and lines up status
 * icons at their parent's position. Awake makes a first set of quads with no lane; a later
 * CreateShadows call with the owner's lane replaces them, which can give an enemy hero its glyph.
 * LateUpdate then moves the quads in the list.
 */
#include "presentation/effects/shadow_quads.h"

#include "content/player/player.h"
#include "core/log.h"
#include "engine/engine.h"
#include "presentation/match_model.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/movement/ground_point_finder.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kScalePerRadius = 4;
constexpr float kSearchHeight = 10;
constexpr float kScaleJitter = 0.01f;

}  // namespace

VORRAK_TYPE(ShadowQuadManager);
VORRAK_TYPE(AssignShadowQuadToDummy);
VORRAK_TYPE(StatusVFXManager);

void ShadowQuadManager::Describe(Type<ShadowQuadManager>& type) {
  type.Field("shadowQuadPrefab", &ShadowQuadManager::shadowQuadPrefab)
      .Field("heroGlyphEnemy", &ShadowQuadManager::heroGlyphEnemy)
      .Field("boneOwner", &ShadowQuadManager::boneOwner)
      .Field("shadowScaleMultiplier", &ShadowQuadManager::shadowScaleMultiplier)
      .Field("bonesToPutProjectorsOn", &ShadowQuadManager::bonesToPutProjectorsOn);
}

void ShadowQuadManager::Awake() {
  // Drawn once, so all quads of this object get the same small change of scale.
  nonUniformVector = Random::Shared().InUnitSphere() * kScaleJitter;
  if (!boneOwner) {
    const Handle<UnitInfo> unit = Host().GetComponentInParent<UnitInfo>();
    return Log::Error("Missing {}", unit ? unit->assetID : Host().Path());
  }
  CreateShadows(kNoLane);
}

Vec3 ShadowQuadManager::BonePosition(const std::string& bone) const {
  // A bone that is not found falls back to boneOwner, which must be set by then; CreateShadows
  // checks that.
  const Handle<GameObject> found = boneOwner->Name() == bone ? boneOwner : boneOwner->FindDescendant(bone);
  return (found ? found : boneOwner)->Position();
}

const Template& ShadowQuadManager::GetCorrectShadowPrefab(LaneId ownerLane) const {
  const Player* player = OwnMatchPlayer();
  // The glyph takes a local match player, a hero controller on this object or above it, an owner
  // on another team and a glyph template. If one is lacking, the plain shadow is used.
  const bool isEnemyHero = player && Host().GetComponentInParent<HeroicUnitController>() &&
                           !LaneUtility::IsSameTeam(ownerLane, player->LaneID());
  return isEnemyHero && heroGlyphEnemy ? heroGlyphEnemy : shadowQuadPrefab;
}

void ShadowQuadManager::CreateShadows(LaneId ownerLane) {
  for (const Shadow& old : std::exchange(shadows, {})) {
    // Destroyed at once, so that no old quad is still a child when Child(0) is read below.
    if (old.quad) old.quad->DestroyNow();
  }
  if (!boneOwner) return;

  const Handle<UnitInfo> unit = Host().GetComponentInParent<UnitInfo>();
  // A radius of 0.5 with a multiplier of 1 gives 0.5 * 4 * 1 = 2.
  const float scale = unit ? unit->GetUnitRadius() * kScalePerRadius * shadowScaleMultiplier : 1;
  for (const std::string& bone : bonesToPutProjectorsOn) {
    const Vec3 floor = GroundPointFinder::GetFloorPositionFromPoint(BonePosition(bone) + kUp * kSearchHeight);
    GameObject& quad = Instantiate(GetCorrectShadowPrefab(ownerLane), {.position = floor});
    quad.SetLocalScale((quad.LocalScale() + nonUniformVector) * scale);
    quad.SetParent(Host());
    shadows.push_back({quad, floor.y});
  }
  if (unit && Host().ChildCount() > 0) unit->hipShadow = Host().Child(0);
}

void ShadowQuadManager::LateUpdate() {
  const GameObject& host = Host();
  const Placement now{host.Parent()->WorldMatrix(), host.LocalPosition(), host.LocalRotation(),
                      host.LocalScale()};
  const bool isStill = placement == now;
  placement = now;
  const Vec3 unit = now.unit[3];
  for (Shadow& shadow : shadows) {
    // A quad is skipped only if neither the host's placement nor the quad itself has changed since
    // the last pass.
    if (!shadow.quad || (isStill && shadow.placed == shadow.quad->LocalPosition())) continue;
    // Follows the parent across the ground but keeps the floor height found at creation, so a unit
    // that rises leaves its shadow below. With the parent at (4, 2, 7) and a height of 0.5, the
    // quad goes to (4, 0.5, 7).
    shadow.quad->SetPosition({unit.x, shadow.height, unit.z});
    shadow.placed = shadow.quad->LocalPosition();
  }
}

void AssignShadowQuadToDummy::Describe(Type<AssignShadowQuadToDummy>& type) {
  type.Field("shadowQuad", &AssignShadowQuadToDummy::shadowQuad);
}

void AssignShadowQuadToDummy::Start() {
  GetComponent<UnitInfo>()->hipShadow = shadowQuad;
}

void StatusVFXManager::Describe(Type<StatusVFXManager>& type) {
  type.Field("spaceBetweenIcons", &StatusVFXManager::spaceBetweenIcons)
      .Field("statusIcons", &StatusVFXManager::statusIcons);
}

void StatusVFXManager::OnEnable() {
  parent = Host().Parent();
  LogInfo("{}", parent ? parent->Name() : "Null");
}

void StatusVFXManager::Update() {
  // Moved first, because the icons are placed from this position.
  if (parent) Host().SetPosition(parent->Position());
  for (std::size_t i = 0; i < statusIcons.size(); ++i) {
    // An unset icon still keeps its slot: with a spacing of 2, the icon at index 2 sits 4 along,
    // whether or not index 1 is filled.
    if (statusIcons[i])
      statusIcons[i]->SetPosition(Position() + kForward * (static_cast<float>(i) * spaceBetweenIcons));
  }
}

}  // namespace vorrak
