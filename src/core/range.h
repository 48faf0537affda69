#pragma once

namespace vorrak {

class Reader;
class Value;

// A closed interval, authored as `[min, max]` or `{min: 1, max: 2}`.
struct Range {
  void ReadFrom(const Value& value, Reader& reader);

  float Volume() const { return max - min; }
  bool IsInRange(float number) const { return min <= number && number <= max; }
  void Set(float newMin, float newMax) { *this = {newMin, newMax}; }
  void ShiftUp(float number) { Set(min + number, max + number); }
  void ShiftDown(float number) { ShiftUp(-number); }
  bool operator==(const Range&) const = default;

  float min = 0;
  float max = 0;
};

}  // namespace vorrak
