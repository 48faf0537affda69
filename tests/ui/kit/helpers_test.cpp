/*
 * Tests the small interface components one by one: delays, key bindings, listeners, animation,
 * scrolling, screen shapes and the picture slider. Each test builds its component from text in a
 * fresh TestWorld, steps frames or seconds, and reads the result from the widgets.
 */
#include "engine/draw/camera.h"
#include "engine/draw/screen.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"
#include "ui/kit/animate_to_target.h"
#include "ui/kit/delays.h"
#include "ui/kit/feature_view.h"
#include "ui/kit/listeners.h"

namespace vorrak {
namespace {

using testing::ElementsAre;

TEST(DelayedEvent, CountsDownWhileTheGameIsPausedAndAlsoFiresWhenHidden) {
  TestWorld world;
  GameObject& object = world.Build("{Text: {}, DelayedEvent: {delayInSeconds: 3, text: .}}");
  DelayedEvent& delay = *object.GetComponent<DelayedEvent>();
  int fired = 0;
  delay.delayedEvents.Add(world, [&] { ++fired; });
  world.StepFrames();

  // With the scale at 0 game time stands still, so the countdown can only end if it runs on real
  // time.
  Time::SetScale(0);
  delay.InvokeDelayed();
  std::vector<std::string> shown;
  EXPECT_TRUE(world.StepUntil([&] {
    const std::string& text = object.GetComponent<Text>()->GetText();
    // Only changes are recorded, so the list does not depend on how many frames a second takes.
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    return fired == 1;
  }));
  EXPECT_THAT(shown, ElementsAre("3", "2", "1", ""));

  Time::SetScale(1);
  object.SetActive(false);
  delay.InvokeDelayed();
  // 2.8 seconds are just short of the delay of 3, and the 0.4 below pass it. The two steps show
  // that hiding the object neither hurries nor stops the event.
  world.StepSeconds(2.8);
  EXPECT_EQ(fired, 1);
  world.StepSeconds(0.4);
  EXPECT_EQ(fired, 2);
}

TEST(DelayedInteractable, GivesTheButtonBackEvenIfItsPageWasLeft) {
  TestWorld world;
  GameObject& object = world.Build("{Button: {}, DelayedInteractable: {}}");
  object.GetComponent<DelayedInteractable>()->DelayInteractable(1);
  EXPECT_FALSE(object.GetComponent<Button>()->IsInteractable());
  // Hidden while the wait is running. A wait that stopped with its object would leave the button
  // dead when the page is opened again.
  object.SetActive(false);
  world.StepSeconds(1.1);
  EXPECT_TRUE(object.GetComponent<Button>()->IsInteractable());
}

// Q goes down after Shift, so there is no frame in which both are newly pressed, and OnDown fires
// 0 times. Holding counts the frame of Q's press and the two that follow, which makes 3.
TEST(KeyBinding, NeedsAllItsKeysInTheChosenState) {
  for (const auto& [type, expected] : {std::pair{"OnHoldingDown", 3}, {"OnDown", 0}, {"OnUp", 1}}) {
    TestWorld world;
    PlayerDriver player(world);
    int fired = 0;
    // Doubled braces are how fmt writes a literal brace; only the single pair is filled with the
    // type.
    world.Build(fmt::format("KeyBinding: {{keys: [Shift, Q], type: {}}}", type))
        .GetComponent<KeyBinding>()
        ->OnBinded.Add(world, [&] { ++fired; });
    player.SetKey(Key::Shift, true);
    player.SetKey(Key::Q, true);
    player.Frames(2);
    // Shift is released through the feed, without a step of the player, so both keys go up in the
    // same frame. Released one after the other, they would not give OnUp its single call.
    InputFeed::SetKey(Key::Shift, false);
    player.SetKey(Key::Q, false);
    EXPECT_EQ(fired, expected) << type;
  }
}

TEST(Listeners, PassOnWhatOtherWidgetsReport) {
  TestWorld world;
  GameObject& root = world.Build(R"(
MultiButtonListener: {buttons: [One, "", Two], handlers: [{call: Toggle, target: Lamp}]}
EventListener: {eventName: Toggle/onChanged, prefab: Two, listener: [{hide: One}]}
EventListener#2: {eventName: Button/onClick, prefab: Two}
children: [{name: One, Button: {}}, {name: Two, Button: {}, Toggle: {}}, {name: Lamp}]
)");
  root.FindChild("Two")->GetComponent<Button>()->Click();
  EXPECT_FALSE(root.FindChild("Lamp")->IsActive());

  // The listeners come in the order they are written: the toggle's first, the button's second.
  const auto listeners = root.GetComponents<EventListener>();
  listeners[0]->BindListenerToDelegate();
  root.FindChild("Two")->GetComponent<Toggle>()->SetOn(true);
  EXPECT_FALSE(root.FindChild("One")->IsActive());
  // The scene was built without complaint; an event that cannot be bound is reported only when
  // binding is tried.
  EXPECT_THROW(listeners[1]->BindListenerToDelegate(), DataError);
}

TEST(AnimateToTarget, LandsExactlyOnTheLatestTarget) {
  TestWorld world;
  GameObject& root = world.Build(R"(
children:
  - {name: Marker, rect: {}, AnimateToTarget: {animationSpeed: 2}}
  - {name: A, rect: {offset: [500, 0]}}
  - {name: B, rect: {offset: [0, 80]}}
)");
  const auto rect = [&](std::string_view name) -> RectTransform& {
    return RectTransform::Of(*root.FindChild(name));
  };
  for (const char* target : {"A", "B"}) {
    // B is set two frames after A, while the marker is still on its way. The final offset of
    // exactly (0, 80) shows that nothing of A's 500 is left over.
    root.GetComponentInChildren<AnimateToTarget>()->MoveToTarget(rect(target));
    world.StepFrames(2);
    EXPECT_NE(rect("Marker").offset, rect(target).offset);
  }
  world.StepSeconds(0.6);
  EXPECT_EQ(rect("Marker").offset, Vec2(0, 80));
}

TEST(ScrollEdgeFader, HintsAtTheEndsThatHideSomething) {
  TestWorld world;
  GameObject& list = world.Build(R"(
extends: ui/kit/scroll_list
ScrollEdgeFader: {fadeRange: [0.05, 0.95], edge1: Below, edge2: Above}
Content/: {rect: {size: [0, 5000]}}
children: [{name: Below}, {name: Above}]
)");
  // Position 1 is the top of the list and 0 the bottom. At 1.0, above the 0.95 of the range,
  // nothing is hidden above, so only Below shows; at 0.0, under 0.05, only Above does. In the
  // middle both show.
  for (const auto& [position, below, above] :
       {std::tuple{1.0f, true, false}, {0.5f, true, true}, {0.0f, false, true}}) {
    list.GetComponent<ScrollArea>()->SetNormalizedPosition({0, position});
    world.StepFrames();
    EXPECT_EQ(list.FindChild("Below")->IsActive(), below) << position;
    EXPECT_EQ(list.FindChild("Above")->IsActive(), above) << position;
  }
}

TEST(ScreenShape, ChoosesSetScaleAndFieldOfViewByAspect) {
  // Over a height of 900 the widths give ratios of about 2.22, 1.67, 1.6, 1.5, 1.33 and 1.22. The
  // first is wider than 16:9 and still takes that set. Only 16:10 has a scale of its own, and the
  // field of view changes between 1.5 and 1.33.
  for (const auto& [width, set, scale, fieldOfView] :
       std::vector<std::tuple<int, std::string, float, float>>{{2000, "Wide", 1, 40},
                                                               {1500, "5x3", 1, 40},
                                                               {1440, "16x10", 0.5f, 40},
                                                               {1350, "3x2", 1, 40},
                                                               {1200, "4x3", 1, 70},
                                                               {1100, "", 1, 70}}) {
    TestWorld world;
    // Set before the scene is built, so its components find the final size when they start.
    Screen::SetResolution(width, 900);
    GameObject& root = world.Build(R"(
tag: MainCamera
rect: {}
Camera: {}
FOVScaler: {iPadFOV: 70, iPhoneFOV: 40}
ResolutionScaler: {scalesByRatio: [{ratio: _16x10, scale: 0.5}]}
AspectRatioGUIController: {sixteenByNine: [Wide], fiveByThree: [5x3], sixteenByTen: [16x10], threeByTwo: [3x2], fourByThree: [4x3]}
children: [{name: Wide, active: false}, {name: 5x3, active: false}, {name: 16x10, active: false},
           {name: 3x2, active: false}, {name: 4x3, active: false}]
)");
    world.StepFrames();
    // Compares every child, so a second set left active fails as well as a missing one.
    for (const auto& child : root.Children()) EXPECT_EQ(child->IsActive(), child->Name() == set) << width;
    EXPECT_EQ(root.LocalScale(), Vec3(scale, scale, 1)) << width;
    EXPECT_EQ(root.GetComponent<Camera>()->fieldOfView, fieldOfView) << width;
  }
}

TEST(FeatureView, SlidesThroughItsPicturesWithOneDotForEach) {
  TestWorld world;
  GameObject& root = world.Build(R"(
FeatureView: {slideTime: 1, thumbnailPadding: 30, highlight: kit/circle, startThumb: Dots/Dot, holder1: One, holder2: Two}
children:
  - {name: One, Image: {}}
  - {name: Two, Image: {}}
  - {name: Dots, children: [{name: Dot, rect: {size: 16}, Image: {sprite: kit/ring}}]}
)");
  FeatureView& view = *root.GetComponent<FeatureView>();
  const auto dots = [&] {
    std::vector<std::string> all;
    for (const auto& dot : root.FindChild("Dots")->GetComponentsInChildren<Image>()) {
      all.push_back(fmt::format("{} {}", dot->GetRect().offset.x, dot->sprite.name));
    }
    return all;
  };
  // Bound once, before any pictures are set: the view must swap the sprite in this image and not
  // replace the image.
  const Image& shown = *root.FindChild("One")->GetComponent<Image>();

  view.SetImages({{"a"}, {"b"}, {"c"}});
  // A little more than one slide time, so the second dot is lit. The first holder still has
  // picture a until the animation reports its end, and only then takes b.
  world.StepSeconds(1.2);
  EXPECT_THAT(dots(), ElementsAre("-30 kit/ring", "0 kit/circle", "30 kit/ring"));
  EXPECT_EQ(shown.sprite.name, "a");
  view.OnAnimationFinish();
  EXPECT_EQ(shown.sprite.name, "b");

  // Fewer pictures must also remove dots. The single one sits at 0, the middle of the row, and
  // stays lit after a slide time has passed.
  view.SetImages({{"d"}});
  world.StepSeconds(1.2);
  EXPECT_THAT(dots(), ElementsAre("0 kit/circle"));
}

}  // namespace
}  // namespace vorrak
