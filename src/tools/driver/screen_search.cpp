/*
 * Finds what the current world shows and works out whether a fingertip could press it.
 * ShownWidgets cuts the arranged screen down to what can be seen or touched, and FindShown walks
 * that from the front, climbing through parents to match a query. ReachOf takes one such sighting,
 * settles which object a press on it is meant for, and samples that object with hit tests to get a
 * point or a problem in words. DescribeScreen joins the two, giving each control's path or its
 * problem. No layout is kept between calls, so each search arranges the screen afresh.
 */
#include "tools/driver/screen_search.h"

#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/ui/arranger.h"
#include "engine/ui/canvas.h"
#include "engine/ui/markup.h"
#include "engine/ui/pointers.h"
#include "engine/ui/widgets.h"

namespace vorrak {
namespace {

// The alpha below which a widget or its color counts as not showing.
constexpr float kFaintest = 0.1f;
// What a finger can be relied on to hit, in canvas units.
constexpr float kTouchUnits = 88;
// How finely the part of a target that takes presses is sampled: at least this many points across one
// fingertip, and at most this many along a side of a large target.
constexpr int kSamplesAcrossTouch = 4;
constexpr int kMostSamplesAlong = 64;
// Layout rounds to pixels, so a target authored at exactly the touch size may come out a little short.
constexpr float kRoundingSlack = 1;

std::string PlainText(const Text& label) {
  return label.ReadableText();
}

bool IsCalled(const GameObject& object, std::string_view name) {
  if (EqualsIgnoreCase(object.Name(), name)) return true;
  const Handle<Text> label = object.GetComponent<Text>();
  return label && label->IsEnabled() && EqualsIgnoreCase(PlainText(*label), name);
}

// Every slash is tried, since a text such as "3 / 20" may hold one too.
bool Matches(const GameObject& object, std::string_view query) {
  if (IsCalled(object, query)) return true;
  // "A/B/C" is tried as "B/C" inside "A", then as "C" inside "A/B", where the recursion splits the
  // outer part again. The outer part may match an ancestor at any height, not just the parent.
  for (std::size_t slash = query.find('/'); slash != query.npos; slash = query.find('/', slash + 1)) {
    if (!IsCalled(object, query.substr(slash + 1))) continue;
    for (Handle<GameObject> outer = object.Parent(); outer; outer = outer->Parent()) {
      if (Matches(*outer, query.substr(0, slash))) return true;
    }
  }
  return false;
}

Rect ShownArea(const Frame2D& frame, const Rect& clip) {
  return frame.toScreen.Apply(frame.rect).Intersection(clip);
}

// What is drawn or can be touched.
std::vector<PlacedWidget> ShownWidgets() {
  std::vector<PlacedWidget> widgets = Arranger::ArrangeScreen();
  std::erase_if(widgets, [](const PlacedWidget& placed) {
    if (placed.look.alpha < kFaintest || ShownArea(placed.frame, placed.clip).IsEmpty()) return true;
    const auto* graphic = dynamic_cast<const Graphic*>(placed.widget);
    // A solid widget stays even when its own color is transparent, since it still takes touches.
    // One that is not solid has to be a graphic with a visible color.
    return !placed.widget->IsSolid() && (!graphic || graphic->color.a < kFaintest);
  });
  return widgets;
}

}  // namespace

std::vector<Sighting> FindShown(std::string_view query) {
  std::vector<Sighting> found;
  std::set<const GameObject*> tried;
  const std::vector<PlacedWidget> widgets = ShownWidgets();
  // The list runs from back to front, so it is read backwards to get the topmost first.
  for (auto placed = widgets.rbegin(); placed != widgets.rend(); ++placed) {
    GameObject* object = &placed->widget->Host();
    // An object already tried had its parents tried in the same climb, so the climb can stop
    // there. Each object is thus matched once, and a parent ranks by the frontmost widget beneath
    // it.
    for (; object && tried.insert(object).second; object = object->Parent().Get()) {
      if (Matches(*object, query))
        found.push_back({object, ShownArea(Arranger::FrameOf(*object), placed->clip)});
    }
  }
  return found;
}

Handle<GameObject> FindScrollable(std::string_view query) {
  for (const PlacedWidget& placed : ShownWidgets()) {
    if (!dynamic_cast<const ScrollArea*>(placed.widget)) continue;
    // Only the scroll area itself has to show. Its children are searched without regard to
    // clipping, which is how a row scrolled out of view is found.
    for (const Handle<RectTransform>& rect : placed.widget->Host().GetComponentsInChildren<RectTransform>()) {
      if (Matches(rect->Host(), query)) return rect->Host();
    }
  }
  return {};
}

float TouchTarget() {
  return kTouchUnits * Canvas::Scale();
}

namespace {

// Points in the middle of equal cells that cover a rectangle.
struct SampleGrid {
  SampleGrid(const Rect& area, float step)
      : area(area),
        count(glm::max(glm::ivec2(glm::ceil(area.Size() / step - 1e-3f)), 1)),
        cell(area.Size() / Vec2(count)) {}

