#include "client_match/hud/settling_panel.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointers.h"

namespace vorrak {

VORRAK_TYPE(SettlingPanel);

void SettlingPanel::Describe(Type<SettlingPanel>& type) {
  type.Field("settleSeconds", &SettlingPanel::settleSeconds).Field("place", &SettlingPanel::place);
}

void SettlingPanel::OnEnable() {
  if (!group) group = GetComponent<CanvasGroup>();
  if (!group) group = Host().AddComponent<CanvasGroup>();
  // It only holds the taps: what the gold pays for looks so from the first frame.
  group->dims = false;
  group->SetInteractable(false);
  shownFrame = -1;
}

void SettlingPanel::OnDisable() {
  holdsNextPress = false;
  if (shownFrame < 0) return;
  drawnFrame = Time::Frame();
  drawnAt = Time::Now();
}

void SettlingPanel::HoldTheNextPress() {
  holdsNextPress = true;
  if (group) group->SetInteractable(false);
}

bool SettlingPanel::FollowsAnother() const {
  if (place.empty()) return true;
  return std::ranges::any_of(FindComponents<SettlingPanel>(Inactive::Include), [&](const auto& other) {
    if (other.Get() == this || other->place != place || other->drawnFrame < 0) return false;
    if (other->Host().IsActive() && other->IsEnabled()) return true;
    // What the eye saw until a long frame ended was still on screen when the finger came down.
    return Time::Frame() - other->drawnFrame <= kSettleFrames || Time::Now() - other->drawnAt < settleSeconds;
  });
}

bool SettlingPanel::IsPressedOn(bool onlyNew) const {
  const auto isOnPanel = [this](Vec2 point) {
    for (Handle<GameObject> at = Pointers::PressTarget(point); at; at = at->Parent()) {
      if (at.Get() == &Host()) return true;
    }
    return false;
  };
  // The presses of this frame have already reached the panel, while it was not taking them.
  if ((onlyNew ? Input::MouseDown() : Input::MouseHeld()) && isOnPanel(Input::MousePosition())) return true;
  return std::ranges::any_of(Input::Touches(), [&](const Touch& touch) {
    return (onlyNew ? touch.phase == TouchPhase::Began : !touch.IsOver()) && isOnPanel(touch.position);
  });
}

void SettlingPanel::Update() {
  if (!group) return;
  if (shownFrame >= 0) {
    drawnFrame = Time::Frame();
    drawnAt = Time::Now();
  }
  if (group->interactable) return;
  // The frame in which the panel came may have been a long one: its moment starts once it is on screen.
  if (shownFrame < 0) {
    shownFrame = Time::Frame();
    settlesAt = Time::Now() + settleSeconds;
    // Nothing stood here a moment ago: what the finger came down on is this panel.
    if (!holdsNextPress && !FollowsAnother()) {
      group->SetInteractable(true);
      return;
    }
  }
  if (holdsNextPress) {
    if (!Input::PressBegan()) return;
    // That press was the one the player still owed to what stood here; the panel settles after it.
    holdsNextPress = false;
    settlesAt = std::max(settlesAt, Time::Now());
  } else if (IsPressedOn(true)) {
    TapHeld.Raise();
  }
  if (Time::Frame() - shownFrame < kSettleFrames || Time::Now() < settlesAt) return;
  // A finger that came down while the panel settled, or before it came, is not a tap on it.
  if (IsPressedOn(false)) return;
  group->SetInteractable(true);
}

}  // namespace vorrak
