#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/type_info.h"

namespace vorrak {

// One property that the clips of an animator drive, found from the name of their track.
class AnimationChannel {
 public:
  AnimationChannel(GameObject& root, std::string_view track);

  // Not found, and not marked as optional either.
  bool IsDangling() const { return isDangling; }

  // The writes of the next `seconds` fade in from the present value. `now` is on the clock of the flushes.
  void BeginBlend(float seconds, double now);
  // Sets what the next Flush writes.
  void Drive(Vec4 value) { driven = value; }
  bool IsBound() const { return static_cast<bool>(target); }
  // Whether a Flush would write anything: most channels of an animator are not driven in most states.
  bool IsDue(bool restores) const { return driven || (restores && isDisplaced); }
  // An undriven channel is left alone, or taken back to where it was found. `now` is the seconds of pose
  // that have passed, on a clock that only moves forward.
  void Flush(double now, bool restores);

 private:
  enum class Property { Position, Rotation, Scale, Active, Offset, Turn, Enabled, Field };

  bool BindToComponent(const GameObject& object, std::string_view typeName, std::string_view fieldName);
  bool BindToObject(GameObject& object, std::string_view propertyName);
  Vec4 Read() const;
  void Write(Vec4 value);
  void WriteRotation(GameObject& object, Quat base, Vec4 degrees, bool isRepeat);

  Handle<Object> target;
  Property property = Property::Field;
  void* field = nullptr;
  const FieldOps* ops = nullptr;
  bool isDangling = false;

  Vec3 restPosition;
  Quat restRotation;
  Vec4 rest;
  Vec4 written;
  bool hasWritten = false;
  // What the object held after the last write of a rotation.
  Quat writtenRotation;
  std::optional<Vec4> driven;
  bool isDisplaced = false;

  Vec4 blendFrom;
  float blendSeconds = 0;
  double blendEnd = 0;
};

}  // namespace vorrak
