#pragma once

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

// The main menu's way into the career page, which not every account has.
class MainMenu : public Component {
 public:
  static void Describe(Type<MainMenu>& type);

  void OnCareerClick() { CareerButtonClicked.Raise(); }
  void ShowCareerView() { HandleCareerAvaiable.Raise(); }
  void ShowCareerUnavailableView() { HandleCareerUnavailable.Raise(); }

  SceneEvent HandleCareerAvaiable;
  SceneEvent HandleCareerUnavailable;
  Event<> CareerButtonClicked;
};

}  // namespace vorrak
