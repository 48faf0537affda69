#pragma once

#include "support/common/test_world.h"

namespace vorrak {

// What the probes of the current world have done since the last call, as "name.hook" words.
std::string TakeTrace();
void Trace(std::string_view word);

// A component that reports its hooks, with one field of each kind that data can refer through.
class Probe : public Component {
 public:
  static void Describe(Type<Probe>& type);

  void Say(const std::string& word) { Trace(Host().Name() + ":" + word); }

  float amount = 0;
  Handle<GameObject> object;
  std::vector<Handle<Probe>> peers;
  SceneEventOf<std::string> onSpoken;
  Sprite picture;
  Template spawn;
  std::function<void()> onUpdate;

 private:
  void Awake() override { Trace(Host().Name() + ".awake"); }
  void OnEnable() override { Trace(Host().Name() + ".enable"); }
  void Start() override { Trace(Host().Name() + ".start"); }
  void OnDisable() override { Trace(Host().Name() + ".disable"); }
  void OnDestroy() override { Trace(Host().Name() + ".destroy"); }
  void Update() override;
};

}  // namespace vorrak
