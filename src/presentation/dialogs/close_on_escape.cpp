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

}  // namespace vorrak
