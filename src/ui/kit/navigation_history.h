#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_event.h"

namespace vorrak {

// Brings a page in and takes it out.
class ViewTransitionEvents : public Component {
 public:
  static void Describe(Type<ViewTransitionEvents>& type);

  void PlayIntro();
  void PlayOutro();

  SceneEvent intro;
  SceneEvent outro;

 private:
  Task Deactivate();

  bool leaveEnabledAfterOutro = false;
  float disableOutroDelay = 0.6f;
};

// The stack of open pages over the main menu.
class NavigationHistory : public Component {
 public:
  static void Describe(Type<NavigationHistory>& type);

  // Takes the current page out, brings that one in and records it.
  void Open(ViewTransitionEvents& page);
  // For a page that has just been brought in. One that is in the stack already moves to its top, except the
  // main menu, which stays the way out of everything and so empties it.
  void AddToHistory(ViewTransitionEvents& page);
  void PlayOutroForCurrent();
  void GoBackInHistory();
  void GoBackToMainMenu();
  void ClearHistory();
  void ToggleButtons(bool on);

  // The page shown is the last.
  const std::vector<Handle<ViewTransitionEvents>>& History() const { return history; }

  // A page that going back has taken off the stack, as it goes out: the player has left it, rather than
  // opened another page over it.
  Event<ViewTransitionEvents&> Left;

 private:
  void Awake() override;
  bool IsAtMainMenu() const { return history.size() == 1 && history.front() == mainMenu; }

  Handle<ViewTransitionEvents> mainMenu;
  // Optional, since the pages of the kit have back buttons of their own.
  Handle<GameObject> backBtn;
  std::vector<Handle<ViewTransitionEvents>> history;
};

}  // namespace vorrak
