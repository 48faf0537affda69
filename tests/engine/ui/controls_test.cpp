/*
 * Drives buttons, touches, tabs, sliders, lists and text fields as a player would, through pointer
 * and key input. Each test shows a small canvas described in text, records the events it cares
 * about in heard, acts through the driver and compares the record or the state of the widgets. The
 * screen is fixed at 1920 by 1080 with y growing upwards, so positions in the tests can be plain
 * numbers.
 */
#include "engine/draw/screen.h"
#include "engine/ui/pointers.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Being an Object as well lets the fixture own its subscriptions. The world is declared before the
// player, which is built from it.
class Controls : public testing::Test, public Object {
 protected:
  // The text must begin with a line break and indented list items, since it is put straight after
  // the children key.
  void Show(const std::string& children) {
    Screen::SetResolution(1920, 1080);
    canvas = world.Build("Canvas: {}\nchildren:" + children);
  }

  template <class T>
  T& Get(std::string_view name) {
    return *canvas->FindDescendant(name)->GetComponent<T>();
  }

  // Takes events of any signature, because the callback leaves out the arguments.
  void Record(auto& event, std::string what) {
    event.Add(*this, [this, what] { heard.push_back(what); });
  }

  TestWorld world;
  PlayerDriver player{world, {.patience = 2}};
  Handle<GameObject> canvas;
  std::vector<std::string> heard;
};

