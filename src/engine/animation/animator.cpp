#include "engine/animation/animator.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <cstdint>

#include "engine/animation/animation_channel.h"
#include "engine/animation/animator_graph.h"
#include "engine/draw/camera.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

// Frame times add up to a hair less than the round number that they should.
constexpr double kTimeSlack = 1e-5;
// How far outside every camera's view, in world units, an object may stand and its animator still write
// the pose: beyond the reach of a model's limbs, and beyond what a camera that pans travels while a
// blend lasts, so that a model comes into sight posed and blending as if it had never rested.
constexpr float kNearView = 20;

std::unique_ptr<StateBehaviour> MakeBehaviour(Value description, GameObject& host) {
  const Value& name = description.At("type");
  const TypeInfo* type = TypeInfo::Find(name.AsString());
  std::unique_ptr<Object> made = type && type->create ? type->create() : nullptr;
  if (!dynamic_cast<StateBehaviour*>(made.get())) name.Fail(name.AsString() + " is no state behaviour");
  description.Erase("type");
  Reader reader{.host = &host};
  type->Read(TypeInfo::InstanceOf(*made), description, reader);
  return std::unique_ptr<StateBehaviour>(static_cast<StateBehaviour*>(made.release()));
}

Bound<MethodInfo> FindMethodOn(Component& component, std::string_view name) {
  const TypeInfo* type = TypeInfo::Of(component);
  return type ? type->FindMethod(name, TypeInfo::InstanceOf(component)) : Bound<MethodInfo>();
}

// The components with that method, on the nearest object that has any.
std::vector<Handle<Component>> FindReceivers(GameObject& host, std::string_view method) {
  std::vector<Handle<Component>> receivers;
  for (GameObject* object = &host; object && receivers.empty(); object = object->Parent().Get()) {
    for (int i = 0; i < object->ComponentCount(); ++i) {
      if (FindMethodOn(object->ComponentAt(i), method)) receivers.emplace_back(object->ComponentAt(i));
    }
  }
  return receivers;
}

}  // namespace

// One animator's run through its graph. Behaviours, events and tracks may all restart it from inside.
class Animator::Playback {
 public:
  struct PlayRequest {
    int state;
    std::optional<float> time;
  };

  // What every frame reads, within one cache line; the name of the transition is read only when asked
  // for, and lies apart.
  struct Cursor {
    int state = 0;
    bool isEntered = false;
    // Whether the state has behaviours to tell, which most have not.
    bool hasBehaviours = false;
    // Whether its clip has events to send, which most have not.
    bool hasEvents = false;
    // The state's speed and the length of its clip, as the graph gives them, so that a frame need not
    // look the state up.
    float speed = 1;
    float clipLength = 1;
    double time = 0;
    std::optional<PlayRequest> request;
    float blendSeconds = 0;
    float blendLeft = 0;
    // No way out of the state was open when last looked for, and none opens before this normalised time
    // while the parameters stay as they were then.
    double shutUntil = -kInfinity;
    std::uint64_t shutOnWrites = 0;
    // Events before this normalised time have been sent.
    double eventsFrom = 0;
  };

  explicit Playback(Animator& animator) : animator(animator), graph(animator.graph) {
    for (const AnimatorGraph::Layer& layer : graph->layers) {
      auto& states = behaviours.emplace_back();
      for (const auto& [name, state] : layer.states) {
        auto& own = states.emplace_back();
        for (const Value& behaviour : state.behaviours)
          own.push_back(MakeBehaviour(behaviour, animator.Host()));
      }
    }
    Restart();
  }

  void Restart() {
    ++restarts;
    ++parameterWrites;
    cursors.assign(graph->layers.size(), Cursor{});
    transitionNames.assign(graph->layers.size(), {});
    parameters.clear();
    for (const auto& [name, parameter] : graph->parameters) parameters.push_back(parameter.initial);
  }

  void Advance(float seconds) {
    const int run = restarts;
    const int layers = static_cast<int>(cursors.size());
    for (int layer = 0; layer < layers; ++layer) {
      Cursor& cursor = cursors[layer];
      if (cursor.request && cursor.isEntered && !cursor.request->time &&
          cursor.request->state == cursor.state) {
        cursor.request.reset();
      }
      if (!cursor.isEntered || cursor.request) continue;
      cursor.time += seconds * cursor.speed / cursor.clipLength;
      cursor.blendLeft -= seconds;
    }
    // The pose comes first, so that a state that ends now still shows its last key.
    WritePose(seconds);
    bool hasChanged = false;
    for (int layer = 0; layer < layers && restarts == run; ++layer) hasChanged |= StepLayer(layer);
    if (hasChanged && restarts == run) WritePose(0);
  }

