#pragma once

#include <cstdint>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"

namespace vorrak {

// A piece of behaviour or data on a GameObject, which owns it. Override the hooks it needs.
class Component : public Object {
 public:
  static void Describe(Type<Component>& type);

  // The object that this is on. Not available in the constructor.
  GameObject& Host() const { return *host; }

  bool IsEnabled() const { return enabled; }
  // Calls OnEnable or OnDisable before it returns.
  void SetEnabled(bool enable);
  bool IsActiveAndEnabled() const { return enabled && host->IsActive(); }

  // While on, the update pass goes by without calling Update, and without reading the component: for one
  // that has nothing to do until something it hears of wakes it.
  void SkipUpdates(bool skips);

  // Removes this component at the end of the frame. To remove the object: `Host().Destroy()`.
  void Destroy();
  void DestroyNow();

  // Counts up in the order of creation, alike in every run.
  std::uint64_t Serial() const { return serial; }

  // The calls that components make most on their own object.
  Vec3 Position() const { return host->Position(); }
  template <class T>
  Handle<T> GetComponent() const {
    return host->GetComponent<T>();
  }

 private:
  friend class AnimationChannel;
  friend class GameObject;
  friend class SceneGraph;

  // Once, as soon as the object is active: inside AddComponent, Instantiate or SetActive, enabled or
  // not. Authored fields are set by then, but other components may not have woken yet.
  virtual void Awake() {}
  // Whenever the component becomes, or stops being, both enabled and on an active object.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Once, before the first update; at the start of the next frame for one made during a frame.
  virtual void Start() {}
  virtual void Update() { wantsUpdate = false; }
  virtual void LateUpdate() { wantsLateUpdate = false; }
  // Only after Awake. Handles to the whole object are still good here.
  virtual void OnDestroy() {}
  // After a clip has written one of the fields.
  virtual void OnAnimated() {}

  bool CanHostRoutines() const override { return host->IsActive(); }

  static constexpr std::uint32_t kUnlisted = ~std::uint32_t{0};

  // What the scene's passes read comes first, on the cache line that the call of a hook reads anyway.
  GameObject* host = nullptr;
  bool enabled = true;
  bool isAwake = false;
  bool isLive = false;
  bool isStarted = false;
  bool isDying = false;
  bool wantsUpdate = true;
  bool wantsLateUpdate = true;
  bool skipsUpdate = false;
  // Where the scene's update and late-update passes list this, so that its removal can strike it out.
  std::uint32_t updateSlot = kUnlisted;
  std::uint32_t lateUpdateSlot = kUnlisted;
  std::uint64_t serial = 0;
};

}  // namespace vorrak
