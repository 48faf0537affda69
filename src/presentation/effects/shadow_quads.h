// The flat shadows and glyphs under units, and the icons above them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

// On a direct child of a unit: keeps one quad on the floor for each named bone, and gives the unit the
// first as its hip shadow.
class ShadowQuadManager : public Component {
 public:
  static void Describe(Type<ShadowQuadManager>& type);

  // Makes the quads again. Called once the owner's lane is known, which decides a hero's glyph.
  void CreateShadows(LaneId ownerLane);
  const Template& GetCorrectShadowPrefab(LaneId ownerLane) const;

 private:
  struct Shadow {
    Handle<GameObject> quad;
    float height;
    // Where the last frame put it, under this object.
    std::optional<Vec3> placed;
  };

  // Where the unit and this object stood when the quads were last placed: most units of a lane stand still
  // while they fight, and their quads need no new place then.
  struct Placement {
    bool operator==(const Placement&) const = default;

    Mat4 unit;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };

  void Awake() override;
  void LateUpdate() override;
  Vec3 BonePosition(const std::string& bone) const;

  Template shadowQuadPrefab;
  Template heroGlyphEnemy;
  Handle<GameObject> boneOwner;
  float shadowScaleMultiplier = 1;
  std::vector<std::string> bonesToPutProjectorsOn;

  std::vector<Shadow> shadows;
  std::optional<Placement> placement;
  // A trace of difference between units, so that overlapping quads do not flicker.
  Vec3 nonUniformVector;
};

// Gives the unit on its object a fixed quad as its hip shadow.
class AssignShadowQuadToDummy : public Component {
 public:
  static void Describe(Type<AssignShadowQuadToDummy>& type);

 private:
  void Start() override;

  Handle<GameObject> shadowQuad;
};

// Keeps a row of status icons on its parent.
class StatusVFXManager : public Component {
 public:
  static void Describe(Type<StatusVFXManager>& type);

 private:
  void OnEnable() override;
  void Update() override;

  float spaceBetweenIcons = 0;
  std::vector<Handle<GameObject>> statusIcons;
  Handle<GameObject> parent;
};

}  // namespace vorrak