  void Request(std::string_view state, std::optional<float> time) {
    for (std::size_t layer = 0; layer < cursors.size(); ++layer) {
      const int index = graph->layers[layer].FindState(state);
      if (index >= 0) return void(cursors[layer].request = {index, time});
    }
  }

  AnimatorStateInfo Info(int layer) const {
    const auto& [name, state] = graph->layers[layer].states[cursors[layer].state];
    return {name, layer, static_cast<float>(cursors[layer].time),
            state.ClipLength() / std::max(state.speed, 1e-6f)};
  }

  const float* Parameter(std::string_view name) const {
    const int index = graph->FindParameter(name);
    return index < 0 ? nullptr : &parameters[index];
  }

  void SetParameter(std::string_view name, float value) {
    const int index = graph->FindParameter(name);
    if (index < 0 || parameters[index] == value) return;
    parameters[index] = value;
    ++parameterWrites;
  }

  // What every frame reads comes first, so that an animator's pass touches as few cache lines as it can:
  // the cursors of most graphs lie right here rather than in a block of their own.
  Animator& animator;
  int restarts = 0;
  // A headless server draws nothing, and nothing of its game stands on a pose.
  const bool isUnseen = World::Current().options.isServer && World::Current().options.isHeadless;
  bool isBound = false;
  // While its animator advances it: then it outlives a change of graph until the pass is over.
  bool isStepping = false;
  // Counts the changes of `parameters`, from 1.
  std::uint64_t parameterWrites = 1;
  boost::container::small_vector<Cursor, 2> cursors;
  std::shared_ptr<AnimatorGraph> graph;
  // By layer: the way that the current state was entered, as `AnimatorTransitionInfo` names it.
  std::vector<std::string> transitionNames;
  std::vector<float> parameters;
  // By layer and state.
  std::vector<std::vector<std::vector<std::unique_ptr<StateBehaviour>>>> behaviours;
  std::vector<AnimationChannel> channels;
  // The seconds of pose written so far, by which the channels time their blends.
  double poseClock = 0;

 private:
  using Hook = void (StateBehaviour::*)(Animator&, const AnimatorStateInfo&);

  const AnimatorGraph::State& StateOn(int layer) const {
    return graph->layers[layer].states[cursors[layer].state].second;
  }

  // Whether the layer entered a state.
  bool StepLayer(int layer) {
    const int run = restarts;
    if (const auto request = std::exchange(cursors[layer].request, std::nullopt)) {
      Enter(layer, request->state, request->time.value_or(0), 0);
      return true;
    }
    const bool isFirst = !cursors[layer].isEntered;
    if (isFirst) {
      Enter(layer, 0, 0, 0);
    } else {
      SendEvents(layer);
    }
    if (restarts != run || cursors[layer].request) return isFirst;

    const AnimatorGraph::Transition* transition = IsShut(layer) ? nullptr : FindTransition(layer);
    if (!transition) {
      Shut(layer);
      if (!isFirst) Notify(layer, &StateBehaviour::OnStateUpdate);
      return isFirst;
    }
    for (const AnimatorGraph::Condition& condition : transition->when) {
      if (graph->parameters[condition.parameter].second.isTrigger) {
        parameters[condition.parameter] = 0;
        ++parameterWrites;
      }
    }
    transitionNames[layer] = transition->name.empty()
                                 ? fmt::format("{} -> {}", Info(layer).name, transition->to)
                                 : transition->name;
    Enter(layer, transition->target, 0, transition->blend);
    return true;
  }

  void Enter(int layer, int state, float time, float blendSeconds) {
    const int run = restarts;
    if (cursors[layer].isEntered) Notify(layer, &StateBehaviour::OnStateExit);
    if (restarts != run) return;
    BeginBlend(layer, blendSeconds);
    Cursor& cursor = cursors[layer];
    cursor.state = state;
    cursor.hasBehaviours = !behaviours[layer][state].empty();
    const AnimatorGraph::State& entered = graph->layers[layer].states[state].second;
    cursor.hasEvents = entered.clip && !entered.clip->events.empty();
    cursor.speed = entered.speed;
    cursor.clipLength = entered.ClipLength();
    cursor.shutOnWrites = 0;
    cursor.isEntered = true;
    cursor.time = time;
    cursor.eventsFrom = time;
    cursor.blendSeconds = cursor.blendLeft = blendSeconds;
    BeginBlend(layer, blendSeconds);
    Notify(layer, &StateBehaviour::OnStateEnter);
  }

