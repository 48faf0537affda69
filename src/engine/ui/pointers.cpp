/*
 * Routes the mouse, touches and Return to widgets, and keeps track of the control that has the
 * keyboard. One `Router` per world runs in the input phase and follows each press by its pointer
 * id from begin through moves to end. A hit is the topmost solid widget at a point; from its
 * object the search goes up through the parents to one that wants presses. The static methods
 * share the router's state or run the same search on a given screen.
 */
#include "engine/ui/pointers.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/arranger.h"
#include "engine/ui/canvas.h"
#include "engine/ui/control.h"

namespace vorrak {
namespace {

// In canvas units.
constexpr float kDragThreshold = 16;

// The first enabled widget that agrees, from that object upwards.
template <class Agrees>
Handle<Widget> FindUpwards(Handle<GameObject> object, Agrees agrees) {
  // `agrees` may run a handler, as it does for the wheel, so the object is tested again before its
  // parent is asked.
  for (; object; object = object ? object->Parent() : nullptr) {
    for (const Handle<Widget>& widget : object->GetComponents<Widget>()) {
      if (widget && widget->IsEnabled() && agrees(*widget)) return widget;
    }
  }
  return {};
}

Handle<GameObject> PressTargetAbove(Handle<GameObject> hit) {
  const Handle<Widget> widget =
      FindUpwards(hit, [](const Widget& candidate) { return candidate.WantsPresses(); });
  return widget ? &widget->Host() : nullptr;
}

template <class Method, class Argument>
void Tell(const Handle<GameObject>& object, Method method, const Argument& argument) {
  if (!object) return;
  for (const Handle<Widget>& widget : object->GetComponents<Widget>()) {
    // Checked right before each call, since the handler of an earlier widget may have destroyed or
    // disabled this one.
    if (!widget || !widget->IsEnabled() || !widget->WantsPresses()) continue;
    Guarded("A pointer handler", [&] { (*widget.*method)(argument); });
  }
}

// Holds what outlasts a frame: the open presses, the hovered object and the focus. Just
// `wasOverInterface` starts afresh in each `Route`.
class Router : public Object {
 public:
  Router() {
    // Input subscribes when it is first asked, and has to run before this.
    Input::MousePosition();
    World::Current().On(FramePhase::Input).Add(*this, &Router::Route);
  }

  Handle<GameObject> Probe(int pointerId, Vec2 position) {
    const Handle<GameObject> hit = Pointers::HitTest(position);
    // `try_emplace` keeps the first answer, so a later probe of the same frame returns its own hit
    // but leaves the record alone.
    wasOverInterface.try_emplace(pointerId, static_cast<bool>(hit));
    return hit;
  }

  Handle<Control> focused;
  // As first found in this frame: a tap that closes a window must not also reach the world behind it.
  std::map<int, bool> wasOverInterface;

 private:
  // `target` hears of the press, the release and the click, and is emptied when another object
  // takes the drag. In the event `pressPosition` stays where the press began while `position`
  // follows the pointer.
  struct Press {
    PointerEvent event;
    Handle<GameObject> target;
    Handle<Widget> dragged;
  };

  void Route() {
    wasOverInterface.clear();
    RouteMouse();
    for (const Touch& touch : Input::Touches()) {
      if (touch.phase == TouchPhase::Began) {
        Begin(touch.fingerId, touch.position);
        continue;
      }
      // Moves before ending, so that the last drag step and the test for a click use the place
      // where the finger lifted.
      Move(touch.fingerId, touch.position);
      if (touch.IsOver()) End(touch.fingerId, touch.phase == TouchPhase::Ended);
    }
    if (focused && Input::KeyDown(Key::Return)) focused->OnSubmit();
  }

  void RouteMouse() {
    const Vec2 position = Input::MousePosition();
    Move(kMousePointer, position);
    if (Input::MouseDown()) Begin(kMousePointer, position);
    if (Input::MouseUp()) End(kMousePointer, true);
    if (Input::Wheel() != 0) {
      // Climbs until a widget returns true, so an inner one can leave the wheel to one further
      // out.
      FindUpwards(Pointers::HitTest(position), [](Widget& widget) { return widget.OnWheel(Input::Wheel()); });
    }
    // The hover is looked up only after the mouse has moved; at rest it stays with the same
    // object.
    if (std::exchange(mouse, position) == position) return;
    const Handle<GameObject> over = PressTargetAbove(Probe(kMousePointer, position));
    if (over == hovered) return;
    Tell(std::exchange(hovered, over), &Widget::OnHoverChanged, false);
    Tell(hovered, &Widget::OnHoverChanged, true);
  }

