#pragma once

#include <optional>
#include <utility>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "skills/effects/shake_parameters.h"

namespace vorrak {

// Shakes its object's rotation, one step a frame. A start is ignored while a shake runs, and a change of
// the match phase ends one.
class Shake : public Component {
 public:
  enum class ShakeType { standard, rumble, explosion, earthquake, random, custom };
  VORRAK_NESTED_ENUM(ShakeType, standard, rumble, explosion, earthquake, random, custom)

  static void Describe(Type<Shake>& type);
  static Handle<Shake> Instance();
  // The same, with a log line when there is none.
  static Handle<Shake> GetInstance();

  void StartShake() { StartShake(baseShakeParameters); }
  // A value that is not above 0 keeps the present one.
  void StartShake(const ShakeParameters& parameters);
  void StartShake(ShakeType type);
  void StopShake();
  bool GetShakeState() const { return shaking; }

  // Each shakes the rotation that its object is given, frame by frame.
  void DefaultShake();
  void Rumble();
  void Earthquake() { Rumble(); }
  void Explosion();
  void RandomShake();
  void CustomShake() { Begin(custom); }

 private:
  void Awake() override;
  void Start() override;
  void Begin(const ShakeParameters& parameters);
  Task Run();
  // Puts back the rotation that the shake of this frame was put on.
  void TakeOff();

  ShakeParameters baseShakeParameters;
  ShakeParameters custom{.shakeIntensity = 0.032f, .shakeDecay = 0.00025f, .shakeLimit = 0.015f};
  ShakeParameters current;
  ShakeParameters before;
  // The rotation shaken this frame, and the shaken one.
  std::optional<std::pair<Quat, Quat>> shake;
  Routine routine;
  bool shaking = false;
};

// Shakes the camera when this mercenary arrives to attack the player's lane.
class ShakeOnMercSpawn : public Component {
 public:
  static void Describe(Type<ShakeOnMercSpawn>& type);

 private:
  void Awake() override { StartRoutine(ShakeOnArrival()); }
  Task ShakeOnArrival();

  ShakeParameters shakeParameters;
};

}  // namespace vorrak