  void BeginBlend(int layer, float seconds) {
    if (!isBound) return;
    for (const int channel : StateOn(layer).channels) channels[channel].BeginBlend(seconds, poseClock);
  }

  void Notify(int layer, Hook hook) {
    if (!cursors[layer].hasBehaviours) return;
    const int run = restarts;
    for (const auto& behaviour : behaviours[layer][cursors[layer].state]) {
      if (restarts == run) Guarded("A state behaviour", [&] { (*behaviour.*hook)(animator, Info(layer)); });
    }
  }

  const AnimatorGraph::Transition* FindTransition(int layer) const {
    const Cursor& cursor = cursors[layer];
    for (const AnimatorGraph::Transition& transition : graph->layers[layer].anyState) {
      if ((transition.restarts || transition.target != cursor.state) && IsOpen(transition, cursor))
        return &transition;
    }
    for (const AnimatorGraph::Transition& transition : StateOn(layer).transitions) {
      if (IsOpen(transition, cursor)) return &transition;
    }
    return nullptr;
  }

  // Whether the state's ways out are known to be shut still, which spares a look at the parameters and
  // conditions of every animator on every frame. A way out opens only when a parameter changes or the time
  // reaches its exit time.
  bool IsShut(int layer) const {
    const Cursor& cursor = cursors[layer];
    return cursor.shutOnWrites == parameterWrites && cursor.time + kTimeSlack < cursor.shutUntil;
  }

  // After no way out was found open.
  void Shut(int layer) {
    Cursor& cursor = cursors[layer];
    if (IsShut(layer)) return;
    double until = kInfinity;
    const auto note = [&](const AnimatorGraph::Transition& transition) {
      if (transition.exitTime && cursor.time + kTimeSlack < *transition.exitTime)
        until = std::min(until, static_cast<double>(*transition.exitTime));
    };
    for (const AnimatorGraph::Transition& transition : graph->layers[layer].anyState) note(transition);
    for (const AnimatorGraph::Transition& transition : StateOn(layer).transitions) note(transition);
    cursor.shutUntil = until;
    cursor.shutOnWrites = parameterWrites;
  }

  bool IsOpen(const AnimatorGraph::Transition& transition, const Cursor& cursor) const {
    using Test = AnimatorGraph::Condition::Test;
    if (transition.exitTime && cursor.time + kTimeSlack < *transition.exitTime) return false;
    return std::ranges::all_of(transition.when, [&](const AnimatorGraph::Condition& condition) {
      const float value = parameters[condition.parameter];
      if (condition.test == Test::Above) return value > condition.threshold;
      if (condition.test == Test::Below) return value < condition.threshold;
      return (value != 0) == (condition.test == Test::Set);
    });
  }

  void SendEvents(int layer) {
    if (!cursors[layer].hasEvents) return;
    const AnimatorGraph::State& state = StateOn(layer);
    const int run = restarts;
    const double until = cursors[layer].time + kTimeSlack;
    const double from = std::exchange(cursors[layer].eventsFrom, until);
    const int lastPass = state.clip->loop ? Truncate(until) : 0;
    for (int pass = std::max({0, lastPass - 1, state.clip->loop ? Truncate(from) : 0}); pass <= lastPass;
         ++pass) {
      for (const AnimationClip::ClipEvent& event : state.clip->events) {
        const double at = pass + static_cast<double>(event.time) / state.ClipLength();
        if (at >= from && at < until && restarts == run) Send(event);
      }
    }
  }

  void Send(const AnimationClip::ClipEvent& event) {
    for (const Handle<Component>& receiver : FindReceivers(animator.Host(), event.call)) {
      if (!receiver) continue;
      const Bound<MethodInfo> method = FindMethodOn(*receiver, event.call);
      Guarded(event.call,
              [&] { method.info->invoke(method.instance, method.info->member, {.value = event.with}); });
    }
  }

