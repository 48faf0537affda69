/*
 * Jitters the local rotation of its host object from a routine, and starts such a shake when a
 * unit arrives as an attacker in the own player's lane. Each kind of shake goes through Begin,
 * which lets one run at a time and puts its parameters in current; Run then changes the intensity
 * there as it goes. The jitter is laid on at the end of a frame and taken off in the next, and
 * StopShake ends the routine both from outside and from within Run.
 */
#include "presentation/camera/shake.h"

#include "content/player/player.h"
#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "presentation/match_model.h"
#include "units/unit_info.h"

namespace vorrak {

VORRAK_TYPE(Shake);
VORRAK_TYPE(ShakeOnMercSpawn);

void Shake::Describe(Type<Shake>& type) {
  type.Field("baseShakeParameters", &Shake::baseShakeParameters)
      .Method("StartShake", static_cast<void (Shake::*)()>(&Shake::StartShake))
      .Method("StartShakeOfType", static_cast<void (Shake::*)(ShakeType)>(&Shake::StartShake))
      .Method("StopShake", &Shake::StopShake);
}

Handle<Shake> Shake::Instance() {
  return InstanceOf<Shake>();
}

Handle<Shake> Shake::GetInstance() {
  if (!Instance()) {
    LogInfo("Shake() - Please assign the script to the object in the scene before trying to access it.");
  }
  return Instance();
}

void Shake::Awake() {
  // The last one to wake is the instance that others find.
  InstanceOf<Shake>() = this;
}

void Shake::Start() {
  // With no match model by now, a phase change does not end shakes of this object; they run until
  // the intensity is used up or StopShake is called.
  if (!IMatchModel::Current()) return;
  IMatchModel::Current()->MatchPhaseChanged.Add(*this, [this] {
    if (shaking) StopShake();
  });
}

void Shake::StartShake(const ShakeParameters& parameters) {
  // Values not given come from current, which after a shake has its earlier intensity and limit
  // back but keeps that shake's decay. The shakeAddDecay flag has no unset state, so it is taken
  // as given.
  custom = current;
  if (parameters.shakeIntensity > 0) custom.shakeIntensity = parameters.shakeIntensity;
  if (parameters.shakeLimit > 0) custom.shakeLimit = parameters.shakeLimit;
  if (parameters.shakeDecay > 0) custom.shakeDecay = parameters.shakeDecay;
  custom.shakeAddDecay = parameters.shakeAddDecay;
  StartShake(ShakeType::custom);
}

void Shake::StartShake(ShakeType type) {
  if (shaking) return;
  switch (type) {
    case ShakeType::rumble:
      return Rumble();
    case ShakeType::explosion:
      return Explosion();
    case ShakeType::earthquake:
      return Earthquake();
    case ShakeType::random:
      return RandomShake();
    case ShakeType::custom:
      return CustomShake();
    default:
      return DefaultShake();
  }
}

void Shake::DefaultShake() {
  Begin({.shakeIntensity = 0.032f, .shakeDecay = 0.00025f, .shakeLimit = 0.015f});
}

void Shake::Rumble() {
  Begin(
      {.shakeIntensity = 0.000125f, .shakeDecay = 0.00000825f, .shakeAddDecay = true, .shakeLimit = 0.015f});
}

void Shake::Explosion() {
  Begin({.shakeIntensity = 0.005f, .shakeDecay = 0.00015f, .shakeAddDecay = true, .shakeLimit = 0.02f});
}

void Shake::RandomShake() {
  // Begin would refuse the start anyway; leaving here also spares the shared generator the draws.
  if (shaking) return;
  Random& random = Random::Shared();
  ShakeParameters drawn;
  drawn.shakeAddDecay = random.Range(0.0f, 100.0f) > 50;
  drawn.shakeLimit = random.Range(0.01f, 0.035f);
  drawn.shakeIntensity = random.Range(0.00025f, 0.0055f);
  drawn.shakeDecay = random.Range(0.00000825f, 0.00015f);
  Begin(drawn);
}

void Shake::Begin(const ShakeParameters& parameters) {
  // The flag is tested and set before current is touched, so a refused start leaves the values of
  // the running shake alone.
  if (std::exchange(shaking, true)) return;
  before = std::exchange(current, parameters);
  routine = StartRoutine(Run());
}

Task Shake::Run() {
  Random& random = Random::Shared();
  float& intensity = current.shakeIntensity;
  for (bool isRising = current.shakeAddDecay;;) {
    // The camera's nodes place it each frame, and the shake goes on top of where they put it, once they are
    // done: a shake that held the rotation it began with would hold the view there while the camera moved,
    // and turn it back there at the end.
    co_await EndOfFrame();
    const Quat unshaken = Host().LocalRotation();
    Quat shaken = unshaken;
    // Each part moves by at most the intensity, either way, and the second factor draws most
    // swings closer to 0.
    for (float* part : {&shaken.x, &shaken.y, &shaken.z, &shaken.w}) {
      const float swing = random.Range(-intensity, intensity);
      *part += swing * random.Range(0.0f, 1.0f);
    }
    Host().SetLocalRotation(shaken);
    // The rotation is read back from the host, so that TakeOff compares it with what the host
    // really holds.
    shake = {unshaken, Host().LocalRotation()};
    // A rising shake climbs to its limit once and then falls for good. Explosion goes from 0.005
    // to 0.02 by 0.00015 a frame, about 100 frames, and needs about 134 more to reach 0;
    // DefaultShake only falls, from 0.032 by 0.00025, in about 128.
    intensity += isRising ? current.shakeDecay : -current.shakeDecay;
    isRising = isRising && intensity < current.shakeLimit;
    if (intensity <= 0) co_return StopShake();
    // Off again before the nodes move the camera on from where they put it.
    co_await NextFrame();
    TakeOff();
  }
}

void Shake::TakeOff() {
  // Unless something has placed the camera since.
  if (shake && Host().LocalRotation() == shake->second) Host().SetLocalRotation(shake->first);
  // Forgotten in either case, so that a second call does nothing until a new jitter is laid on.
  shake.reset();
}

void Shake::StopShake() {
  routine.Stop();
  shaking = false;
  current.shakeIntensity = before.shakeIntensity;
  current.shakeLimit = before.shakeLimit;
  TakeOff();
}

void ShakeOnMercSpawn::Describe(Type<ShakeOnMercSpawn>& type) {
  type.Field("shakeParameters", &ShakeOnMercSpawn::shakeParameters);
}

Task ShakeOnMercSpawn::ShakeOnArrival() {
  // The unit is given its lane and faction after it has woken.
  co_await NextFrame();
  co_await Until([this] { return OwnMatchPlayer() && Host().Parent(); });
  const Handle<UnitInfo> unit = GetComponent<UnitInfo>();
  if (unit->currentLane != OwnMatchPlayer()->LaneID() || unit->faction != UnitFaction::Attacker) co_return;
  // The new component makes itself the instance in its Awake. The next line asks again, as there
  // may be no main camera to put it on.
  if (!Shake::Instance() && Camera::Main()) Camera::Main()->Host().AddComponent<Shake>();
  if (Shake::Instance()) Shake::Instance()->StartShake(shakeParameters);
}

}  // namespace vorrak