  Vec2 Center(int x, int y) const { return area.min + cell * (Vec2(x, y) + 0.5f); }

  Rect area;
  glm::ivec2 count;
  Vec2 cell;
};

std::string Size(Vec2 size) {
  return fmt::format("{:.0f}x{:.0f} px", size.x, size.y);
}

// What a press on the match is meant for: the control that holds it or, for a match that takes no presses
// itself, such as a row or a card, the match. A press on any of its own parts counts.
Handle<GameObject> AimOf(GameObject& object) {
  // For a label inside a button this is the button. A scroll area is passed over, or a plain card
  // in a list would have the whole list as its target.
  const Handle<GameObject> holder = Pointers::PressTargetOf(object);
  return holder && !holder->GetComponent<ScrollArea>() ? holder : Handle<GameObject>(&object);
}

bool IsPartOf(const Handle<GameObject>& pressed, const GameObject& aim) {
  return pressed && !pressed->GetComponent<ScrollArea>() && (pressed == &aim || pressed->IsInside(aim));
}

Reach Unreachable(Handle<GameObject> target, std::string problem) {
  return {std::move(target), std::nullopt, std::move(problem)};
}

Reach ReachIn(const Sighting& sighting, const std::vector<PlacedWidget>& screen) {
  const Handle<GameObject> target = AimOf(*sighting.object);
  const Handle<Control> control = target->GetComponent<Control>();
  if (control && !control->IsInteractable())
    return Unreachable(target, fmt::format("{} is not interactable", target->Path()));

  const Rect onScreen{Vec2(0), Screen::Size()};
  const Rect area =
      Arranger::FrameOf(*target).toScreen.Apply(Arranger::FrameOf(*target).rect).Intersection(onScreen);
  const float touch = TouchTarget();
  if (area.IsEmpty()) return Unreachable(target, fmt::format("{} is off the screen", target->Path()));
  // At a touch size of 88 px the step is 22 px, so a 200x100 target gets 10x5 cells of 20 px. A
  // side of 1920 px would need more than 64 cells, so the step grows to 30 px.
  const SampleGrid grid(area, glm::max(touch / kSamplesAcrossTouch,
                                       glm::max(area.Size().x, area.Size().y) / kMostSamplesAlong));
  // How many cells a fingertip spans, rounded up. An 88 px side has 4 cells of 22 px and needs 4,
  // so it fits; an 86 px side has 4 cells of 21.5 px and needs 5, so it is too small.
  const glm::ivec2 fingertip = glm::max(glm::ivec2(glm::ceil((touch - kRoundingSlack) / grid.cell)), 1);

  // Counts of cells whose middle reaches the target, summed from the bottom-left corner.
  std::vector<int> reached((grid.count.x + 1) * (grid.count.y + 1), 0);
  // The extra row and column at index 0 stay zero, so the sums below need no special case at the
  // edges.
  const auto at = [&](int x, int y) -> int& { return reached[y * (grid.count.x + 1) + x]; };
  Handle<GameObject> cover;
  for (int y = 0; y < grid.count.y; ++y) {
    for (int x = 0; x < grid.count.x; ++x) {
      const Vec2 point = grid.Center(x, y);
      const bool isReached = IsPartOf(Pointers::PressTarget(screen, point), *target);
      if (!isReached && !cover) cover = Pointers::HitTest(screen, point);
      // The sums to the left and below both contain the block diagonally before this cell, so it
      // is taken off once.
      at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + (isReached ? 1 : 0);
    }
  }
  const int reachedCells = at(grid.count.x, grid.count.y);
  // Tested before the size, so that a small object that takes no presses is reported for that and
  // not for being small.
  if (reachedCells == 0 && !Pointers::PressTargetOf(target))
    return Unreachable(target, fmt::format("{} takes no clicks", sighting.object->Path()));
  if (fingertip.x > grid.count.x || fingertip.y > grid.count.y) {
    return Unreachable(target, fmt::format("{} is {}, smaller than the {:.0f} px a fingertip needs",
                                           target->Path(), Size(area.Size()), touch));
  }

  // Tells from four sums whether every cell from `from` up to but not including `to` was reached.
  // The clamp keeps the indexes inside the table.
  const auto isAllReached = [&](glm::ivec2 from, glm::ivec2 to) {
    from = glm::clamp(from, glm::ivec2(0), grid.count);
    to = glm::clamp(to, glm::ivec2(0), grid.count);
    const int inside = at(to.x, to.y) - at(from.x, to.y) - at(to.x, from.y) + at(from.x, from.y);
    return inside == (to.x - from.x) * (to.y - from.y);
  };
  // A person aims at the middle, and off it only as far as they must.
  std::optional<Vec2> best;
  const Vec2 half((touch - kRoundingSlack) / 2);
  // Rounded outwards to take in each cell the centered square touches. On the 200x100 target it
  // spans x 56.5 to 143.5, which is cells 2 to 7, and all 5 rows.
  const glm::ivec2 aroundMiddle = glm::ivec2(glm::floor((area.Center() - half - area.min) / grid.cell));
  const glm::ivec2 aroundEnd = glm::ivec2(glm::ceil((area.Center() + half - area.min) / grid.cell));
  const bool isMiddleClear = isAllReached(aroundMiddle, aroundEnd);
  if (isMiddleClear) best = area.Center();
  for (int y = 0; !isMiddleClear && y + fingertip.y <= grid.count.y; ++y) {
    for (int x = 0; x + fingertip.x <= grid.count.x; ++x) {
      if (!isAllReached({x, y}, glm::ivec2(x, y) + fingertip)) continue;
      // Halfway between the centers of the first and last cell. With 4 cells of 22 px from 0, that
      // is (11 + 77) / 2 = 44.
      const Vec2 middle = (grid.Center(x, y) + grid.Center(x + fingertip.x - 1, y + fingertip.y - 1)) * 0.5f;
      if (!best || glm::distance(middle, area.Center()) < glm::distance(*best, area.Center())) best = middle;
    }
  }
  if (best) {
    // The press may go to a control inside the target, which can be disabled while the target is
    // not.
    const Handle<GameObject> pressed = Pointers::PressTarget(screen, *best);
    const Handle<Control> pressedControl = pressed->GetComponent<Control>();
    if (pressedControl && !pressedControl->IsInteractable())
      return Unreachable(target, fmt::format("{} is not interactable", pressed->Path()));
    return {target, best, ""};
  }
  // What lies over the middle explains more than the first cover the sampling met, since the
  // middle is where a person would aim.
  if (const Handle<GameObject> middle = Pointers::HitTest(screen, area.Center());
      middle && !IsPartOf(Pointers::PressTarget(screen, area.Center()), *target))
    cover = middle;
  const std::string covering = cover ? fmt::format(" by {}", cover->Path()) : "";
  if (reachedCells == 0) return Unreachable(target, fmt::format("{} is covered{}", target->Path(), covering));
  return Unreachable(target, fmt::format("{} is covered{} but for slivers, none of which a {:.0f} px "
                                         "fingertip fits in",
                                         target->Path(), covering, touch));
}

}  // namespace

Reach ReachOf(const Sighting& sighting) {
  // Uses the whole arrangement and not ShownWidgets, so that widgets too faint to show still take
  // part in the hit tests.
  return ReachIn(sighting, Arranger::ArrangeScreen());
}

std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  for (const PlacedWidget& placed : ShownWidgets()) {
    const auto* label = dynamic_cast<const Text*>(placed.widget);
    if (label && !label->GetText().empty()) texts.push_back(PlainText(*label));
  }
  return texts;
}

std::string DescribeScreen() {
  const std::vector<PlacedWidget> screen = Arranger::ArrangeScreen();
  std::string lines = fmt::format("On screen in scene '{}':\n", Scenes::ActiveName());
  for (const PlacedWidget& placed : ShownWidgets()) {
    GameObject& object = placed.widget->Host();
    if (const auto* label = dynamic_cast<const Text*>(placed.widget); label && !label->GetText().empty()) {
      lines += fmt::format("  \"{}\" in {}\n", PlainText(*label), object.Path());
    } else if (dynamic_cast<const Control*>(placed.widget)) {
      // The arrangement made above serves all the controls. A problem already names the object's
      // path, so it is printed in place of the path.
      const std::string problem = ReachIn({object, ShownArea(placed.frame, placed.clip)}, screen).problem;
      lines +=
          fmt::format("  [{}] {}\n", TypeName(*placed.widget), problem.empty() ? object.Path() : problem);
    }
  }
  return lines;
}

}  // namespace vorrak