  void WritePose(float elapsed) {
    // The blends begun while resting end when they would have.
    poseClock += elapsed;
    if (animator.isCulled || animator.isOutOfView || isUnseen) return;
    if (!std::exchange(isBound, true)) {
      channels.clear();
      for (const std::string& track : graph->trackNames) channels.emplace_back(animator.Host(), track);
    }
    for (int layer = 0; layer < static_cast<int>(cursors.size()); ++layer) {
      const AnimatorGraph::State& state = StateOn(layer);
      if (!state.clip || !cursors[layer].isEntered) continue;
      const double time = cursors[layer].time;
      const double passed = state.clip->loop ? time - std::floor(time) : std::min(time + kTimeSlack, 1.0);
      const auto seconds = static_cast<float>(passed * state.ClipLength());
      for (std::size_t track = 0; track < state.channels.size(); ++track) {
        AnimationChannel& channel = channels[state.channels[track]];
        if (channel.IsBound()) channel.Drive(state.clip->tracks[track].second.Sample(seconds));
      }
    }
    const bool restores = graph->restoresPose;
    for (AnimationChannel& channel : channels) {
      if (channel.IsDue(restores)) channel.Flush(poseClock, restores);
    }
  }
};

// Advances a world's animators once a frame, in the order in which they were enabled. The list holds plain
// pointers, so that a pass reads nothing but the animators themselves; one that is destroyed strikes itself
// out at once.
class AnimatorSystem : public Object {
 public:
  AnimatorSystem() { World::Current().On(FramePhase::Animators).Add(*this, &AnimatorSystem::Advance); }

  void Add(Animator& animator) {
    if (std::exchange(animator.isListed, true)) return;
    animator.listedAt = animators.size();
    animators.push_back(&animator);
  }

  void Strike(Animator& animator) {
    if (!std::exchange(animator.isListed, false)) return;
    animators[animator.listedAt] = nullptr;
  }

  // Keeps a playback that its animator let go of while advancing it, to the end of the pass.
  void Retire(std::shared_ptr<Animator::Playback> playback) { retired.push_back(std::move(playback)); }

 private:
  void Advance() {
    const float gameSeconds = Time::Delta();
    const float realSeconds = Time::RealDelta();
    views.clear();
    for (const Camera* camera : Camera::Live())
      views.emplace_back(camera->ProjectionMatrix(Screen::Aspect()) * camera->ViewMatrix());
    // One enabled on the way is appended, and advances in this same pass.
    for (std::size_t i = 0; i < animators.size(); ++i) {
      Animator* animator = animators[i];
      if (!animator || !animator->isAdvancing) continue;
      animator->isOutOfView = animator->restsOutOfView && IsOutOfView(animator->Host());
      animator->Advance(gameSeconds, realSeconds);
    }
    std::size_t kept = 0;
    for (Animator* animator : animators) {
      if (!animator) continue;
      animator->isListed = animator->isAdvancing;
      if (!animator->isListed) continue;
      animator->listedAt = kept;
      animators[kept++] = animator;
    }
    animators.resize(kept);
    retired.clear();
  }

  // Without a camera, nothing is drawn and nothing is out of view either.
  bool IsOutOfView(const GameObject& object) const {
    const Bounds near{object.Position(), Vec3(2 * kNearView)};
    return !views.empty() &&
           std::ranges::none_of(views, [&](const Frustum& view) { return view.Touches(near); });
  }

  std::vector<Animator*> animators;
  std::vector<std::shared_ptr<Animator::Playback>> retired;
  // Of the cameras, for this pass.
  std::vector<Frustum> views;
};

VORRAK_TYPE(Animator);

void Animator::Describe(Type<Animator>& type) {
  type.Field("graph", &Animator::graph)
      .Field("speed", &Animator::speed)
      .Field("usesRealTime", &Animator::usesRealTime)
      .Method("Play", &Animator::Play)
      .Method("Replay", &Animator::Replay)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger);
}

Animator::Animator() = default;
Animator::~Animator() = default;

Animator::Playback* Animator::Running() const {
  if (!playback && graph) playback = std::make_shared<Playback>(const_cast<Animator&>(*this));
  return playback.get();
}

void Animator::SetGraph(std::shared_ptr<AnimatorGraph> newGraph) {
  if (playback) playback->Restart();
  if (playback && playback->isStepping) PerWorld<AnimatorSystem>().Retire(std::move(playback));
  playback = nullptr;
  graph = std::move(newGraph);
}