  void Begin(int pointerId, Vec2 position) {
    const Press press{{pointerId, position, position}, PressTargetAbove(Probe(pointerId, position))};
    presses[pointerId] = press;
    // A press elsewhere takes the focus first, so a text field ends its edit before the pressed
    // object hears of the press.
    if (focused && press.target != &focused->Host()) Pointers::SetFocus({});
    Tell(press.target, &Widget::OnPointerDown, press.event);
  }

  void Move(int pointerId, Vec2 position) {
    const auto found = presses.find(pointerId);
    if (found == presses.end()) return;
    Press& press = found->second;
    press.event.delta = position - std::exchange(press.event.position, position);

    const Vec2 travel = position - press.event.pressPosition;
    // The threshold is converted to screen units: at a scale of 2 the pointer has to travel more
    // than 32. Until a widget accepts the drag, each further move asks again.
    if (!press.dragged && glm::length(travel) > kDragThreshold * Canvas::Scale()) {
      press.dragged =
          FindUpwards(press.target, [&](const Widget& widget) { return widget.WantsDrag(travel); });
      // When an object further up takes the drag, the pressed one is released at once and hears
      // nothing more. One that drags itself stays pressed until the end.
      if (press.dragged && press.target != &press.dragged->Host()) {
        Tell(std::exchange(press.target, nullptr), &Widget::OnPointerUp, press.event);
      }
    }
    if (press.dragged && press.dragged->IsActiveAndEnabled()) press.dragged->OnDrag(press.event);
  }

  void End(int pointerId, bool mayClick) {
    // Taken out before any handler runs. A pointer without an open press stops here.
    const auto entry = presses.extract(pointerId);
    if (!entry) return;
    const Press& press = entry.mapped();
    // Determined before the handlers, which may move or close what lies under the pointer.
    const bool isStillOver = PressTargetAbove(Probe(pointerId, press.event.position)) == press.target;
    Tell(press.target, &Widget::OnPointerUp, press.event);
    // A press that became a drag does not click, even when it ends over its target.
    if (press.dragged) {
      press.dragged->OnDragEnd(press.event);
    } else if (mayClick && isStillOver) {
      Tell(press.target, &Widget::OnClick, press.event);
    }
  }

  std::map<int, Press> presses;
  Handle<GameObject> hovered;
  Vec2 mouse = Input::MousePosition();
};

}  // namespace

Handle<GameObject> Pointers::HitTest(Vec2 point) {
  return HitTest(Arranger::ArrangeScreen(), point);
}

Handle<GameObject> Pointers::HitTest(const std::vector<PlacedWidget>& screen, Vec2 point) {
  // Searches from the back, so of several widgets that cover the point the last in the list wins.
  const auto top = std::find_if(screen.rbegin(), screen.rend(), [&](const PlacedWidget& placed) {
    return placed.look.takesPointers && placed.widget->IsSolid() && placed.Covers(point);
  });
  return top == screen.rend() ? nullptr : &top->widget->Host();
}

Handle<GameObject> Pointers::PressTarget(const std::vector<PlacedWidget>& screen, Vec2 point) {
  return PressTargetAbove(HitTest(screen, point));
}

Handle<GameObject> Pointers::PressTargetOf(Handle<GameObject> object) {
  return PressTargetAbove(std::move(object));
}

Handle<GameObject> Pointers::PressTarget(Vec2 point) {
  return PressTargetAbove(HitTest(point));
}

bool Pointers::IsOverInterface(int pointerId) {
  Router& router = PerWorld<Router>();
  // The answer recorded earlier in the frame takes precedence over a new test.
  if (const auto known = router.wasOverInterface.find(pointerId); known != router.wasOverInterface.end()) {
    return known->second;
  }
  const std::optional<Vec2> position = Input::PointerPosition(pointerId);
  return position && router.Probe(pointerId, *position);
}

Handle<Control> Pointers::Focused() {
  return PerWorld<Router>().focused;
}

void Pointers::SetFocus(Handle<Control> control) {
  Handle<Control>& focused = PerWorld<Router>().focused;
  if (focused == control) return;
  // The focus is emptied before the old control is told, so its handler already finds `Focused`
  // empty and may choose a successor.
  if (const Handle<Control> before = std::exchange(focused, nullptr)) before->OnFocusChanged(false);
  // A handler of the lost focus may have given it to someone already.
  if (focused || !control) return;
  // Set before the call, so that the control finds itself focused when it refreshes its look.
  focused = control;
  control->OnFocusChanged(true);
}

void Pointers::StartRouting() {
  // Asking for the router is enough, as its constructor subscribes to the input phase.
  PerWorld<Router>();
}

}  // namespace vorrak
