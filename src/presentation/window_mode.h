#pragma once

#include "engine/component.h"

namespace vorrak {

// Whether the game fills the screen or keeps to a window, as the player last chose on this machine.
class WindowMode {
 public:
  // False until the player chooses.
  static bool IsFullScreenChosen();
  // Takes effect before the next frame is drawn, and is kept.
  static void Choose(bool fullScreen);
};

// On a toggle: shows whether the game fills the screen, and is wired to choose it. Phones always fill it,
// so there the toggle hides.
class WindowModeToggle : public Component {
 public:
  static void Describe(Type<WindowModeToggle>& type);

  void Choose(bool fullScreen) { WindowMode::Choose(fullScreen); }

 private:
  void Awake() override;
  // The player may have changed it through the desktop since the toggle last showed.
  void OnEnable() override;
};

}  // namespace vorrak
