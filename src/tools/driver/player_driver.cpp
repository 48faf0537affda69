/*
 * Plays a world through fed input and reports what it shows, leaving it to the searches of
 * screen_search.h to decide what can be seen and pressed. Those searches work on the current
 * world, so the methods that look or feed input enter a World::Scope first. Waits for a condition
 * come down to one WaitUntil, which tests it and runs a frame until it holds or time runs out. A
 * click is such a wait for a resting point, then Press and Release, each of which feeds an event
 * and runs a frame so that the world can react to it.
 */
#include "tools/driver/player_driver.h"

#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/markup.h"
#include "engine/ui/widgets.h"
#include "tools/driver/screen_search.h"

namespace vorrak {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;
// A button that moves less than this many pixels in a frame can be hit.
constexpr float kRestingMove = 2;
// The farthest a dragging hand moves in a frame, in canvas units.
constexpr float kLongestDragStep = 48;

// Where the topmost match that can be pressed is pressed, or why the topmost match cannot be.
Reach BestReach(std::string_view query) {
  std::optional<Reach> first;
  for (const Sighting& sighting : FindShown(query)) {
    Reach reach = ReachOf(sighting);
    // With a covered button in front of an open one of the same name, the open one's point is
    // returned and the other's problem is dropped.
    if (reach.point) return reach;
    if (!first) first = std::move(reach);
  }
  return first ? *first : Reach{.problem = "it does not show"};
}

std::optional<Vec2> ClickablePoint(std::string_view query) {
  return BestReach(query).point;
}

}  // namespace

PlayerDriver::PlayerDriver(World& world, DriverOptions options) : world(world), options(std::move(options)) {}

bool PlayerDriver::Sees(std::string_view query) const {
  const World::Scope scope(world);
  return !FindShown(query).empty();
}

bool PlayerDriver::CanClick(std::string_view query) const {
  const World::Scope scope(world);
  return ClickablePoint(query).has_value();
}

bool PlayerDriver::SeesText(std::string_view part) const {
  const World::Scope scope(world);
  return std::ranges::any_of(ShownTexts(), [&](const std::string& text) { return Contains(text, part); });
}

std::string PlayerDriver::DescribeScreen() const {
  const World::Scope scope(world);
  // The qualifier is needed: the bare name would find this method and call it without end.
  return vorrak::DescribeScreen();
}

Vec2 PlayerDriver::PointOf(Vec3 worldPoint) const {
  const World::Scope scope(world);
  const Handle<Camera> camera = Camera::Main();
  if (!camera) Fail("There is no main camera");
  const Vec3 inView = camera->WorldToViewportPoint(worldPoint);
  // The viewport runs from 0 to 1 on both axes. A point behind the camera can still project into
  // that square, so the depth is checked as well.
  if (inView.z <= 0 || !Rect{Vec2(0), Vec2(1)}.Contains(inView)) {
    Fail(fmt::format("The point ({}, {}, {}) is out of view", worldPoint.x, worldPoint.y, worldPoint.z));
  }
  return camera->WorldToScreenPoint(worldPoint);
}

void PlayerDriver::Frames(int count) {
  while (count-- > 0) options.step ? options.step() : world.Step(kFrameSeconds);
}

void PlayerDriver::Wait(double seconds) {
  const World::Scope scope(world);
  // A world that quits ends the wait early and without an error, unlike WaitUntil.
  for (const double end = Time::Real() + seconds; Time::Real() < end && !world.HasQuit();) Frames();
}

void PlayerDriver::WaitUntil(std::string_view what, const std::function<bool()>& done,
                             std::optional<double> seconds) {
  WaitUntil(what, done, seconds, [] { return std::string(); });
}

