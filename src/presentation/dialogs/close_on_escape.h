#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class Button;
class CanvasGroup;

// Lets Escape, or a phone's back key, do what the window's close or cancel button does. Only the window in
// front answers, so that one press closes one window, and a window in front with none of its buttons
// shown, such as a wait, keeps the press from the ones behind. It goes on the object that holds the
// window's canvas.
class CloseOnEscape : public Component {
 public:
  static void Describe(Type<CloseOnEscape>& type);

 private:
  void Update() override;
  bool IsInFront() const;

  // The first of these that shows is pressed.
  std::vector<Handle<Button>> buttons;
};

// Whether a window that asks for the player's attention shows, whatever lies under it.
bool AWindowShows();

// Keeps its object out of sight and out of reach while a window shows, so that nothing shows through the
// window's shade or over it. It goes beside a canvas group of its own.
class HiddenWhileAWindowShows : public Component {
 public:
  static void Describe(Type<HiddenWhileAWindowShows>& type);

 private:
  void Awake() override;
  void LateUpdate() override;

  Handle<CanvasGroup> group;
  // The group as it was made.
  struct {
    float alpha = 1;
    bool interactable = true;
    bool blocksPointers = true;
  } shown;
  bool hidden = false;
};

// Keeps its object out of sight while one of the named pop-ups shows over it, and brings it back once they
// have gone, so that a short notice that comes where it stands is read whole. A name may go down a path, as
// in "Hero Panel/Level Up"; a pop-up shows while it is active and its canvas group, if it has one, is
// seen. It goes beside a canvas group of its own.
class GivesWayTo : public Component {
 public:
  static void Describe(Type<GivesWayTo>& type);

 private:
  void Awake() override;
  void LateUpdate() override;
  bool IsCovered();

  std::vector<std::string> popups;
  Handle<CanvasGroup> group;
  float shownAlpha = 1;
  bool hidden = false;
};

// Marks a panel that keeps its place while it shows: the short pop-ups that would come where it stands go
// elsewhere.
class KeepsItsPlace : public Component {
 public:
  static void Describe(Type<KeepsItsPlace>&) {}
};

}  // namespace vorrak
