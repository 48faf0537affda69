// Components that adjust a scene to the shape of the screen.
#pragma once

#include <vector>

#include "engine/component.h"
#include "presentation/resolution_manager.h"

namespace vorrak {

struct ScaleByAspectRatio {
  static void Describe(Type<ScaleByAspectRatio>& type);

  AspectRatio ratio = AspectRatio::_16x9;
  Vec2 scale{1};
};

// Scales its rectangle once, if the screen's class is listed.
class ResolutionScaler : public Component {
 public:
  static void Describe(Type<ResolutionScaler>& type);

 private:
  void Start() override;

  std::vector<ScaleByAspectRatio> scalesByRatio;
  bool forceRatio = false;
  AspectRatio forcedRatio = AspectRatio::_185x9;
};

// Gives the camera on its object one field of view on 4:3 screens and another on wider ones.
class FOVScaler : public Component {
 public:
  static void Describe(Type<FOVScaler>& type);

 private:
  void Start() override;

  float iPadFOV = 50;
  float iPhoneFOV = 50;
  bool forceIPad = false;
  bool forceIPhone = false;
};

// Activates the set of objects for the screen's shape, and leaves the other sets alone.
class AspectRatioGUIController : public Component {
 public:
  static void Describe(Type<AspectRatioGUIController>& type);

 private:
  using Objects = std::vector<Handle<GameObject>>;

  void OnEnable() override;
  const Objects& SetFor(AspectRatio ratio) const;

  Objects sixteenByTen;
  Objects sixteenByNine;
  Objects fiveByThree;
  Objects fourByThree;
  Objects threeByTwo;
};

}  // namespace vorrak