void PlayerDriver::WaitUntil(std::string_view what, const std::function<bool()>& done,
                             std::optional<double> seconds, const std::function<std::string()>& why) {
  const World::Scope scope(world);
  const double limit = seconds.value_or(options.patience);
  // The condition is tested before the first frame, so one that already holds costs none, and a
  // limit of 0 still gets one test. It also comes before the clock, so a condition met by the last
  // frame counts even past the limit.
  for (const double end = Time::Real() + limit; !done(); Frames()) {
    if (world.HasQuit()) Fail(fmt::format("The game quit while waiting for {}", what));
    if (Time::Real() >= end) {
      const std::string reason = why();
      Fail(fmt::format("Waited {} s for {}{}", limit, what, reason.empty() ? "" : ": " + reason));
    }
  }
}

GameObject& PlayerDriver::WaitFor(std::string_view query, std::optional<double> seconds) {
  std::vector<Sighting> found;
  // The condition leaves its last search in `found`. WaitUntil returns only once that is not
  // empty, which makes front() valid below, and it is the topmost match.
  WaitUntil(fmt::format("'{}' to show", query), [&] { return !(found = FindShown(query)).empty(); }, seconds);
  return *found.front().object;
}

void PlayerDriver::WaitForText(std::string_view part, std::optional<double> seconds) {
  WaitUntil(fmt::format("a text with '{}'", part), [&] { return SeesText(part); }, seconds);
}

void PlayerDriver::WaitUntilGone(std::string_view query, std::optional<double> seconds) {
  WaitUntil(fmt::format("'{}' to go", query), [&] { return !Sees(query); }, seconds);
}

std::string PlayerDriver::TextOf(std::string_view query) {
  const World::Scope scope(world);
  const Handle<Text> label = WaitFor(query).GetComponentInChildren<Text>();
  if (!label) Fail(fmt::format("'{}' has no text", query));
  return label->ReadableText();
}

Vec2 PlayerDriver::PointOf(std::string_view query) {
  std::optional<Vec2> point;
  std::string problem;
  // Runs once a frame and needs a point in two frames in a row. A button at x 300 and then 301 has
  // moved 1 px and rests; one sliding 10 px a frame does not. A frame without a point clears
  // `point`, so the comparison starts over.
  const auto rests = [&] {
    Reach reach = BestReach(query);
    problem = std::move(reach.problem);
    const std::optional<Vec2> before = std::exchange(point, reach.point);
    // This only feeds the wheel. The frame that WaitUntil runs next carries it out, so the area
    // scrolls by one notch a frame until the match can be pressed.
    if (!point) ScrollTowards(query);
    return before && point && glm::distance(*before, *point) < kRestingMove;
  };
  WaitUntil(fmt::format("'{}' to take a click", query), rests, {}, [&] { return problem; });
  return *point;
}

void PlayerDriver::ClickAt(Vec2 point) {
  // Press runs a frame of its own, so the button goes down and up in different frames.
  Press(MainPointer(), point);
  Release(MainPointer());
}