void Animator::OnEnable() {
  isAdvancing = true;
  PerWorld<AnimatorSystem>().Add(*this);
}

void Animator::OnDestroy() {
  if (isListed) PerWorld<AnimatorSystem>().Strike(*this);
}

void Animator::OnDisable() {
  isAdvancing = false;
  if (!playback || Host().IsActive()) return;
  const std::shared_ptr<Playback> kept = playback;
  for (StateBehaviour* behaviour : AllBehaviours()) behaviour->OnAnimatorDisabled(*this);
  kept->Restart();
}

// What runs inside may let go of the playback, which the animators' pass then keeps for the rest of it.
void Animator::Advance(float gameSeconds, float realSeconds) {
  struct Stepping {
    explicit Stepping(Playback& playback) : playback(playback) { playback.isStepping = true; }
    ~Stepping() { playback.isStepping = false; }
    Stepping(const Stepping&) = delete;
    Stepping& operator=(const Stepping&) = delete;
    Playback& playback;
  };
  try {
    Playback* const running = Running();
    if (!running) return;
    const Stepping stepping(*running);
    running->Advance((usesRealTime ? realSeconds : gameSeconds) * speed);
  } catch (const DataError& error) {
    LogError("The animator on {} stops: {}", Host().Path(), error.what());
    SetGraph(nullptr);
  }
}

void Animator::Play(const std::string& state) {
  if (Running()) playback->Request(state, std::nullopt);
}

void Animator::PlayFrom(std::string_view state, float normalizedTime) {
  if (Running()) playback->Request(state, normalizedTime);
}

void Animator::Replay(const std::string& state) {
  PlayFrom(state, 0);
}

void Animator::SetTrigger(const std::string& name) {
  SetFloat(name, 1);
}

void Animator::ResetTrigger(const std::string& name) {
  SetFloat(name, 0);
}

void Animator::SetBool(std::string_view name, bool value) {
  SetFloat(name, value ? 1 : 0);
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Running()) playback->SetParameter(name, value);
}

bool Animator::GetBool(std::string_view name) const {
  return GetFloat(name) != 0;
}

float Animator::GetFloat(std::string_view name) const {
  const float* parameter = Running() ? playback->Parameter(name) : nullptr;
  return parameter ? *parameter : 0;
}

bool Animator::HasParameter(std::string_view name) const {
  return graph && graph->FindParameter(name) >= 0;
}

bool Animator::HasLayer(int layer) const {
  return Running() && layer >= 0 && layer < std::ssize(playback->cursors);
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
  return HasLayer(layer) ? playback->Info(layer) : AnimatorStateInfo{.layer = layer};
}

bool Animator::IsInTransition(int layer) const {
  return HasLayer(layer) && playback->cursors[layer].blendLeft > 0;
}

AnimatorTransitionInfo Animator::CurrentTransition(int layer) const {
  if (!IsInTransition(layer)) return {};
  const Playback::Cursor& cursor = playback->cursors[layer];
  return {playback->transitionNames[layer], 1 - cursor.blendLeft / cursor.blendSeconds};
}

std::vector<StateBehaviour*> Animator::AllBehaviours() {
  std::vector<StateBehaviour*> all;
  if (!Running()) return all;
  for (const auto& layer : playback->behaviours) {
    for (const auto& state : layer) {
      for (const auto& behaviour : state) all.push_back(behaviour.get());
    }
  }
  return all;
}

void Animator::Rebind() {
  if (playback) playback->isBound = false;
}

std::vector<std::string> Animator::FindDanglingNames() {
  std::vector<std::string> dangling;
  if (!Running()) return dangling;
  for (const std::string& track : graph->trackNames) {
    if (AnimationChannel(Host(), track).IsDangling()) dangling.push_back("the track " + track);
  }
  // An event's receiver may be added at run time, so it is enough that some type has the method.
  const std::vector<const TypeInfo*> types = TypeInfo::All();
  for (const AnimatorGraph::Layer& layer : graph->layers) {
    for (const auto& [name, state] : layer.states) {
      if (!state.clip) continue;
      for (const AnimationClip::ClipEvent& event : state.clip->events) {
        const auto hasMethod = [&](const TypeInfo* type) {
          return bool(type->FindMethod(event.call, nullptr));
        };
        if (std::ranges::none_of(types, hasMethod)) dangling.push_back("the method " + event.call);
      }
    }
  }
  return dangling;
}

}  // namespace vorrak
