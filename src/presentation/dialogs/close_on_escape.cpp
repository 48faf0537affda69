/*
 * Gives each Escape press to the window in front, and hides other parts of the interface while
 * something covers them. Windows are found by walking the canvases for an active CloseOnEscape,
 * and the same walk from the far end finds the one in front. The two hiding components note their
 * group's look in Awake, and in LateUpdate write to the group only when being covered starts or
 * ends.
 */
#include "presentation/dialogs/close_on_escape.h"

#include <ranges>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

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
VORRAK_TYPE(GivesWayTo);
VORRAK_TYPE(KeepsItsPlace);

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
    // The first active one from the end decides; a closed window further forward is passed over.
    if (closer && closer->IsActiveAndEnabled()) return closer.Get() == this;
  }
  return false;
}

void CloseOnEscape::Update() {
  if (!Input::KeyDown(Key::Escape) || Input::IsTyping()) return;
  EscapeAnswered& answered = PerWorld<EscapeAnswered>();
  // The answered frame is shared by all windows of the world. If the front window closes on its
  // click, the one behind may update later in the same frame and find itself in front, and this
  // check stops it.
  if (answered.frame == Time::Frame() || !IsInFront()) return;
  // Marked before a button is looked for, so the press is used up even when none can be clicked.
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
  // Taken once, so this look comes back after each window, whatever the group was given in the
  // meantime.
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

void GivesWayTo::Describe(Type<GivesWayTo>& type) {
  type.Field("popups", &GivesWayTo::popups);
}

void GivesWayTo::Awake() {
  group = GetComponent<CanvasGroup>();
  if (!group) group = Host().AddComponent<CanvasGroup>();
  shownAlpha = group->alpha;
}

bool GivesWayTo::IsCovered() {
  const Handle<RectTransform> own = GetComponent<RectTransform>();
  if (!own) return false;
  const Rect place = own->ScreenRect();
  return std::ranges::any_of(popups, [&](std::string_view path) {
    // "Hero Panel/Level Up" finds the object "Hero Panel" and then its child "Level Up"; further
    // slashes stay in the child's path. Without a slash the whole name is looked up.
    const std::size_t split = path.find('/');
    Handle<GameObject> popup = FindObject(path.substr(0, split));
    if (popup && split != std::string_view::npos) popup = popup->FindChild(path.substr(split + 1));
    if (!popup || !popup->IsActive()) return false;
    const Handle<CanvasGroup> seen = popup->GetComponent<CanvasGroup>();
    const Handle<RectTransform> rect = popup->GetComponent<RectTransform>();
    // A pop-up that is active but faded to 0 does not count, so the object can return before the
    // pop-up is switched off.
    return (!seen || seen->alpha > 0) && rect && !rect->ScreenRect().Intersection(place).IsEmpty();
  });
}

// After the frame's updates, which move and fade the pop-ups.
void GivesWayTo::LateUpdate() {
  const bool covered = IsCovered();
  if (covered == hidden || !group) return;
  hidden = covered;
  // Only the alpha changes here; whether the group takes pointers stays as it was.
  group->SetAlpha(hidden ? 0 : shownAlpha);
}

}  // namespace vorrak