void PlayerDriver::Drag(Vec2 from, Vec2 to, int frames) {
  const World::Scope scope(world);
  const float longest = kLongestDragStep * Canvas::Scale();
  // At a canvas scale of 1, a drag of 600 px needs 600 / 48 = 12.5, so 13 steps, even if 8 were
  // asked for. A short drag keeps to `frames`.
  const int steps = std::max(frames, static_cast<int>(std::ceil(glm::distance(from, to) / longest)));
  Press(MainPointer(), from);
  // Starts at 1 because Press has already put the pointer at `from`; the last step has a fraction
  // of 1 and reaches `to` before the release.
  for (int i = 1; i <= steps; ++i)
    Move(MainPointer(), Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  Release(MainPointer());
}

void PlayerDriver::Scroll(Vec2 point, float notches) {
  const World::Scope scope(world);
  InputFeed::MoveMouse(point);
  InputFeed::TurnWheel(notches);
  Frames();
}

void PlayerDriver::Pinch(Vec2 center, float fromDistance, float toDistance, int frames) {
  const World::Scope scope(world);
  // Both fingers are set before the frame runs, so the world sees them change together. A distance
  // of 100 puts them 50 px left and right of the center.
  const auto place = [&](TouchPhase phase, float distance) {
    InputFeed::SetTouch(0, phase, center - Vec2(distance / 2, 0));
    InputFeed::SetTouch(1, phase, center + Vec2(distance / 2, 0));
    Frames();
  };
  place(TouchPhase::Began, fromDistance);
  for (int i = 1; i <= frames; ++i) {
    place(TouchPhase::Moved,
          Lerp(fromDistance, toDistance, static_cast<float>(i) / static_cast<float>(frames)));
  }
  place(TouchPhase::Ended, toDistance);
}

void PlayerDriver::Press(int pointerId, Vec2 point) {
  const World::Scope scope(world);
  if (pointerId == kMousePointer) {
    InputFeed::MoveMouse(point);
    InputFeed::SetMouseButton(MouseButton::Left, true);
  } else {
    InputFeed::SetTouch(pointerId, TouchPhase::Began, point);
  }
  Frames();
}

void PlayerDriver::Move(int pointerId, Vec2 point) {
  const World::Scope scope(world);
  if (pointerId == kMousePointer) {
    InputFeed::MoveMouse(point);
  } else {
    InputFeed::SetTouch(pointerId, TouchPhase::Moved, point);
  }
  Frames();
}

void PlayerDriver::Release(int pointerId) {
  const World::Scope scope(world);
  if (pointerId == kMousePointer) {
    // The mouse is let go wherever it was last moved to, while a finger has to be given a point,
    // so its current one is looked up. A finger that is not down sends nothing, but the frame
    // still runs.
    InputFeed::SetMouseButton(MouseButton::Left, false);
  } else if (const std::optional<Vec2> point = Input::PointerPosition(pointerId)) {
    InputFeed::SetTouch(pointerId, TouchPhase::Ended, *point);
  }
  Frames();
}

void PlayerDriver::Type(std::string_view query, std::string text) {
  const World::Scope scope(world);
  Click(query);
  if (!Input::IsTyping()) Fail(fmt::format("'{}' is no input field", query));
  // Selects everything in the field, so that what comes next replaces it. An empty text has no
  // characters to do that with, hence the Backspace.
  PressKey(Key::A, Key::Control);
  text.empty() ? PressKey(Key::Backspace) : TypeText(std::move(text));
}

void PlayerDriver::TypeText(std::string text) {
  const World::Scope scope(world);
  InputFeed::TypeText(std::move(text));
  Frames();
}

void PlayerDriver::PressKey(Key key, std::optional<Key> modifier) {
  const World::Scope scope(world);
  // Down in one frame and up in the next. The modifier is set first each time without a frame of
  // its own, so it changes in the same frame as the key.
  for (bool down : {true, false}) {
    if (modifier) InputFeed::SetKey(*modifier, down);
    SetKey(key, down);
  }
}

void PlayerDriver::SetKey(Key key, bool down) {
  const World::Scope scope(world);
  InputFeed::SetKey(key, down);
  Frames();
}

void PlayerDriver::Screenshot(const std::filesystem::path& path) {
  const World::Scope scope(world);
  if (options.screenshot) options.screenshot(path);
}

void PlayerDriver::ScrollTowards(std::string_view query) {
  const Handle<GameObject> object = FindScrollable(query);
  if (!object) return;
  const Handle<ScrollArea> area = object->GetComponentInParent<ScrollArea>();
  const Rect view = area->GetRect().ScreenRect();
  const Vec2 point = RectTransform::Of(*object).ScreenRect().Center();
  // Once the match's center is in view there is no more to scroll, and whatever still keeps it
  // from being pressed is left to the wait to report.
  if (view.Contains(point)) return;
  const Vec2 away = point - view.Center();
  InputFeed::MoveMouse(view.Center());
  // A positive turn goes up or left. A match below the view has a negative away.y and gets -1; in
  // a horizontal area one to the right has a positive away.x, negated to give -1 too.
  InputFeed::TurnWheel((area->vertical ? away.y : -away.x) > 0 ? 1 : -1);
}

void PlayerDriver::Fail(std::string_view problem) const {
  throw DriverError(fmt::format("{}.\n{}", problem, DescribeScreen()));
}

}  // namespace vorrak
