/*
 * Reads a range from a map or a two-item list and keeps the bounds as written: [5, 2] gives a
 * Volume of -3.
 */
#include "core/range.h"

#include "engine/data/value.h"

namespace vorrak {

void Range::ReadFrom(const Value& value, Reader&) {
  if (value.IsMap()) return Set(value.At("min").AsFloat(), value.At("max").AsFloat());
  const std::vector<Value>& bounds = value.Items();
  if (bounds.size() != 2) value.Fail("expected [min, max]");
  Set(bounds[0].AsFloat(), bounds[1].AsFloat());
}

}  // namespace vorrak
