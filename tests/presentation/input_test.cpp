/*
 * Feeds raw touches and mouse input into on-screen controls and checks the events they raise. A
 * single canvas, built for each test, carries a gesture tracker, a fixed stick, a holdable button,
 * a directional button and a floating stick. Finger and Stroke change the input and then step the
 * world, because the controls react only as frames pass. Handlers append words to a shared list or
 * record vectors, so tests can compare both the values and their order.
 */
#include "engine/draw/screen.h"
#include "engine/ui/rect_transform.h"
#include "presentation/input/floating_stick.h"
#include "presentation/input/holdable_button.h"
#include "presentation/input/joystick.h"
#include "presentation/input/match_gesture_tracker.h"
#include "presentation/input/stick_buttons.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

using testing::ElementsAre;

class TouchControlsTest : public testing::Test {
 protected:
  TouchControlsTest() {
    // The canvas was already built by its member initializer, so a frame is stepped to let it
    // settle at this size before the first touch. Touch positions in the tests are pixels of this
    // screen unless a test changes it.
    Screen::SetResolution(1920, 1080);
    world.StepFrames();
  }

  // The time is stepped after the phase is set, so for Began it is how long the finger rests
  // before the next call. By default that is a single frame.
  void Finger(TouchPhase phase, Vec2 position, double seconds = LoggedWorld::kFrame) {
    InputFeed::SetTouch(0, phase, position);
    world.StepSeconds(seconds);
  }

  // Gives each phase a frame of its own. Equal points make a tap, and the whole stroke takes three
  // frames.
  void Stroke(Vec2 from, Vec2 to) {
    Finger(TouchPhase::Began, from);
    Finger(TouchPhase::Moved, to);
    Finger(TouchPhase::Ended, to);
  }

  // The word is captured by value because the handler outlives this call.
  auto Note(std::string word) {
    return [this, word] { heard.push_back(word); };
  }

  TestWorld world;
  std::vector<std::string> heard;
  GameObject& canvas = world.Build(R"(
    Canvas: {}
    TapGesture: {}
    DragGesture: {}
    MatchGestureTracker: {tap: ., drag: ., onlyAllowWithinRectransform: true}
    TouchTrack: {}
    InputProcessor: {touchTracker: ., joyStick: Floating, MaxTapTime: 0.5}
    children:
      - name: Stick
        rect: {anchor: bottom-left, size: 300}
        Joystick: {background: ., knob: Knob, maxMagnitude: 100}
        children: [{name: Knob, rect: {size: 80}}]
      - name: Skill
        rect: {anchor: bottom-right, size: 200}
        HoldableButton: {HoldTime: 0.5, interactable: false}
      - name: Aim
        rect: {anchor: top-left, size: 200}
        DirectionalStickButton: {MaxTapTime: 0.3}
      - name: Floating
        rect: {size: 150}
        OnscreenJoyStick: {rectTrans: ., Knob: Knob, MaxMagnitude: 100, processor: ..}
        children: [{name: Knob, rect: {size: 40}}]
  )");
};

TEST_F(TouchControlsTest, GesturesReachOnlyTheCurrentEnabledStateOutsideItsMasks) {
  MatchGestureTracker& tracker = *canvas.GetComponent<MatchGestureTracker>();
  tracker.AddTapReceived(InputState::CardPlacement, world, Note("tap"));
  tracker.AddDragEnded(InputState::CardPlacement, world, Note("drag"));
  tracker.AddRectransforms(InputState::CardPlacement,
                           {canvas.FindChild("Skill")->GetComponent<RectTransform>()});
  // Neither stroke may be heard: the first comes before the state is current, and the second lands
  // on the Skill button, which was registered as a mask for this state.
  Stroke({900, 500}, {900, 500});
  tracker.SetCurrentState(InputState::CardPlacement);
  Stroke({1900, 50}, {1900, 50});
  EXPECT_THAT(heard, ElementsAre());

  // The limit between a tap and a drag lies here: 9 pixels still count as a tap, 10 are a drag.
  // Each stroke raises just one of the two.
  Stroke({900, 500}, {909, 500});
  Stroke({900, 500}, {910, 500});
  tracker.DisableState(InputState::CardPlacement);
  Stroke({900, 500}, {900, 500});
  EXPECT_THAT(heard, ElementsAre("tap", "drag"));
}

TEST_F(TouchControlsTest, TheStickFollowsTheMouseInAWindowOfAnySize) {
  Joystick& stick = *FindComponent<Joystick>();
  Vec2 value;
  stick.Dragged.Add(world, [&](Vec2 dragged) { value = dragged; });
  stick.Released.Add(world, Note("released"));
  // At half the size the 300-unit stick covers 150 pixels and its centre is at (75, 75). The mouse
  // is 25 pixels to the right, which is 50 canvas units, and 50 / 100 gives 0.5.
  Screen::SetResolution(960, 540);
  InputFeed::MoveMouse({75 + 25, 75});
  InputFeed::SetMouseButton(MouseButton::Left, true);
  world.StepFrames(2);
  EXPECT_THAT(Vec3(value, 0), IsNear(Vec3(0.5f, 0, 0), 1e-3f));

  // 325 pixels up would be 650 units, so the knob must stop at maxMagnitude, 100.
  InputFeed::MoveMouse({75, 400});
  world.StepFrames();
  EXPECT_THAT(Vec3(canvas.FindChild("Stick/Knob")->GetComponent<RectTransform>()->offset, 0),
              IsNear(kUp * 100.0f, 0.1f));
  InputFeed::SetMouseButton(MouseButton::Left, false);
  world.StepFrames();
  EXPECT_THAT(heard, ElementsAre("released"));
}

