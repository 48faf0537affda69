/*
 * Turns a press on a button into a steering direction, and fills skill buttons with their id and
 * pictures. A press raises the pressed events and starts a routine that waits out the tap time,
 * then on each frame works out the direction, moves the pointer widget and raises Dragged. Letting
 * go stops the routine and hands its last direction to OnRelease. The `direction` field joins the
 * two: the routine writes it and the release reads it.
 */
#include "presentation/input/stick_buttons.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/input/joystick.h"

namespace vorrak {
namespace {

// Of the button's size.
constexpr float kPointerDistance = 2.0f / 3;

}  // namespace

VORRAK_TYPE(DirectionalStickButton);
VORRAK_TYPE(SkillStickButtonView);
VORRAK_TYPE(SkillButtonsView);

void DirectionalStickButton::Describe(Type<DirectionalStickButton>& type) {
  type.Base<Button>()
      .Field("Pointer", &DirectionalStickButton::pointer)
      .Field("MaxTapTime", &DirectionalStickButton::maxTapTime)
      .Field("OnButtonDown", &DirectionalStickButton::onButtonDown)
      .Field("OnButtonUp", &DirectionalStickButton::onButtonUp);
}

void DirectionalStickButton::Awake() {
  Button::Awake();
  LogInfo("AWoke!");
  if (pointer) pointer->Host().SetActive(false);
}

// While the steering routine runs, a further press reaches the base button but neither raises the
// events again nor replaces the finger being followed.
void DirectionalStickButton::OnPointerDown(const PointerEvent& event) {
  LogInfo("Pointer down");
  Button::OnPointerDown(event);
  if (steering.IsRunning()) return;
  OnPressed.Raise();
  onButtonDown.Raise();
  steering = StartRoutine(PointerRoutine(event.pointerId));
}

// Clears the direction before the wait, so a finger lifted within maxTapTime releases with zero
// and not with the direction of an earlier press. When the finger has no position in a frame, the
// last direction is kept and raised again.
Task DirectionalStickButton::PointerRoutine(int pointerId) {
  direction = {};
  if (maxTapTime > 0) co_await Seconds(maxTapTime);
  for (;; co_await NextFrame()) {
    if (const std::optional<Vec2> position = Input::PointerPosition(pointerId)) {
      direction = Normalized(*position - GetRect().ScreenRect().Center());
    }
    if (pointer) {
      PointWidget(pointer->Host(), direction);
      // With a button of 150 by 150 and a direction of (1, 0), the pointer sits 100 to the right.
      pointer->offset = direction * GetRect().ActualSize() * kPointerDistance;
      pointer->Host().SetActive(true);
    }
    Dragged.Raise(direction);
  }
}

void DirectionalStickButton::OnPointerUp(const PointerEvent& event) {
  Button::OnPointerUp(event);
  LogInfo("Pointer Up!");
  // Stopped before the release events, so no Dragged from this press follows them.
  steering.Stop();
  if (pointer) pointer->Host().SetActive(false);
  onButtonUp.Raise();
  OnRelease.Raise(direction);
}

void SkillStickButtonView::Describe(Type<SkillStickButtonView>& type) {
  type.Field("button", &SkillStickButtonView::button)
      .Field("image", &SkillStickButtonView::image)
      .Field("skillType", &SkillStickButtonView::skillType)
      .Field("id", &SkillStickButtonView::id);
}

void SkillStickButtonView::SetSprite(Sprite sprite) {
  if (!image) return LogInfo("Image is null");
  image->SetSprite(std::move(sprite));
}

void SkillStickButtonView::SetSkillTypeSprite(Sprite sprite) {
  if (!skillType) return LogInfo("Skill Type Image is null");
  skillType->SetSprite(std::move(sprite));
}

void SkillStickButtonView::Set(std::string newId, Sprite sprite, Sprite skillTypeSprite) {
  SetId(std::move(newId));
  SetSprite(std::move(sprite));
  SetSkillTypeSprite(std::move(skillTypeSprite));
}

}  // namespace vorrak
