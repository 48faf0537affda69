/*
 * Binds the trigger records to their authored keys and derives the kind of trigger from which
 * optional field is set.
 */
#include "skills/effects/trigger_data.h"

#include "engine/engine.h"

namespace vorrak {

void CollisionTriggerData::Describe(Type<CollisionTriggerData>& type) {
  type.Field("radius", &CollisionTriggerData::CollisionRadius)
      .Field("onlyNew", &CollisionTriggerData::OnlyNewTargets);
}

void UnitStatusData::Describe(Type<UnitStatusData>& type) {
  type.Field("watch", &UnitStatusData::Events)
      .Field("ofTarget", &UnitStatusData::TargetIsTrigger)
      .Field("is", &UnitStatusData::Range)
      .Field("value", &UnitStatusData::Value)
      .Field("mod", &UnitStatusData::ModName);
}

void RepeaterTriggerData::Describe(Type<RepeaterTriggerData>& type) {
  type.Field("count", &RepeaterTriggerData::RepeatCount).Field("every", &RepeaterTriggerData::IntervalTime);
}

// Type is qualified because the member function Type() hides the template.
void TriggerData::Describe(vorrak::Type<TriggerData>& type) {
  type.Field("delay", &TriggerData::TriggerDelay)
      .Field("animation", &TriggerData::Animation)
      .Field("collision", &TriggerData::CollisionTrigger)
      .Field("status", &TriggerData::UnitStatus)
      .Field("every", &TriggerData::Interval)
      .Field("chance", &TriggerData::PercentChance)
      .Field("repeat", &TriggerData::RepeaterTrigger);
}

// The first field present decides, so the order matters if several are set. A delay is not looked
// at: alone it gives OnCast, whose trigger does the waiting.
TriggerType TriggerData::Type() const {
  if (Animation) return TriggerType::AnimTriggers;
  if (CollisionTrigger) return TriggerType::Collision;
  if (UnitStatus) return TriggerType::UnitStatus;
  // Tests presence, not value: an interval of 0 still selects Interval, and that trigger then
  // starts no routine and does not fire.
  if (Interval) return TriggerType::Interval;
  if (PercentChance) return TriggerType::Chance;
  if (RepeaterTrigger) return TriggerType::Repeater;
  return TriggerType::OnCast;
}

}  // namespace vorrak
