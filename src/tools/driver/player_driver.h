#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/input/input.h"

namespace vorrak {

class World;

// What the player wanted and could not do, followed by what was on the screen.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DriverOptions {
  // Runs one frame of everything that has to go on: all the worlds of a group, or one in real time.
  // Without it, the driver steps its own world by a thirtieth of a second.
  std::function<void()> step;
  // Saves a picture, for a world that has a device.
  std::function<void(const std::filesystem::path&)> screenshot;
  // Taps and drags with a finger instead of the mouse.
  bool usesTouch = false;
  // How long the player waits for anything, in real seconds of the world.
  double patience = 10;
};

// Plays a world as a person would, through its input and real hit-testing, so that a hidden, covered,
// disabled or too small button fails: a click needs an uncovered square of the art direction's touch size,
// and lands in the middle of it. Queries are described in screen_search.h. Every action runs frames, and
// throws DriverError when it runs out of patience.
class PlayerDriver {
 public:
  explicit PlayerDriver(World& world, DriverOptions options = {});

  // These only look.
  bool Sees(std::string_view query) const;
  bool CanClick(std::string_view query) const;
  // Whether any label that shows contains that.
  bool SeesText(std::string_view part) const;
  std::string DescribeScreen() const;
  // The pixel at which the main camera shows that place.
  Vec2 PointOf(Vec3 worldPoint) const;

  void Frames(int count = 1);
  void Wait(double seconds);
  void WaitUntil(std::string_view what, const std::function<bool()>& done,
                 std::optional<double> seconds = {});
  GameObject& WaitFor(std::string_view query, std::optional<double> seconds = {});
  void WaitForText(std::string_view part, std::optional<double> seconds = {});
  void WaitUntilGone(std::string_view query, std::optional<double> seconds = {});
  // The text of the match, or of the first label inside it.
  std::string TextOf(std::string_view query);
  // Where a fingertip presses a match without touching anything else, once it takes clicks and has come to
  // rest. Scrolls to it if need be.
  Vec2 PointOf(std::string_view query);

  void Click(std::string_view query) { ClickAt(PointOf(query)); }
  void ClickAt(Vec2 point);
  // Presses, moves there in at least that many steps, none of them long, and lets go.
  void Drag(Vec2 from, Vec2 to, int frames = 8);
  void Scroll(Vec2 point, float notches);
  // Moves two fingers, side by side about that point, from one distance apart to another.
  void Pinch(Vec2 center, float fromDistance, float toDistance, int frames = 8);

  // For holds and for several fingers at once. A pointer is a finger's id or kMousePointer.
  void Press(int pointerId, Vec2 point);
  void Move(int pointerId, Vec2 point);
  void Release(int pointerId);

  // Clicks a field and replaces what it holds.
  void Type(std::string_view query, std::string text);
  void TypeText(std::string text);
  void PressKey(Key key, std::optional<Key> modifier = {});
  void SetKey(Key key, bool down);

  // Does nothing without the option.
  void Screenshot(const std::filesystem::path& path);

 private:
  int MainPointer() const { return options.usesTouch ? 0 : kMousePointer; }
  // Failing, it adds what `why` says.
  void WaitUntil(std::string_view what, const std::function<bool()>& done, std::optional<double> seconds,
                 const std::function<std::string()>& why);
  void ScrollTowards(std::string_view query);
  [[noreturn]] void Fail(std::string_view problem) const;

  World& world;
  DriverOptions options;
};

}  // namespace vorrak
