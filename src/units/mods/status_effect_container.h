#pragma once

#include "engine/scene.h"

namespace vorrak {

class UnitInfo;

// On a child of a unit: shows over its head that it is stunned or confused, and makes it forget its
// targets when confusion starts or ends. Servers run the second half only, having no visuals.
class StatusEffectContainer : public Component {
 public:
  static void Describe(Type<StatusEffectContainer>& type);

 private:
  void Start() override;
  void Update() override;
  void OnAnimated() override { SkipUpdates(false); }
  void Show(Handle<GameObject>& visual, const Template& original, bool isShown);

  Template stunVisualEffect;
  Template confuseVisualEffect;
  bool forceStunVisual = false;
  bool forceConfuseVisual = false;

  Handle<UnitInfo> unit;
  Handle<GameObject> stunVisual;
  Handle<GameObject> confuseVisual;
  bool wasConfused = false;
};

}  // namespace vorrak
