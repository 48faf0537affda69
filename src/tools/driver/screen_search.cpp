#include "tools/driver/screen_search.h"

#include "engine/engine.h"
#include "engine/ui/arranger.h"
#include "engine/ui/markup.h"
#include "engine/ui/pointers.h"
#include "engine/ui/widgets.h"

namespace vorrak {
namespace {

constexpr float kFaintest = 0.1f;

std::string PlainText(const Text& label) {
  return label.rich ? StripMarkup(label.GetText()) : label.GetText();
}

bool IsCalled(const GameObject& object, std::string_view name) {
  if (EqualsIgnoreCase(object.Name(), name)) return true;
  const Handle<Text> label = object.GetComponent<Text>();
  return label && label->IsEnabled() && EqualsIgnoreCase(PlainText(*label), name);
}

// Every slash is tried, since a text such as "3 / 20" may hold one too.
bool Matches(const GameObject& object, std::string_view query) {
  if (IsCalled(object, query)) return true;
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
    return !placed.widget->IsSolid() && (!graphic || graphic->color.a < kFaintest);
  });
  return widgets;
}

}  // namespace

std::vector<Sighting> FindShown(std::string_view query) {
  std::vector<Sighting> found;
  std::set<const GameObject*> tried;
  const std::vector<PlacedWidget> widgets = ShownWidgets();
  for (auto placed = widgets.rbegin(); placed != widgets.rend(); ++placed) {
    GameObject* object = &placed->widget->Host();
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
    for (const Handle<RectTransform>& rect : placed.widget->Host().GetComponentsInChildren<RectTransform>()) {
      if (Matches(rect->Host(), query)) return rect->Host();
    }
  }
  return {};
}

std::string WhyNotClickable(const Sighting& sighting) {
  const GameObject& object = *sighting.object;
  const Handle<GameObject> hit = Pointers::HitTest(sighting.area.Center());
  const Handle<GameObject> target = Pointers::PressTarget(sighting.area.Center());
  const auto isRelated = [&](const GameObject& other) {
    return &other == &object || other.IsInside(object) || object.IsInside(other);
  };
  if (hit && !isRelated(*hit) && target != &object)
    return fmt::format("{} is covered by {}", object.Path(), hit->Path());
  if (!target || target->GetComponent<ScrollArea>()) return fmt::format("{} takes no clicks", object.Path());
  const Handle<Control> control = target->GetComponent<Control>();
  return control && !control->IsInteractable() ? fmt::format("{} is not interactable", target->Path()) : "";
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
  std::string lines = fmt::format("On screen in scene '{}':\n", Scenes::ActiveName());
  for (const PlacedWidget& placed : ShownWidgets()) {
    GameObject& object = placed.widget->Host();
    if (const auto* label = dynamic_cast<const Text*>(placed.widget); label && !label->GetText().empty()) {
      lines += fmt::format("  \"{}\" in {}\n", PlainText(*label), object.Path());
    } else if (dynamic_cast<const Control*>(placed.widget)) {
      const std::string problem = WhyNotClickable({object, ShownArea(placed.frame, placed.clip)});
      lines +=
          fmt::format("  [{}] {}\n", TypeName(*placed.widget), problem.empty() ? object.Path() : problem);
    }
  }
  return lines;
}

}  // namespace vorrak
