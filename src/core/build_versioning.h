#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

// The versions of this build. Those of the latest instance stay readable after its scene is gone.
class BuildVersioning : public Component {
 public:
  static void Describe(Type<BuildVersioning>& type);

  // The protocol version, which start-up compares with the backend's.
  static float ServerVersion();
  // The version shown to players.
  static const std::string& LongVersion();

  float GetServerVersion() const { return serverVersion; }
  // The text of `assets/long_version.txt`, or empty without it.
  static std::string GetLongVersion();

 private:
  void Awake() override;

  float serverVersion = 0;
};

}  // namespace vorrak
