#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"

namespace vorrak {

// On a unit's model: keeps a blob shadow, on the model's own layer, at each of some bones. A bone that is
// missing gets none.
class UnitShadowManager : public Component {
 public:
  static void Describe(Type<UnitShadowManager>& type);

 private:
  struct Shadow {
    Handle<GameObject> bone;
    Handle<GameObject> projector;
  };

  void Start() override;
  void LateUpdate() override;

  // Its height is how far down the shadow reaches.
  Template projectorPrefab;
  Handle<GameObject> boneOwner;
  std::vector<std::string> bonesToPutProjectorsOn;
  std::vector<Shadow> shadows;
};

}  // namespace vorrak
