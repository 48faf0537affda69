/*
 * Runs a world through frames and reads the time scale after each change: the component sets its
 * own value again as frames pass, so a value set elsewhere does not last.
 */
#include "match/protocol/time_scale_editor_control.h"

#include "engine/engine.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

TEST(TimeScaleEditorControl, HoldsTheGameAtItsScaleWhateverElseSetsItAndFollowsItsValue) {
  TestWorld world;
  world.Build("TimeScaleEditorControl: {timeScale: 0.5}");
  world.StepFrames();
  EXPECT_EQ(Time::Scale(), 0.5f);

  Time::SetScale(3);
  world.StepFrames();
  EXPECT_EQ(Time::Scale(), 0.5f) << "another setting lasts one frame at most";

  const Handle<TimeScaleEditorControl> control = FindComponent<TimeScaleEditorControl>();
  control->timeScale = 2;
  world.StepFrames();
  EXPECT_EQ(Time::Scale(), 2.0f);

  // The scale is left at 0.25, so the 1 read below can only come from the new control.
  control->Host().Destroy();
  world.StepFrames();
  Time::SetScale(0.25f);
  world.Build("TimeScaleEditorControl: {}");
  world.StepFrames(2);
  EXPECT_EQ(Time::Scale(), 1.0f) << "one made without a value holds the normal pace";
}

}  // namespace
}  // namespace vorrak
