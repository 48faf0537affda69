#include "client_match/hud/settling_panel.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"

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
  settlesAt = Time::Now() + settleSeconds;
}

void SettlingPanel::Update() {
  if (group && !group->interactable && Time::Now() >= settlesAt) group->SetInteractable(true);
}

}  // namespace vorrak
