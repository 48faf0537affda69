/*
 * Ties the name of a track to one property of an object or one field of a component, and writes
 * animated values to it. The constructor resolves the name once; after that `Drive` stores a goal
 * and `Flush` consumes it, mixing in the value that `BeginBlend` captured while a blend lasts. A
 * channel whose name leads nowhere stays without a target, and its flushes write nothing.
 */
#include "engine/animation/animation_channel.h"

namespace vorrak {
namespace {

// A path that starts with `$` begins at a descendant found by name. For `$Arm/Hand` the slash is
// at 4, so `Arm` is looked up and `/Hand` is followed from there; for `$Arm` the missing slash is
// clamped to the length, which leaves an empty rest.
Handle<GameObject> FindTrackObject(GameObject& root, std::string_view path) {
  if (!path.starts_with('$')) return root.FindChild(path);
  const std::size_t slash = std::min(path.find('/'), path.size());
  const Handle<GameObject> start = root.FindDescendant(path.substr(1, slash - 1));
  return start ? start->FindChild(path.substr(slash)) : nullptr;
}

}  // namespace

AnimationChannel::AnimationChannel(GameObject& root, std::string_view track) {
  const std::size_t dot = track.rfind('.');
  // Without a dot, npos + 1 wraps to 0 and the whole track is the name. The same wrap makes a path
  // without a slash a type name on the root.
  const std::string_view name = track.substr(dot + 1);
  const std::string_view path = dot == track.npos ? "" : track.substr(0, dot);
  const std::size_t slash = path.rfind('/');

  const Handle<GameObject> owner = FindTrackObject(root, slash == path.npos ? "" : path.substr(0, slash));
  const Handle<GameObject> object = FindTrackObject(root, path);
  // `Body/Light.enabled` is tried first as a `Light` component on `Body`, then as a property of an
  // object at `Body/Light`. The component wins if both would fit.
  if ((owner && BindToComponent(*owner, path.substr(slash + 1), name)) ||
      (object && BindToObject(*object, name))) {
    rest = Read();
    return;
  }
  // A `$` track is optional only as a whole: it is not dangling if its first object is absent, but
  // is if that object exists and the rest cannot be bound.
  isDangling = !path.starts_with('$') || FindTrackObject(root, path.substr(0, path.find('/')));
}

bool AnimationChannel::BindToComponent(const GameObject& object, std::string_view typeName,
                                       std::string_view fieldName) {
  const TypeInfo* wanted = TypeInfo::Find(typeName == "rect" ? "RectTransform" : typeName);
  for (int i = 0; wanted && i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    const TypeInfo* type = TypeInfo::Of(component);
    if (!type || !type->Extends(*wanted)) continue;
    if (fieldName == "enabled") {
      property = Property::Enabled;
    } else {
      const Bound<FieldInfo> found = type->FindField(fieldName, TypeInfo::InstanceOf(component));
      // Only the first component of a fitting type is considered. Nothing has been stored yet, so
      // the constructor can still try the object.
      if (!found || !found.info->ops->setNumbers) return false;
      // Points into the component itself, so it may be used only while `target` is alive.
      field = found.info->In(found.instance);
      ops = found.info->ops;
    }
    target = component;
    return true;
  }
  return false;
}

bool AnimationChannel::BindToObject(GameObject& object, std::string_view propertyName) {
  constexpr std::string_view kNames[] = {"position", "rotation", "scale", "active", "offset", "turn"};
  const auto found = std::ranges::find(kNames, propertyName);
  if (found == std::end(kNames)) return false;
  // The names must stay in the order of the first six values of `Property`: `active`, at index 3,
  // becomes `Property::Active`.
  property = static_cast<Property>(found - std::begin(kNames));
  target = object;
  restPosition = object.LocalPosition();
  restRotation = object.LocalRotation();
  return true;
}

Vec4 AnimationChannel::Read() const {
  // These two cases come first because their target is a component, which must not be cast to a
  // GameObject.
  if (property == Property::Field) return ops->getNumbers(field);
  if (property == Property::Enabled) return Vec4(static_cast<Component&>(*target).IsEnabled());
  const auto& object = static_cast<const GameObject&>(*target);
  switch (property) {
    case Property::Position:
      return {object.LocalPosition(), 0};
    case Property::Rotation:
      return {ToEuler(object.LocalRotation()), 0};
    case Property::Scale:
      return {object.LocalScale(), 0};
    case Property::Active:
      return Vec4(object.IsActiveSelf());
    default:
      // Offset and Turn cannot be read back from the object, so the last value written stands for
      // the present one.
      return written;
  }
}

void AnimationChannel::Write(Vec4 value) {
  const bool isRepeat = hasWritten && value == written;
  written = value;
  hasWritten = true;
  if (property == Property::Enabled) return static_cast<Component&>(*target).SetEnabled(value.x >= 0.5f);
  if (property == Property::Field) {
    const Vec4 before = ops->getNumbers(field);
    ops->setNumbers(field, value);
    // Compares what the field holds, not what was asked for, so a write that leaves it unchanged
    // does not call `OnAnimated`.
    if (ops->getNumbers(field) != before) static_cast<Component&>(*target).OnAnimated();
    return;
  }
  auto& object = static_cast<GameObject&>(*target);
  switch (property) {
    case Property::Position:
      return object.SetLocalPosition(value);
    case Property::Rotation:
      return WriteRotation(object, Quat(), value, isRepeat);
    case Property::Scale:
      return object.SetLocalScale(value);
    case Property::Offset:
      return object.SetLocalPosition(restPosition + Vec3(value));
    case Property::Turn:
      return WriteRotation(object, restRotation, value, isRepeat);
    default:
      return object.SetActive(value.x >= 0.5f);
  }
}

void AnimationChannel::WriteRotation(GameObject& object, Quat base, Vec4 degrees, bool isRepeat) {
  // The object keeps its rotation normalised, so the same angles written again would count as a turn each
  // frame and mark everything below as moved.
  if (isRepeat && object.LocalRotation() == writtenRotation) return;
  object.SetLocalRotation(base * FromEuler(degrees));
  writtenRotation = object.LocalRotation();
}

void AnimationChannel::BeginBlend(float seconds, double now) {
  // An unbound channel gets no blend, as `Read` needs a target.
  blendSeconds = target ? seconds : 0;
  blendEnd = now + blendSeconds;
  if (blendSeconds > 0) blendFrom = Read();
}

void AnimationChannel::Flush(double now, bool restores) {
  // Each goal serves one flush; a channel that is not driven again counts as undriven in the next.
  const std::optional<Vec4> goal = std::exchange(driven, std::nullopt);
  const auto blendLeft = static_cast<float>(blendEnd - now);
  if (!target || !(goal || (restores && isDisplaced))) return;

  Vec4 value = goal.value_or(rest);
  // Time left implies that `blendSeconds` is above zero, so the division below holds. Halfway from
  // 10 to 20, `back` is -10 and its weight 0.5, which gives 15.
  if (blendLeft > 0) {
    Vec4 back = blendFrom - value;
    if (property == Property::Rotation || property == Property::Turn) {
      // Angles take the short way round: from 350 to 10 degrees is a turn of 20, not 340.
      for (int axis = 0; axis < 3; ++axis) back[axis] = DeltaAngle(0, back[axis]);
    }
    value += back * glm::smoothstep(0.0f, 1.0f, blendLeft / blendSeconds);
  }
  // A channel on its way back stays displaced until its blend has run out. The flush after that
  // writes `rest` exactly, and later undriven ones return early.
  isDisplaced = goal || blendLeft > 0;
  Write(value);
}

}  // namespace vorrak
