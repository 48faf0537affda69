// Small components that switch objects on and off.
#pragma once

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

// Activates another object a while after finding it inactive.
class DelayedEnable : public Component {
 public:
  static void Describe(Type<DelayedEnable>& type);

 private:
  void OnEnable() override { Check(); }
  void Update() override;
  void Check();
  Task Activate();

  Handle<GameObject> gObj;
  float activationDelay = 0;
  bool checkEveryFrame = false;
  Routine activation;
};

// Deactivates its own object a fixed time after each activation.
class DisableTimed : public Component {
 public:
  static void Describe(Type<DisableTimed>& type);

  // In seconds.
  float time = 1;

 private:
  void OnEnable() override;
  void OnDisable() override { countdown.Stop(); }

  Routine countdown;
};

// Keeps its object when another scene is loaded.
class KeepGameObjectAlive : public Component {
 private:
  void Start() override { Host().MakePersistent(); }
};

// Hides an object for a moment, or with `inverseBlink` shows it.
class GameObjectBlinker : public Component {
 public:
  static void Describe(Type<GameObjectBlinker>& type);

  void Blink() { StartRoutine(BlinkOnce()); }

  // Raised after each blink.
  SceneEvent OnBlink;

 private:
  Task BlinkOnce();

  Handle<GameObject> blinker;
  bool inverseBlink = false;
  // Without it a blink lasts one frame.
  bool isTimed = false;
  float blinkTime = 0;
};

}  // namespace vorrak
