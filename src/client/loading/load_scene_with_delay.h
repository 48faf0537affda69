#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

// All that a loader scene does. It stands between two heavy scenes, so that they are never in memory
// together.
class LoadSceneWithDelay : public Component {
 public:
  static void Describe(Type<LoadSceneWithDelay>& type);

 private:
  void Start() override { StartRoutine(Load()); }
  Task Load();

  // Otherwise the next scene takes the loading screen away itself.
  bool allowFadeOut = false;
  // First fetches what a finished match has changed.
  bool updateCloudData = false;
  float delay = 0;
  std::string sceneName;
};

}  // namespace vorrak
