#pragma once

#include "engine/draw/listed.h"

namespace vorrak {

// Shines from afar along its object's forward axis, for the cameras that see its layer. Four count at most.
class Light : public Listed<Light> {
 public:
  static void Describe(Type<Light>& type);

  Color color;
  float intensity = 1;
};

// Sky, fog and ambient light. A camera takes the latest one on a layer that it sees.
class Atmosphere : public Listed<Atmosphere> {
 public:
  static void Describe(Type<Atmosphere>& type);

  // One switch for the whole world.
  static bool IsFogOn();
  static void SetFogOn(bool on);

  // The sky blends from `nadir` over `horizon` to `zenith`, with clouds of `nebula` as strong as its alpha.
  Color zenith{0, 0, 0};
  Color horizon{0, 0, 0};
  Color nadir{0, 0, 0};
  Color nebula{0, 0, 0, 0};
  int stars = 0;

  // On faces that look up, and down.
  Color ambient{0.5f, 0.53f, 0.66f};
  Color ambientBelow{0.34f, 0.3f, 0.44f};
  // On faces that the camera sees edge on, as strong as its alpha.
  Color rim{0.6f, 0.7f, 1, 0.3f};

  // Its alpha is how thick the fog gets at the far end of `fogRange`.
  Color fog{0, 0, 0, 0};
  Vec2 fogRange{50, 300};
};

}  // namespace vorrak
