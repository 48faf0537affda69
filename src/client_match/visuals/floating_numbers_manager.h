#pragma once

#include <string>
#include <vector>

#include "engine/curve.h"
#include "engine/scene.h"
#include "engine/ui/text_layout.h"
#include "units/unit_faction.h"

namespace vorrak {

class ParticleSystem;
class WorldText;

// The damage, healing and gold that float over units. Each origin is the top of a unit.
class FloatingNumbersManager : public Component {
 public:
  static void Describe(Type<FloatingNumbersManager>& type);

  void SpawnDamageFloatingNumber(int number, UnitFaction faction, Vec3 origin, bool isCritical);
  void SpawnHealingFloatingNumber(int number, UnitFaction faction, Vec3 origin, bool isCritical);
  void SpawnAurumFloatingNumberCallback(int number, Vec3 origin);
  void SpawnEvadeFloatingTextCallback(UnitFaction faction, Vec3 origin);

  // Otherwise only critical damage shows.
  bool showAllDamageNumbers = true;

 private:
  enum class Style { Plain, Critical, Gold, Evade };

  struct FloatingNumbersInfo {
    // Not above 0 while the text is free.
    float lifeTimeLeft = 0;
    Vec3 movementVector;
    Handle<GameObject> numberInstance;
    Handle<WorldText> textMesh;
    Style style = Style::Plain;
  };

  void Awake() override;
  void Update() override;
  Color HealingColor(UnitFaction faction) const;
  void SpawnNumber(std::string text, Vec3 origin, Color color, Style style);
  FloatingNumbersInfo& GetFloatingNumberInstance();
  // Raises a new evade above those still showing that its letters would touch, as in a crowd of dodgers.
  void LiftClearOfOtherEvades(const FloatingNumbersInfo& info);

  Template critParticleSystemPrefab;
  Template floatingNumberPrefab;
  Template goldParticleSystemPrefab;
  Font normalFont = Font::Body;
  Font critFont = Font::Heading;
  Color guardianDamageColor{1, 0, 0, 1};
  Color voidDamageColor{1, 0, 0, 1};
  Color guardianHealingColor{0, 1, 1, 1};
  Color voidHealingColor{0, 1, 1, 1};
  Color aurumColor{1, 235 / 255.0f, 4 / 255.0f, 1};
  Vec3 numberMovementVector = kUp;
  float numberDuration = 1;
  // The opacity by the share of life that is left.
  Curve numberFadeCurve;

  Handle<ParticleSystem> critParticleSystemInstance;
  Handle<ParticleSystem> goldParticleSystemInstance;
  std::vector<FloatingNumbersInfo> numberInstances;
};

}  // namespace vorrak
