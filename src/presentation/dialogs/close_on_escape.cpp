#include "presentation/dialogs/close_on_escape.h"

#include <ranges>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace vorrak {
namespace {

// The frame whose Escape a window has answered, so that the window behind, which now seems in front, lets
// it be.
struct EscapeAnswered {
  std::int64_t frame = -1;
};

}  // namespace

VORRAK_TYPE(CloseOnEscape);
VORRAK_TYPE(HiddenWhileAWindowShows);

// Every window carries its answer to Escape on the object that holds its canvas.
bool AWindowShows() {
  for (Canvas* canvas : Canvas::InOrder()) {
    const Handle<CloseOnEscape> closer = canvas->Host().GetComponent<CloseOnEscape>();
    if (closer && closer->IsActiveAndEnabled()) return true;
  }
  return false;
}

void CloseOnEscape::Describe(Type<CloseOnEscape>& type) {
  type.Field("buttons", &CloseOnEscape::buttons);
}

bool CloseOnEscape::IsInFront() const {
  for (Canvas* canvas : std::views::reverse(Canvas::InOrder())) {
    const Handle<CloseOnEscape> closer = canvas->Host().GetComponent<CloseOnEscape>();
    if (closer && closer->IsActiveAndEnabled()) return closer.Get() == this;
  }
  return false;
}

void CloseOnEscape::Update() {
  if (!Input::KeyDown(Key::Escape) || Input::IsTyping()) return;
  EscapeAnswered& answered = PerWorld<EscapeAnswered>();
  if (answered.frame == Time::Frame() || !IsInFront()) return;
  answered.frame = Time::Frame();
  const auto shown = std::ranges::find_if(buttons, [](const Handle<Button>& button) {
    return button && button->IsActiveAndEnabled() && button->IsInteractable();
  });
  if (shown != buttons.end()) (*shown)->Click();
}

void HiddenWhileAWindowShows::Describe(Type<HiddenWhileAWindowShows>&) {}

void HiddenWhileAWindowShows::Awake() {
  group = GetComponent<CanvasGroup>();
  if (!group) group = Host().AddComponent<CanvasGroup>();
  shown = {group->alpha, group->interactable, group->blocksPointers};
}

// After the frame's updates, which may have opened or closed a window.
void HiddenWhileAWindowShows::LateUpdate() {
  const bool covered = AWindowShows();
  if (covered == hidden || !group) return;
  hidden = covered;
  group->SetAlpha(hidden ? 0 : shown.alpha);
  group->SetInteractable(!hidden && shown.interactable);
  group->SetBlocksPointers(!hidden && shown.blocksPointers);
}

}  // namespace vorrak
