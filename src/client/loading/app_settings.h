// Components that fit the client to its machine and its deployment.
#pragma once

#include "engine/component.h"

namespace vorrak {

// In the first scene: sets the frame rate, the quality and the resolution for the whole run.
class VorrakTD : public Component {
 public:
  static void Describe(Type<VorrakTD>& type);

 private:
  void Awake() override;

  // For phones; 0 stands for 30. A desktop runs at 60.
  int targetFPS = 0;
};

// Keeps its object to the development environment.
class DisableIfStableEnvironment : public Component {
 private:
  void Awake() override;
};

}  // namespace vorrak
