/*
 * Turns the authored tables of clips and graphs into a form that can be followed by index instead
 * of by name. The Describe and ReadFrom methods take in the fields, and OnLoaded then completes
 * the asset. A clip sorts its events and settles its length; a graph gathers its states into
 * layers, resolves the names in transitions and conditions, and numbers its clips' tracks in one
 * shared list. The indices hold only while those lists keep their order. A transition or condition
 * with an unknown name ends the load with a DataError.
 */
#include "engine/animation/animator_graph.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/text.h"

namespace vorrak {
namespace {

// Gives -1 when the name is absent. Of two equal names the first is found.
template <class Entry>
int IndexOf(const std::vector<std::pair<std::string, Entry>>& entries, std::string_view name) {
  const auto found = std::ranges::find(entries, name, &std::pair<std::string, Entry>::first);
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

}  // namespace

VORRAK_TYPE(AnimationClip);
VORRAK_TYPE(AnimatorGraph);

void AnimationClip::ClipEvent::Describe(Type<ClipEvent>& type) {
  type.Field("time", &ClipEvent::time).Field("call", &ClipEvent::call).Field("with", &ClipEvent::with);
}

void AnimationClip::Describe(Type<AnimationClip>& type) {
  type.Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("tracks", &AnimationClip::tracks)
      .Field("events", &AnimationClip::events);
}

void AnimationClip::OnLoaded() {
  // Stable, so events at the same time keep the order they were written in. The length below also
  // relies on the last event being the latest.
  std::ranges::stable_sort(events, {}, &ClipEvent::time);
  // Tracks without keys must go before the length is worked out, which reads the last key of each
  // one left.
  std::erase_if(tracks, [](const auto& track) { return track.second.Keys().empty(); });
  if (length > 0) return;
  if (!events.empty()) length = events.back().time;
  for (const auto& [track, curve] : tracks) length = std::max(length, curve.Keys().back().time);
}

void AnimatorGraph::Parameter::ReadFrom(const Value& value, Reader&) {
  isTrigger = value == Value("trigger");
  // A bool becomes 0 or 1, so that flags and numbers share one kind of storage. A trigger keeps
  // the initial 0.
  if (!isTrigger) initial = value.IsBool() ? static_cast<float>(value.AsBool()) : value.AsFloat();
}

// "ForwardSpeed > 0.1" gives the name ForwardSpeed, the test Above and the threshold 0.1. Without
// a sign the text is a flag: "!Death1" tests that Death1 is clear, "Death1" that it is set.
void AnimatorGraph::Condition::ReadFrom(const Value& value, Reader&) {
  const std::string_view text = value.AsString();
  const std::size_t sign = text.find_first_of("<>");
  if (sign == text.npos) {
    test = text.starts_with('!') ? Test::Clear : Test::Set;
    parameterName = text.substr(test == Test::Clear ? 1 : 0);
    return;
  }
  const std::optional<float> number = ParseFloat(text.substr(sign + 1));
  if (!number) value.Fail("a comparison needs a number");
  test = text[sign] == '>' ? Test::Above : Test::Below;
  threshold = *number;
  parameterName = Trim(text.substr(0, sign));
}

void AnimatorGraph::Transition::Describe(Type<Transition>& type) {
  type.Field("to", &Transition::to)
      .Field("name", &Transition::name)
      .Field("when", &Transition::when)
      .Field("exitTime", &Transition::exitTime)
      .Field("blend", &Transition::blend)
      .Field("restarts", &Transition::restarts);
}

void AnimatorGraph::State::Describe(Type<State>& type) {
  type.Field("clip", &State::clip)
      .Field("speed", &State::speed)
      .Field("transitions", &State::transitions)
      .Field("behaviours", &State::behaviours);
}

void AnimatorGraph::Layer::Describe(Type<Layer>& type) {
  type.Field("states", &Layer::states).Field("anyState", &Layer::anyState);
}

int AnimatorGraph::Layer::FindState(std::string_view stateName) const {
  return IndexOf(states, stateName);
}

void AnimatorGraph::Describe(Type<AnimatorGraph>& type) {
  type.Field("parameters", &AnimatorGraph::parameters)
      .Field("restoresPose", &AnimatorGraph::restoresPose)
      .Field("states", &AnimatorGraph::states)
      .Field("anyState", &AnimatorGraph::anyState)
      .Field("layers", &AnimatorGraph::layers);
}

int AnimatorGraph::FindParameter(std::string_view parameterName) const {
  return IndexOf(parameters, parameterName);
}

void AnimatorGraph::OnLoaded() {
  // The graph's own states go in front, so they are layer 0 and the authored `layers` follow from
  // 1.
  if (!states.empty()) layers.insert(layers.begin(), {std::move(states), std::move(anyState)});
  if (layers.empty()) throw DataError("a graph needs `states`");
  for (Layer& layer : layers) {
    if (layer.states.empty()) throw DataError("a layer needs `states`");
    for (Transition& transition : layer.anyState) Link(transition, layer);
    for (auto& [stateName, state] : layer.states) {
      for (Transition& transition : state.transitions) Link(transition, layer);
      if (!state.clip) continue;
      for (const auto& [track, curve] : state.clip->tracks) {
        const auto known = std::ranges::find(trackNames, track);
        // Taken before the name is added: for a new track the search ends at the end of the list,
        // which is the index it is about to get. With two names known, a third gets 2. The
        // channels match the clip's tracks by position, so those must not change afterwards.
        state.channels.push_back(static_cast<int>(known - trackNames.begin()));
        if (known == trackNames.end()) trackNames.push_back(track);
      }
    }
  }
}

void AnimatorGraph::Link(Transition& transition, const Layer& layer) const {
  transition.target = layer.FindState(transition.to);
  if (transition.target < 0)
    throw DataError("a transition leads to the unknown state `" + transition.to + "`");
  for (Condition& condition : transition.when) {
    condition.parameter = FindParameter(condition.parameterName);
    if (condition.parameter < 0) throw DataError("unknown parameter `" + condition.parameterName + "`");
  }
}

}  // namespace vorrak
