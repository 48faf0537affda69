#pragma once

#include <string>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Text;

// One line that says what is going on, without getting in the player's way.
class StatusWindow : public Component {
 public:
  static void Describe(Type<StatusWindow>& type);

  void ShowMessage(const std::string& text);
  void Close() { MessageClosed.Raise(); }
  // Closes whatever is showing by then.
  void DelayClose(float seconds);

  SceneEvent MessageDisplayed;
  SceneEvent MessageClosed;

 private:
  Handle<Text> messageTxt;
};

}  // namespace vorrak
