#pragma once

#include "engine/component.h"

namespace vorrak {

class Light;
class Model;

// The lights around the guardian preview: two fills, a key spot and a rim. Fitting grows or shrinks the rig,
// its reach and the key's cone with the model, from the values the rig was authored with.
class GuardianSeletionLightRigController : public Component {
 public:
  static void Describe(Type<GuardianSeletionLightRigController>& type);

  void SetupLightRig(const Model& mesh);
  // Fits to the first model found on the rig's parent or below it.
  void SetupLightRig();

 private:
  void Awake() override;

  Handle<Light> fillLight1;
  Handle<Light> fillLight2;
  Handle<Light> keyLight;
  Handle<Light> rimLight;
  // The length of the size of a model's bounds at which the rig stays as authored.
  float baselineSizeMagnitude = 4.174198f;

  float fillLight1Range = 0;
  float fillLight2Range = 0;
  float keyLightRange = 0;
  float keyLightAngle = 0;
  float rimLightRange = 0;
  Vec3 originalRigScale{1};
};

}  // namespace vorrak
