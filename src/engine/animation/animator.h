#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class Animator;
class AnimatorGraph;

struct AnimatorStateInfo {
  bool IsName(std::string_view other) const { return name == other; }

  std::string_view name;
  int layer = 0;
  // Passes through the clip since the state was entered; it keeps counting past 1.
  float normalizedTime = 0;
  // Seconds for one pass, at the state's own speed. A state without a clip lasts one second.
  float length = 0;
};

// The blend that follows a change of state.
struct AnimatorTransitionInfo {
  // As authored, or else "From -> To".
  std::string name;
  float normalizedTime = 0;
};

// Logic attached to a state in a graph. Every animator has instances of its own.
class StateBehaviour : public Object {
 public:
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
  // Every animator update in the state but the one that entered it.
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
  // For every behaviour of the graph, when the animator's object is deactivated or destroyed.
  virtual void OnAnimatorDisabled(Animator&) {}
};

// Runs an AnimatorGraph (see animator_graph.h for its form). Play requests and parameters take effect at
// the next animator update. Deactivating the object starts the graph afresh; disabling only pauses it.
// Unknown states and parameters are ignored.
class Animator : public Component {
 public:
  static void Describe(Type<Animator>& type);
  Animator();
  ~Animator() override;

  void SetGraph(std::shared_ptr<AnimatorGraph> newGraph);
  const std::shared_ptr<AnimatorGraph>& Graph() const { return graph; }

  // Enters the state, on whichever layer has it, unless it is the current one already.
  void Play(const std::string& state);
  // Enters it in any case, at that time, which may be negative.
  void PlayFrom(std::string_view state, float normalizedTime);
  void Replay(const std::string& state);

  // A trigger stays set until a transition uses it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // A transition changes the current state at once; its duration is only the blend of the poses.
  AnimatorStateInfo CurrentState(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  AnimatorTransitionInfo CurrentTransition(int layer = 0) const;

  template <class T>
  std::vector<Handle<T>> Behaviours() {
    std::vector<Handle<T>> found;
    for (StateBehaviour* behaviour : AllBehaviours()) {
      if (T* match = dynamic_cast<T*>(behaviour)) found.emplace_back(match);
    }
    return found;
  }

  // Looks up the objects that the tracks drive again, after the tree below has changed.
  void Rebind();
  // What the graph names and this object lacks, for the asset check.
  std::vector<std::string> FindDanglingNames();

  float speed = 1;
  bool usesRealTime = false;
  // While set, states and events go on but no track is written.
  bool isCulled = false;
  // Whether its tracks may rest, as while culled, whenever no camera's view comes near its object: for the
  // models of a large scene, most of which stand out of sight.
  bool restsOutOfView = false;

 private:
  class Playback;
  friend class AnimatorSystem;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Advance(float gameSeconds, float realSeconds);
  Playback* Running() const;
  bool HasLayer(int layer) const;
  std::vector<StateBehaviour*> AllBehaviours();

  std::shared_ptr<AnimatorGraph> graph;
  mutable std::shared_ptr<Playback> playback;
  bool isListed = false;
  // Whether it is enabled and its object active, as the last OnEnable or OnDisable left it: the pass reads
  // this rather than the object's own flag, which lies elsewhere in memory.
  bool isAdvancing = false;
  // As the last pass found it, for one that rests out of view.
  bool isOutOfView = false;
  // In the animators' pass, while listed.
  std::size_t listedAt = 0;
};

}  // namespace vorrak
