/*
 * Turns each frame's touches, and on a desktop the mouse, into tap, drag, swipe and first-touch
 * events. Gesture::Update drives the recognisers: it passes every touch to HandleTouch and then
 * calls HandleMouse, and the subclasses remember the press in startPos and their own fields. Drags
 * and swipes must cover a minimum way, while a finger's tap on release must stay under a maximum.
 */
#include "presentation/input/gestures.h"

#include "engine/engine.h"
#include "engine/ui/pointers.h"

namespace vorrak {

VORRAK_TYPE(TapGesture);
VORRAK_TYPE(DragGesture);
VORRAK_TYPE(SwipeGesture);
VORRAK_TYPE(TouchGesture);

void Gesture::Update() {
  for (const Touch& touch : Input::Touches()) HandleTouch(touch);
  if (World::Current().options.platform == Platform::Desktop) HandleMouse();
}

// Each axis is tested alone: for 10 pixels, a way of (9, 9) has not travelled, though it is almost
// 13 long, and (10, 0) has.
bool Gesture::HasTravelled(Vec2 position, float pixels) const {
  const Vec2 way = glm::abs(position - startPos);
  return way.x >= pixels || way.y >= pixels;
}

void TapGesture::Describe(Type<TapGesture>& type) {
  type.Field("maxTapDistance", &TapGesture::maxTapDistance)
      .Field("IsTouch", &TapGesture::IsTouch)
      .Field("minTimeBetweenTouches", &TapGesture::minTimeBetweenTouches)
      .Field("DenyTouchOverGUI", &TapGesture::DenyTouchOverGUI);
}

bool TapGesture::IsDenied(int pointerId) const {
  return DenyTouchOverGUI && Pointers::IsOverInterface(pointerId);
}

// The wait is shared by all fingers and the mouse. A tap that comes too early is dropped and does
// not lengthen it, since nextFire moves only with a reported tap.
void TapGesture::Report(Vec2 position, int pointerId) {
  if (Time::Now() < nextFire) return;
  nextFire = Time::Now() + minTimeBetweenTouches;
  TapReceived.Raise(position, pointerId);
}

// With IsTouch the press is the tap, and the release raises TapEnded whatever the distance or the
// wait. Otherwise the release is the tap, yet it is reported at the point of the press.
void TapGesture::HandleTouch(const Touch& touch) {
  if (touch.phase == TouchPhase::Began && !IsDenied(touch.fingerId)) {
    startPos = touch.position;
    if (IsTouch) Report(touch.position, touch.fingerId);
  }
  if (touch.phase != TouchPhase::Ended) return;
  if (IsTouch) return TapEnded.Raise(touch.position, touch.fingerId);
  if (maxTapDistance == 0 || !HasTravelled(touch.position, maxTapDistance)) Report(startPos, touch.fingerId);
}

void TapGesture::HandleMouse() {
  const bool isTap = IsTouch ? Input::MouseDown() : Input::MouseUp();
  // A mouse tap on release is reported where the button came up, unlike a finger's, and the
  // interface is checked at that moment.
  if (isTap && !IsDenied(kMousePointer)) Report(Input::MousePosition(), kMousePointer);
  if (IsTouch && Input::MouseUp()) TapEnded.Raise(Input::MousePosition(), kMousePointer);
}

// A stroke from (100, 100) to (100, 200) gets the direction (0, -1) and the distance 100.
DragGestureArgs::DragGestureArgs(Vec2 start, Vec2 end)
    : directionFromStartPosition(Normalized(start - end)),
      distance(glm::distance(start, end)),
      startPosition(start),
      endPosition(end) {}

void DragGesture::Describe(Type<DragGesture>& type) {
  type.Field("minimumDragDistance", &DragGesture::minimumDragDistance);
}

void DragGesture::HandleTouch(const Touch& touch) {
  if (touch.phase == TouchPhase::Began) startPos = touch.position;
  // At the press the way is still zero, so a drag is raised there only if the minimum is not above
  // 0.
  if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) ProcessDrag(touch.position);
  if (touch.phase == TouchPhase::Ended) ProcessDragEnd(touch.position);
}

void DragGesture::HandleMouse() {
  if (Input::MouseDown()) {
    startPos = Input::MousePosition();
    wasPressed = true;
  }
  if (wasPressed) ProcessDrag(Input::MousePosition());
  // A release whose press was not seen here ends nothing. The line above has already run in this
  // frame, so the last DragStarted comes before DragEnded.
  if (Input::MouseUp() && std::exchange(wasPressed, false)) ProcessDragEnd(Input::MousePosition());
}

void DragGesture::ProcessDrag(Vec2 position) {
  if (HasTravelled(position, minimumDragDistance)) DragStarted.Raise({startPos, position});
}

void DragGesture::ProcessDragEnd(Vec2 position) {
  if (HasTravelled(position, minimumDragDistance)) DragEnded.Raise(position);
}

void SwipeGesture::Describe(Type<SwipeGesture>& type) {
  type.Field("minimumSwipeDistance", &SwipeGesture::minimumSwipeDistance);
}

// A swipe ends where the finger last moved to, and one that never moved is none.
void SwipeGesture::HandleTouch(const Touch& touch) {
  if (touch.phase == TouchPhase::Began) startPos = endPos = touch.position;
  if (touch.phase == TouchPhase::Moved) endPos = touch.position;
  if (touch.phase == TouchPhase::Ended) HandleSwipeEnd();
}

void SwipeGesture::HandleMouse() {
  if (Input::MouseDown()) startPos = Input::MousePosition();
  if (Input::MouseHeld()) {
    wasHeldDown = true;
    endPos = Input::MousePosition();
  }
  if (Input::MouseUp() && wasHeldDown) HandleSwipeEnd();
}

void SwipeGesture::HandleSwipeEnd() {
  const Vec2 way = glm::abs(endPos - startPos);
  // The way must exceed the minimum: at 10, exactly 10 pixels make no swipe, though they do make a
  // drag.
  if (std::max(way.x, way.y) > minimumSwipeDistance) SwipeReceived.Raise(*this, {startPos, endPos});
}

void TouchGesture::HandleTouch(const Touch& touch) {
  // Compares addresses to find the first place in the list. This works because the touch is passed
  // by reference all the way from Gesture::Update; a copy would not match.
  if (touch.phase == TouchPhase::Began && &touch == Input::Touches().data())
    TouchReceived.Raise(touch.position);
}

void TouchGesture::HandleMouse() {
  if (Input::MouseDown()) TouchReceived.Raise(Input::MousePosition());
}

}  // namespace vorrak
