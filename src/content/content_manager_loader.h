#pragma once

#include "engine/scene.h"

namespace vorrak {

// Gives its scene the content stores if it has none and, on a match server, loads the content. A server
// that cannot get its content quits with a failure.
class ContentManagerLoader : public Component {
 public:
  static void Describe(Type<ContentManagerLoader>& type);

 private:
  void Start() override;

  Template dataStorePrefab;
  bool forceLoadCachedInEditor = false;
};

}  // namespace vorrak
