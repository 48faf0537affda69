#pragma once

#include "engine/draw/listed.h"
#include "engine/enum_names.h"

namespace vorrak {

// How a light reaches a surface: from afar along its object's forward axis, from its object's position in
// every direction, or from there in a cone about the forward axis.
enum class LightKind { Directional, Point, Spot };
VORRAK_ENUM(LightKind, Directional, Point, Spot)

// Lights the cameras that see its layer. Four count at most.
class Light : public Listed<Light> {
 public:
  static void Describe(Type<Light>& type);

  Color color;
  float intensity = 1;
  LightKind kind = LightKind::Directional;
  // For point and spot lights: the distance at which the light has faded to nothing.
  float range = 10;
  // For spot lights: the full width of the cone, in degrees. Its edge fades over the outer fifth.
  float spotAngle = 30;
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
