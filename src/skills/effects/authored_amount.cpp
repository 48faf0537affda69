/*
 * Parses an amount after taking off a closing percent sign, so `20%` gives the number 20 with
 * `isPercentage` set, and not 0.2.
 */
#include "skills/effects/authored_amount.h"

#include "engine/data/value.h"
#include "engine/text.h"

namespace vorrak {

AuthoredAmount AuthoredAmount::Read(const Value& value) {
  std::string_view text = value.AsString();
  const bool isPercentage = text.ends_with('%');
  if (isPercentage) text.remove_suffix(1);
  const std::optional<float> number = ParseFloat(text);
  if (!number) value.Fail("expected a number or a percentage");
  return {*number, isPercentage};
}

}  // namespace vorrak
