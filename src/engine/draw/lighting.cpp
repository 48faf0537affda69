/*
 * Binds the fields of lights and atmospheres to the names used in data, and keeps the fog switch
 * in per-world state rather than in an Atmosphere, so the switch does not depend on which
 * atmospheres are live.
 */
#include "engine/draw/lighting.h"

#include "engine/engine.h"

namespace vorrak {
namespace {

// Fog counts as on in a world until SetFogOn says otherwise.
struct FogSwitch {
  bool isOn = true;
};

}  // namespace

VORRAK_TYPE(Light);

void Light::Describe(Type<Light>& type) {
  type.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("kind", &Light::kind)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle);
}

VORRAK_TYPE(Atmosphere);

void Atmosphere::Describe(Type<Atmosphere>& type) {
  type.Field("zenith", &Atmosphere::zenith)
      .Field("horizon", &Atmosphere::horizon)
      .Field("nadir", &Atmosphere::nadir)
      .Field("nebula", &Atmosphere::nebula)
      .Field("stars", &Atmosphere::stars)
      .Field("ambient", &Atmosphere::ambient)
      .Field("ambientBelow", &Atmosphere::ambientBelow)
      .Field("rim", &Atmosphere::rim)
      .Field("fog", &Atmosphere::fog)
      .Field("fogRange", &Atmosphere::fogRange);
}

bool Atmosphere::IsFogOn() {
  return PerWorld<FogSwitch>().isOn;
}

void Atmosphere::SetFogOn(bool on) {
  PerWorld<FogSwitch>().isOn = on;
}

}  // namespace vorrak
