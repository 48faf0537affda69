/*
 * Switches between full screen and window, stores the choice as 1 or 0, and keeps a toggle in line
 * with the screen.
 */
#include "presentation/window_mode.h"

#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/preferences.h"
#include "engine/ui/toggle.h"

namespace vorrak {
namespace {

constexpr std::string_view kFullScreenKey = "Full Screen";

}  // namespace

VORRAK_TYPE(WindowModeToggle);

bool WindowMode::IsFullScreenChosen() {
  return Preferences::GetInt(kFullScreenKey) != 0;
}

void WindowMode::Choose(bool fullScreen) {
  Screen::SetFullScreen(fullScreen);
  Preferences::SetInt(kFullScreenKey, fullScreen ? 1 : 0);
}

void WindowModeToggle::Describe(Type<WindowModeToggle>& type) {
  type.Method("Choose", &WindowModeToggle::Choose);
}

void WindowModeToggle::Awake() {
  if (World::Current().options.platform != Platform::Desktop) Host().SetActive(false);
}

void WindowModeToggle::OnEnable() {
  // Set silently, so that showing the current state doesn't count as a choice by the player and
  // get stored through Choose.
  if (const Handle<Toggle> toggle = GetComponent<Toggle>()) toggle->SetOnSilently(Screen::IsFullScreen());
}

}  // namespace vorrak
