/*
 * Reads one condition on a target from authored data and tests units against it. ReadFrom sets the
 * type and then either modName or number, and Accepts uses the one that fits the type.
 */
#include "skills/actions/target_filter.h"

#include "engine/engine.h"
#include "units/mods/unit_mods_container.h"
#include "units/unit_info.h"
#include "units/unit_stats.h"

namespace vorrak {

void TargetFilter::ReadFrom(const Value& value, Reader& reader) {
  using enum TargetFilterTypes;
  if (value.IsMap() && value.Members().size() != 1) value.Fail("a filter is one name with its value");
  const Value parameter = value.IsMap() ? value.Members().front().value : Value();
  ReadValue(Type, value.IsMap() ? detail::KeyOf(value.Members().front()) : value, reader);
  // Boss filters take no value, so they must leave before the null check.
  if (Type == IsBoss || Type == IsNotBoss) return;
  if (parameter.IsNull()) value.Fail("this filter needs a value");
  if (Type == HasMod || Type == NotHasMod) {
    modName = parameter.AsString();
  } else {
    number = parameter.AsFloat();
  }
}

bool TargetFilter::Accepts(UnitInfo& caster, UnitInfo& target) const {
  using enum TargetFilterTypes;
  switch (Type) {
    case HasMod:
    case NotHasMod:
      // Comparing with the type serves both cases: HasMod wants true here, NotHasMod false.
      return target.Mods().HasMod(modName) == (Type == HasMod);
    case HpBelowPercent:
      return target.Stats().GetHealthRatio() <= number / 100;
    case HpAbovePercent:
      return target.Stats().GetHealthRatio() >= number / 100;
    case IsBoss:
    case IsNotBoss:
      return target.IsBoss() == (Type == IsBoss);
    case WithinRange:
    case BeyondRange:
      return SkillUtilities::IsInRange(caster, target, number) == (Type == WithinRange);
  }
  return true;
}

bool SkillUtilities::IsInRange(UnitInfo& a, UnitInfo& b, float range) {
  // Added once, even between two bastions. A range of 5 with radii 1 and 0.5 reaches 6.5 between
  // centres, or 9.5 with a bastion.
  const float extra = a.IsZuvodiv() || b.IsZuvodiv() ? kBastionReach : 0;
  return glm::length(Flat(a.Position() - b.Position())) <=
         range + a.GetUnitRadius() + b.GetUnitRadius() + extra;
}

}  // namespace vorrak
