/*
 * Gives the scene named access to the two career events and the click method, whose bodies are
 * inline.
 */
#include "ui/kit/main_menu.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(MainMenu);

void MainMenu::Describe(Type<MainMenu>& type) {
  type.Field("HandleCareerAvaiable", &MainMenu::HandleCareerAvaiable)
      .Field("HandleCareerUnavailable", &MainMenu::HandleCareerUnavailable)
      .Method("OnCareerClick", &MainMenu::OnCareerClick);
}

}  // namespace vorrak
