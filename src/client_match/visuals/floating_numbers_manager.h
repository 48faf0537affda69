#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/curve.h"
#include "engine/scene.h"
#include "engine/ui/geometry.h"
#include "engine/ui/text_layout.h"
#include "units/match_context.h"
#include "units/unit_faction.h"

namespace vorrak {

class ParticleSystem;
class RectTransform;
class Text;
class UnitHealthBarsContoller;
class WorldText;

// Marks the canvas that the floating numbers are drawn on: over the units' bars and under the rest of the
// interface, whose panels that it names the numbers keep clear of.
class FloatingNumbersCanvas : public Component {
 public:
  static void Describe(Type<FloatingNumbersCanvas>& type);

  // No number rises past the lower edge of this one, such as the top bar.
  Handle<GameObject> ceiling;
  // Nor does one lie on these while they show.
  std::vector<Handle<GameObject>> keepClearOf;
};

// A label of that canvas that draws a world text where the camera shows it, as large as the world would draw
// it, so that a number reads over the bar of the unit it comes from.
class WorldTextLabel : public Component {
 public:
  static void Describe(Type<WorldTextLabel>& type);

  // From now on the world leaves the text to this label.
  void Follow(WorldText& text);
  // The text shows something new, from its own place.
  void StartAfresh() { lifted.reset(); }
  // Moves the shown letters up, as little as it takes, until they leave those screen rectangles clear, and
  // gives where they then lie; letters over the ceiling, a screen height, first come down under it. Letters
  // that find no room within that many lines over their place and under the ceiling are hidden, as are
  // letters not shown; either way nothing is given. The lift the letters take when they first show is kept
  // for the rest of the text's life, so that they go on rising with their text from where they were moved to,
  // instead of being held at the edge of what they leave clear; later lifts are for that frame alone, so
  // that a crowd's numbers never climb into a tower.
  std::optional<Rect> LiftClearOf(const std::vector<Rect>& covered,
                                  float ceiling = std::numeric_limits<float>::max(), int mostLifts = 8);

 private:
  void Awake() override;
  void LateUpdate() override;

  Handle<WorldText> source;
  Handle<Text> label;
  Handle<RectTransform> rect;
  // In screen pixels, once the text has shown what it shows.
  std::optional<float> lifted;
};

// The damage, healing and gold that float over units. Each origin is the top of a unit. With a label template
// and a floating numbers canvas in the scene, the labels there draw them, apart from each other and off the
// heroes, their names and the bosses' bars. Hits of one kind on one unit that come close together show as one
// number, their sum. In a crowd the plain numbers give way: each keeps to its place or the line over it or
// is not shown, and lives shorter the more are alive, while critical hits are laid out first and keep their
// time. The numbers of a fight go with it: as a build phase begins its blows, heals and dodges leave the
// screen, and a blow the client still shows once it has begun gets no number; gold stays.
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
    float lifeTime = 1;
    Vec3 movementVector;
    Handle<GameObject> numberInstance;
    Handle<WorldText> textMesh;
    Handle<WorldTextLabel> label;
    Style style = Style::Plain;
    // Where it was asked for, and until when, in seconds of the game's clock, the hits there add to it.
    Vec3 origin;
    double joinsUntil = 0;
    int amount = 0;
    // In the order of their spawns: the earlier keep their places, after the critical hits.
    std::uint64_t serial = 0;
  };

  void Awake() override;
  void Update() override;
  void OnMatchPhaseChanged(MatchPhase phase);
  // Once every label has followed its text: the heroes, their names and the numbers stay readable.
  void LayOutLabels();
  Color HealingColor(UnitFaction faction) const;
  // With "+" before the amount, or none; an evade has no amount.
  void SpawnCounted(int amount, std::string_view sign, Vec3 origin, Color color, Style style);
  FloatingNumbersInfo& SpawnNumber(std::string text, Vec3 origin, Color color, Style style);
  // One still showing that a hit of that kind there adds to.
  FloatingNumbersInfo* JoinableNumber(Vec3 origin, Color color, Style style);
  FloatingNumbersInfo& GetFloatingNumberInstance();
  // Raises a new evade above one still showing that its letters would touch, as in a crowd of dodgers; false
  // where the line over it is taken too, and the word would only pile onto the others.
  bool LiftClearOfOtherEvades(const FloatingNumbersInfo& info);
  int AliveCount() const;

  Template critParticleSystemPrefab;
  Template floatingNumberPrefab;
  Template goldParticleSystemPrefab;
  Template labelPrefab;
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
  Handle<GameObject> labelCanvas;
  Handle<FloatingNumbersCanvas> labelCanvasMark;
  Handle<UnitHealthBarsContoller> bars;
  std::vector<FloatingNumbersInfo> numberInstances;
  std::uint64_t spawns = 0;
  // Kept from frame to frame for their room.
  std::vector<Rect> taken;
  std::vector<std::size_t> inTurn;
};

}  // namespace vorrak
