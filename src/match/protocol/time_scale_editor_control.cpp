/*
 * Exposes `timeScale` as a described field and writes it to the global clock in every Update,
 * changed or not.
 */
#include "match/protocol/time_scale_editor_control.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(TimeScaleEditorControl);

void TimeScaleEditorControl::Describe(Type<TimeScaleEditorControl>& type) {
  type.Field("timeScale", &TimeScaleEditorControl::timeScale);
}

void TimeScaleEditorControl::Update() {
  Time::SetScale(timeScale);
}

}  // namespace vorrak