TEST_F(Controls, AButtonIsClickedOnlyByAReleaseOnItWhileItCanBeReached) {
  Show(R"(
  - name: Group
    CanvasGroup: {}
    children: [{name: Go, extends: ui/kit/primary_button, Label/Text: {text: Play}}]
  - {name: Cover, active: false, Image: {color: clear, blocks: true}}
)");
  Record(Get<Button>("Go").onClick, "click");
  const Vec2 middle = player.PointOf("play");
  player.Click("Group/Play");
  EXPECT_EQ(heard.size(), 1u);

  // Pressed on the button but released elsewhere, which must not count as a click.
  player.Drag(middle, {10, 10});
  Get<CanvasGroup>("Group").interactable = false;
  player.ClickAt(middle);
  // Clicking by name throws and says what is in the way, whereas ClickAt just presses at the point
  // and has no effect.
  EXPECT_THAT([&] { player.Click("Play"); }, ThrowsMessage<DriverError>(HasSubstr("Go is not interactable")));
  Get<CanvasGroup>("Group").interactable = true;
  canvas->FindChild("Cover")->SetActive(true);
  player.ClickAt(middle);
  EXPECT_THAT([&] { player.Click("Play"); }, ThrowsMessage<DriverError>(HasSubstr("Go is covered by")));
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Controls, ATapShorterThanAFrameClicksAndDoesNotReachTheWorldBehind) {
  Show("\n  - {name: Go, rect: {size: 100}, Button: {onClick: [{hide: .}]}}");
  InputFeed::SetTouch(0, TouchPhase::Began, {960, 540});
  // Both phases arrive before one frame. They are spread over two, so the press is seen first and
  // the click follows in the next.
  InputFeed::SetTouch(0, TouchPhase::Ended, {960, 540});
  world.StepFrames();
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
  world.StepFrames();
  EXPECT_FALSE(player.Sees("Go"));
  // The button has hidden itself by now, but the finger still counts as over the interface in the
  // frame of its release.
  EXPECT_TRUE(Pointers::IsOverInterface(0));
  world.StepFrames();
  EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(Controls, EachFingerIsReleasedToWhatItPressed) {
  Show(R"(
  - {name: Stick, rect: {anchor: bottom-left, size: 300}, EventTrigger: {}}
  - {name: Skill, rect: {anchor: bottom-right, size: 300}, Button: {}}
)");
  Record(Get<EventTrigger>("Stick").onDown, "stick down");
  Record(Get<EventTrigger>("Stick").onUp, "stick up");
  Record(Get<Button>("Skill").onClick, "skill");
  player.Press(0, {100, 100});
  player.Press(1, {1800, 100});
  // Finger 0 slides onto Skill while finger 1 holds it. Its release goes back to Stick and gives
  // no second skill.
  player.Move(0, {1800, 100});
  player.Release(1);
  player.Release(0);
  EXPECT_THAT(heard, ElementsAre("stick down", "skill", "stick up"));
}

TEST_F(Controls, TabsShowOnePageAndReportOnlyRealChanges) {
  Show(R"(
  - extends: ui/kit/tabs
    rect: {anchor: stretch-top}
    children:
      - {name: A, extends: ui/kit/tab, Toggle: {isOn: true, shows: $Page A}}
      - {name: B, extends: ui/kit/tab, Toggle: {shows: $Page B}}
  - {name: Page A, Image: {color: gold}}
  - {name: Page B, Image: {color: gold}}
)");
  Record(Get<Toggle>("A").onTurnedOff, "A off");
  Record(Get<Toggle>("B").onChanged, "B changed");
  EXPECT_FALSE(player.Sees("Page B"));
  player.Click("B");
  // Clicking the tab that is already on neither turns it off nor reports a change, and neither
  // does setting it on again.
  player.Click("B");
  Get<Toggle>("B").SetOn(true);
  EXPECT_THAT(heard, ElementsAre("A off", "B changed"));
  EXPECT_TRUE(player.Sees("Page B"));
  EXPECT_FALSE(player.Sees("Page A"));
}

TEST_F(Controls, ASliderFollowsTheDragWithinItsRange) {
  Show("\n  - {name: Volume, extends: ui/kit/slider, Slider: {min: 10, max: 20, wholeNumbers: true}}");
  Slider& slider = Get<Slider>("Volume");
  const Rect track = Get<RectTransform>("Track").ScreenRect();
  // The drag ends far above the track and still counts. A share of 0.78 between 10 and 20 is 17.8,
  // which rounds to 18, and the fill follows the rounded value to 0.8.
  player.Drag(track.Center(), track.At({0.78f, 9}));
  EXPECT_EQ(slider.GetValue(), 18);
  EXPECT_NEAR(slider.fill->ScreenRect().max.x, track.At({0.8f, 0}).x, 0.1f);

  Record(slider.onChanged, "changed");
  // 99 is cut to 20 and reported. Setting 20 afterwards changes nothing, so one event is heard.
  slider.SetValue(99);
  slider.SetValue(20);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Controls, AListScrollsInsteadOfClickingAndHidesWhatIsOutside) {
  Show(R"(
  - name: List
    extends: ui/kit/scroll_list
    rect: {size: [400, 300]}
    Empty/Text: {text: Nobody here}
    Content/: {children: [{name: Row, active: false, rect: {size: [0, 100]}, Button: {}}]}
)");
  player.WaitFor("Nobody here");
  const GameObject& original = *canvas->FindDescendant("Row");
  for (int i = 0; i < 20; ++i) {
    // The original is inactive, and so is its copy until activated below. It serves as the pattern
    // and does not count as a row, which is why the empty text shows at first.
    GameObject& row = Instantiate(original, {.parent = original.Parent()});
    row.SetName(fmt::format("Row {}", i));
    row.SetActive(true);
    Record(row.GetComponent<Button>()->onClick, row.Name());
  }
  ScrollArea& list = Get<ScrollArea>("List");
  player.WaitUntilGone("Nobody here");
  EXPECT_EQ(list.NormalizedPosition().y, 1);
  // The centre of Row 3 lies at least 350 below the top of a list 300 high. It is out of sight
  // there and must not be clicked.
  player.ClickAt(Get<RectTransform>("Row 3").ScreenRect().Center());

  // Begins and ends on rows, yet scrolls by about 200 and clicks none of them.
  player.Drag({960, 420}, {960, 620});
  const float atRelease = list.NormalizedPosition().y;
  EXPECT_LT(atRelease, 0.95f);
  player.Wait(3);
  EXPECT_LT(list.NormalizedPosition().y, atRelease - 0.05f) << "it glides on";

  player.Click("Row 19");
  EXPECT_THAT(heard, ElementsAre("Row 19"));
  player.Scroll({960, 540}, -50);
  EXPECT_NEAR(list.NormalizedPosition().y, 0, 1e-4f);

  for (int i = 1; i < 20; ++i) canvas->FindDescendant(fmt::format("Row {}", i))->Destroy();
  // What is left is shorter than the list, so the scroll position must come back from the bottom
  // to show Row 0.
  player.WaitFor("Row 0");
}

TEST_F(Controls, AFieldEditsByCharactersAndKeepsPasswordsToItself) {
  Show(R"(
  - {name: Name, extends: ui/kit/input, InputField: {maxLength: 6}}
  - {name: Password, extends: ui/kit/input, rect: {offset: [0, -200]}, InputField: {masked: true}}
)");
  InputField& name = Get<InputField>("Name");
  InputField& password = Get<InputField>("Password");
  Record(name.onEndEdit, "name ended");
  Record(password.onEndEdit, "password ended");
  Record(password.onSubmit, "submitted");

  player.Type("Name", "Ñandú");
  const Text& nameLabel = *canvas->FindDescendant("Name")->FindDescendant("Label")->GetComponent<Text>();
  ASSERT_TRUE(nameLabel.caret);
  EXPECT_EQ(nameLabel.caret->position, 5) << "after the fifth character, not byte";
  player.PressKey(Key::Backspace);
  player.PressKey(Key::Home);
  EXPECT_EQ(nameLabel.caret->position, 0);
  // Backspace took the last letter and this takes the first, which leaves and.
  player.PressKey(Key::Delete);
  Input::SetClipboard("é\n<b>too long");
  player.PressKey(Key::V, Key::Control);
  // The paste goes in at the start without its line break. Three of the six characters are taken,
  // so just é<b fits, and the tag stays plain text.
  EXPECT_EQ(name.GetText(), "é<band");
  player.SetKey(Key::W, true);
  EXPECT_FALSE(Input::KeyHeld(Key::W)) << "typing is not steering";

  player.PressKey(Key::Tab);
  player.TypeText("sésame");
  player.PressKey(Key::A, Key::Control);
  player.PressKey(Key::C, Key::Control);
  player.PressKey(Key::Return);
  EXPECT_FALSE(nameLabel.caret) << "only the field being edited shows a caret";
  EXPECT_EQ(password.GetText(), "sésame");
  EXPECT_EQ(player.TextOf("Password/Label"), "••••••");
  // Copying from the masked field leaves the clipboard as it was, with the earlier text.
  EXPECT_THAT(Input::Clipboard(), HasSubstr("too long"));
  EXPECT_THAT(heard, ElementsAre("name ended", "password ended", "submitted"));

  player.Click("Name");
  // Destroying the field in the middle of an edit must also end typing, or keys would stay
  // withheld from the rest of the input.
  name.Host().DestroyNow();
  EXPECT_FALSE(Input::IsTyping());
}

}  // namespace
}  // namespace vorrak
