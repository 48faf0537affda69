// A state machine of clips:
//
//   type: AnimatorGraph
//   parameters: {ForwardSpeed: 0, Death1: false, Leave: trigger}
//   restoresPose: true              # what the current state does not animate returns to where it was
//   anyState:
//     - {to: Death1, when: [Death1], blend: 0.1}
//   states:                         # the first is the default
//     Idle1:
//       clip: animation/idle        # an asset, or inline as below
//       transitions:
//         - {to: Walk, when: [ForwardSpeed > 0.1, "!Death1"], blend: 0.15}
//     Strike:
//       behaviours: [{type: HeroStateNode, state: Engaging}]
//       transitions: [{to: Idle1, exitTime: 1}]
//       clip:
//         length: 0.8
//         loop: false
//         tracks:                   # curves over seconds; see curve.h
//           $ArmR.turn: {0: [0, 0, 0], 0.3: [-120, 0, 0], 0.8: [0, 0, 0]}
//           Label/Text.color: {0: gold 0, 0.2: gold}
//         events:
//           - {time: 0.3, call: PlayFallSound, with: heavy}
//   layers:                         # further layers, each with its own `states` and `anyState`
//     - states: {Still: {}, Idle2: {clip: animation/fidget}}
//
// A track names `path.property` of an object or `path/Type.field` of a component. The path starts at the
// animator's object, and may be left out. "$Name" is a descendant at any depth, which need not exist.
// Objects have `position`, `rotation`, `scale` and `active`, and also `offset` and `turn`, which are
// relative to the pose they were found in. Components have `enabled` besides their fields.
// An event calls that method on every component that has it, on the animator's object or else on its
// nearest ancestor with one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/curve.h"

namespace vorrak {

class AnimationClip : public Asset {
 public:
  struct ClipEvent {
    static void Describe(Type<ClipEvent>& type);

    float time = 0;
    std::string call;
    Value with;
  };

  static void Describe(Type<AnimationClip>& type);
  void OnLoaded() override;

  // In seconds. When not authored, the time of the last key or event.
  float length = 0;
  bool loop = false;
  std::vector<std::pair<std::string, Curve>> tracks;
  std::vector<ClipEvent> events;
};

class AnimatorGraph : public Asset {
 public:
  struct Parameter {
    void ReadFrom(const Value& value, Reader& reader);

    bool isTrigger = false;
    float initial = 0;
  };

  struct Condition {
    enum class Test { Set, Clear, Above, Below };

    void ReadFrom(const Value& value, Reader& reader);

    std::string parameterName;
    Test test = Test::Set;
    float threshold = 0;
    int parameter = -1;
  };

  struct Transition {
    static void Describe(Type<Transition>& type);

    std::string to;
    std::string name;
    std::vector<Condition> when;
    // The normalised time that the state must have reached.
    std::optional<float> exitTime;
    // In seconds.
    float blend = 0;
    // Whether an any-state transition may restart the state that it leads to.
    bool restarts = false;
    int target = -1;
  };

  struct State {
    static void Describe(Type<State>& type);
    float ClipLength() const { return clip && clip->length > 0 ? clip->length : 1; }

    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    std::vector<Transition> transitions;
    std::vector<Value> behaviours;
    // For each track of the clip, its index in `trackNames`.
    std::vector<int> channels;
  };

  struct Layer {
    static void Describe(Type<Layer>& type);
    int FindState(std::string_view stateName) const;

    std::vector<std::pair<std::string, State>> states;
    std::vector<Transition> anyState;
  };

  static void Describe(Type<AnimatorGraph>& type);
  void OnLoaded() override;
  int FindParameter(std::string_view parameterName) const;

  std::vector<std::pair<std::string, Parameter>> parameters;
  bool restoresPose = false;
  // Once loaded, the graph's own states are the first of these.
  std::vector<Layer> layers;
  std::vector<std::string> trackNames;

 private:
  void Link(Transition& transition, const Layer& layer) const;

  std::vector<std::pair<std::string, State>> states;
  std::vector<Transition> anyState;
};

}  // namespace vorrak
