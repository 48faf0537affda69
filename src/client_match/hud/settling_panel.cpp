#include "client_match/hud/settling_panel.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointers.h"

namespace vorrak {

VORRAK_TYPE(SettlingPanel);

void SettlingPanel::Describe(Type<SettlingPanel>& type) {
  type.Field("settleSeconds", &SettlingPanel::settleSeconds);
}

void SettlingPanel::OnEnable() {
  if (!group) group = GetComponent<CanvasGroup>();
  if (!group) group = Host().AddComponent<CanvasGroup>();
  // It only holds the taps: what the gold pays for looks so from the first frame.
  group->dims = false;
  group->SetInteractable(false);
  shownFrame = -1;
}

bool SettlingPanel::IsPressedOn() const {
  const auto isOnPanel = [this](Vec2 point) {
    for (Handle<GameObject> at = Pointers::PressTarget(point); at; at = at->Parent()) {
      if (at.Get() == &Host()) return true;
    }
    return false;
  };
  // The presses of this frame have already reached the panel, while it was not taking them.
  if (Input::MouseHeld() && isOnPanel(Input::MousePosition())) return true;
  return std::ranges::any_of(
      Input::Touches(), [&](const Touch& touch) { return !touch.IsOver() && isOnPanel(touch.position); });
}

void SettlingPanel::Update() {
  if (!group || group->interactable) return;
  // The frame in which the panel came may have been a long one: its moment starts once it is on screen.
  if (shownFrame < 0) {
    shownFrame = Time::Frame();
    settlesAt = Time::Now() + settleSeconds;
    return;
  }
  if (Time::Frame() - shownFrame < kSettleFrames || Time::Now() < settlesAt) return;
  // A finger that came down while the panel settled, or before it came, is not a tap on it.
  if (IsPressedOn()) return;
  group->SetInteractable(true);
}

}  // namespace vorrak
