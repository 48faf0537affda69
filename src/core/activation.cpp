/*
 * Switches objects on or off after a delay by means of routines and timers. The objects may
 * disappear during a wait, so handles to other objects are tested again afterwards.
 */
#include "core/activation.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(DelayedEnable);
VORRAK_TYPE(DisableTimed);
VORRAK_TYPE(KeepGameObjectAlive);
VORRAK_TYPE(GameObjectBlinker);

void DelayedEnable::Describe(Type<DelayedEnable>& type) {
  type.Field("gObj", &DelayedEnable::gObj)
      .Field("activationDelay", &DelayedEnable::activationDelay)
      .Field("checkEveryFrame", &DelayedEnable::checkEveryFrame);
}

void DelayedEnable::Update() {
  if (checkEveryFrame) Check();
}

void DelayedEnable::Check() {
  // The IsRunning test matters with checkEveryFrame: without it, each frame of the delay would
  // start another wait.
  if (gObj && !gObj->IsActiveSelf() && !activation.IsRunning()) activation = StartRoutine(Activate());
}

Task DelayedEnable::Activate() {
  co_await Seconds(activationDelay);
  if (gObj) gObj->SetActive(true);
}

void DisableTimed::Describe(Type<DisableTimed>& type) {
  type.Field("time", &DisableTimed::time);
}

void DisableTimed::OnEnable() {
  // Stops a countdown left from an earlier activation, so that the full time runs from this one.
  countdown.Stop();
  countdown = After(time, [this] { Host().SetActive(false); });
}

void GameObjectBlinker::Describe(Type<GameObjectBlinker>& type) {
  type.Field("blinker", &GameObjectBlinker::blinker)
      .Field("inverseBlink", &GameObjectBlinker::inverseBlink)
      .Field("isTimed", &GameObjectBlinker::isTimed)
      .Field("blinkTime", &GameObjectBlinker::blinkTime)
      .Field("OnBlink", &GameObjectBlinker::OnBlink)
      .Method("Blink", &GameObjectBlinker::Blink);
}

Task GameObjectBlinker::BlinkOnce() {
  if (!blinker) co_return;
  // With inverseBlink false this hides the object and the later call shows it; with true the two
  // are swapped.
  blinker->SetActive(inverseBlink);
  co_await Seconds(isTimed ? blinkTime : 0);
  if (blinker) blinker->SetActive(!inverseBlink);
  // Raised even if the object has gone during the wait, so listeners still learn that the blink is
  // over.
  OnBlink.Raise();
}

}  // namespace vorrak
