// Looks at the current world's interface as a player does. A query is an object's name or a label's whole
// text, in any case. "Loadout Page/Start" looks for "Start" anywhere inside "Loadout Page".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/geometry.h"

namespace vorrak {

struct Sighting {
  Handle<GameObject> object;
  // The part of it that shows, in pixels.
  Rect area;
};

// The matches that show, the topmost first.
std::vector<Sighting> FindShown(std::string_view query);
// A match inside a scroll area, whether or not it is scrolled into view.
Handle<GameObject> FindScrollable(std::string_view query);
// Where a fingertip can press a match, or why it cannot.
struct Reach {
  // What the press goes to: the match, the control that holds it, or the one control inside it that shows.
  Handle<GameObject> target;
  // The middle of the uncovered square, of at least TouchTarget() a side, nearest the middle of the target.
  std::optional<Vec2> point;
  // Empty when there is a point.
  std::string problem;
};

// The side of the square that a fingertip needs, in pixels of this screen.
float TouchTarget();
Reach ReachOf(const Sighting& sighting);

// From back to front, without markup.
std::vector<std::string> ShownTexts();
// A line for each label and control that shows.
std::string DescribeScreen();

}  // namespace vorrak