TEST_F(TouchControlsTest, AStickWithReportingOffStillMovesItsKnobAndResumesWhereTheFingerIs) {
  Joystick& stick = *FindComponent<Joystick>();
  const RectTransform& knob = *canvas.FindChild("Stick/Knob")->GetComponent<RectTransform>();
  std::vector<Vec2> drags;
  stick.Dragged.Add(world, [&](Vec2 value) { drags.push_back(value); });
  Finger(TouchPhase::Began, {150, 150});
  stick.SetReportStatus(false);
  // Counted after reporting is switched off, since the initial press may already have been
  // reported.
  const std::size_t reported = drags.size();
  Finger(TouchPhase::Moved, {200, 150});
  EXPECT_EQ(drags.size(), reported);
  EXPECT_THAT(Vec3(knob.offset, 0), IsNear(Vec3(50, 0, 0), 0.1f)) << "a third of the background at full tilt";
  // The finger does not move again here. The stick must report the held position by itself, (200 -
  // 150) / 100 = 0.5.
  stick.SetReportStatus(true);
  world.StepFrames();
  ASSERT_GT(drags.size(), reported);
  EXPECT_THAT(Vec3(drags.back(), 0), IsNear(Vec3(0.5f, 0, 0), 1e-3f));
  EXPECT_TRUE(stick.IsPressed());
  Finger(TouchPhase::Ended, {200, 150});
  EXPECT_FALSE(stick.IsPressed());
  EXPECT_EQ(knob.offset, Vec2(0, 0)) << "back at once without an eased return";
}

TEST_F(TouchControlsTest, AHoldableButtonReportsEvenWhileGreyedOut) {
  HoldableButton& button = *FindComponent<HoldableButton>();
  button.OnPressed.Add(world, Note("press"));
  button.OnHold.Add(world, Note("hold"));
  button.OnReleased.Add(world, Note("release"));
  // HoldTime is 0.5, so the 0.3 s press gives no hold, and the 0.6 s press gives one before its
  // release. The button is built with interactable off, which must not silence any of these
  // events.
  for (const double seconds : {0.3, 0.6}) {
    Finger(TouchPhase::Began, {1800, 100}, seconds);
    Finger(TouchPhase::Ended, {1800, 100});
  }
  EXPECT_THAT(heard, ElementsAre("press", "release", "press", "hold", "release"));
}

TEST_F(TouchControlsTest, AHoldableButtonSwitchedOffMidPressReportsNoHold) {
  HoldableButton& button = *FindComponent<HoldableButton>();
  button.OnHold.Add(world, Note("hold"));
  Finger(TouchPhase::Began, {1800, 100}, 0.2);
  button.SetEnabled(false);
  // Together with the 0.2 s before, the finger has been down for 0.8 s, well past HoldTime.
  // Neither the time spent switched off nor the return to enabled may bring a late hold.
  world.StepSeconds(0.6);
  button.SetEnabled(true);
  Finger(TouchPhase::Ended, {1800, 100});
  EXPECT_THAT(heard, ElementsAre());
}

TEST_F(TouchControlsTest, ADirectionalButtonSteersOnlyAfterTheTapWindow) {
  DirectionalStickButton& button = *FindComponent<DirectionalStickButton>();
  std::vector<Vec2> drags;
  std::vector<Vec2> releases;
  button.Dragged.Add(world, [&](Vec2 direction) { drags.push_back(direction); });
  button.OnRelease.Add(world, [&](Vec2 direction) { releases.push_back(direction); });
  // The button is 200 wide in the top-left corner and y grows upwards, so its centre is (100, 1080
  // - 100).
  const Vec2 centre{100, 980};
  Finger(TouchPhase::Began, centre, 0.1);
  Finger(TouchPhase::Ended, centre);
  EXPECT_TRUE(drags.empty());

  Finger(TouchPhase::Began, centre);
  // The finger ends up outside the button, which keeps following it. After the 0.3 s tap window
  // the direction is reported with length 1, and the release carries it too, while the brief tap
  // released with (0, 0).
  Finger(TouchPhase::Moved, centre + Vec2(300, 0), 1);
  ASSERT_FALSE(drags.empty());
  EXPECT_EQ(drags.back(), Vec2(1, 0)) << "a unit direction, however far the finger";
  Finger(TouchPhase::Ended, centre + Vec2(300, 0));
  EXPECT_THAT(releases, ElementsAre(Vec2(0, 0), Vec2(1, 0)));
}

TEST_F(TouchControlsTest, AHeldFingerRaisesTheFloatingStickAndABriefOneTaps) {
  InputProcessor& processor = *canvas.GetComponent<InputProcessor>();
  Vec2 value;
  processor.FingerOneTapped.Add(world, Note("tap"));
  processor.OnJoyStickHidden.Add(world, Note("hidden"));
  processor.OnJoyStick.Add(world, [&](Vec2 moved, float) { value = moved; });
  // Moves 50 pixels but ends well within MaxTapTime, so it is a tap and the stick never appears.
  Stroke({900, 500}, {950, 500});
  // 0.6 s exceeds MaxTapTime, so the stick comes up. Its value is measured from where the finger
  // went down: (950 - 900) / 100 = 0.5. Lifting the finger then hides the stick and adds no second
  // tap.
  Finger(TouchPhase::Began, {900, 500}, 0.6);
  Finger(TouchPhase::Moved, {950, 500});
  EXPECT_TRUE(canvas.FindChild("Floating")->IsActive());
  EXPECT_EQ(value, Vec2(0.5f, 0));
  Finger(TouchPhase::Ended, {950, 500});
  EXPECT_THAT(heard, ElementsAre("tap", "hidden"));
}

}  // namespace
}  // namespace vorrak
