/*
 * Keeps the pressed state, focus and feedback that controls share. Pointer events only record a
 * flag and a time, from which Restyle derives brightness and scale whenever it is called, so no
 * update step is needed. Behaviour asks IsInteractable, which climbs the parents, while the dimmed
 * look also relies on the Look handed down.
 */
#include "engine/ui/control.h"

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointers.h"

namespace vorrak {
namespace {

constexpr float kReleaseSeconds = 0.12f;
constexpr float kHoverBrightness = 1.14f;
constexpr float kPressedBrightness = 0.84f;
constexpr float kDisabledBrightness = 0.6f;
constexpr float kDisabledSaturation = 0.4f;

}  // namespace

void Control::Describe(Type<Control>& type) {
  type.Field("interactable", &Control::interactable)
      .Field("dims", &Control::dims)
      .Field("pressedScale", &Control::pressedScale)
      .Field("sound", &Control::sound)
      .Method("SetInteractable", &Control::SetInteractable)
      .Method("Focus", &Control::Focus);
}

bool Control::IsInteractable() const {
  // One enabled group that is not interactable, here or on any ancestor, is enough to refuse.
  for (const GameObject* object = &Host(); object && interactable; object = object->Parent().Get()) {
    const Handle<CanvasGroup> group = object->GetComponent<CanvasGroup>();
    if (group && group->IsEnabled() && !group->interactable) return false;
  }
  return interactable;
}

void Control::Focus() {
  if (IsActiveAndEnabled() && IsInteractable()) Pointers::SetFocus(this);
}

bool Control::HasFocus() const {
  return Pointers::Focused() == this;
}

void Control::OnPointerDown(const PointerEvent&) {
  isPressed = true;
}

void Control::OnPointerUp(const PointerEvent&) {
  isPressed = false;
  releasedAt = Time::Real();
}

float Control::Restyle(Look& look) const {
  if (!interactable || !look.isInteractable) {
    if (dims) look.brightness *= kDisabledBrightness;
    if (dims) look.saturation *= kDisabledSaturation;
    return 1;
  }
  // Stays 1 while held and then falls to 0: 0.03 seconds after release it is 0.75, so a
  // `pressedScale` of 0.9 gives 0.925.
  const float depth =
      isPressed ? 1 : 1 - Clamp01(static_cast<float>(Time::Real() - releasedAt) / kReleaseSeconds);
  look.brightness *= Lerp(isHovered || HasFocus() ? kHoverBrightness : 1, kPressedBrightness, depth);
  return Lerp(1, pressedScale, depth);
}

void Control::OnDisable() {
  isPressed = false;
  isHovered = false;
  // The check keeps a control from clearing the focus of another.
  if (HasFocus()) Pointers::SetFocus({});
}

void Control::PlaySound() const {
  Audio::Play(sound.name);
}

}  // namespace vorrak
