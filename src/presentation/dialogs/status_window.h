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
  // Text in the player's language that says what went wrong, in the look of an error.
  void ShowError(const std::string& text);
  // For a failure reported by a service: a term is shown in the player's language; any other text
  // is the service's own wording, so it goes to the log and the player reads a general line instead.
  void ShowFailure(const std::string& termOrText);
  void Close() { MessageClosed.Raise(); }
  // Closes whatever is showing by then.
  void DelayClose(float seconds);

  SceneEvent MessageDisplayed;
  SceneEvent MessageClosed;

 private:
  void Show(const std::string& text, bool isError);

  Handle<Text> messageTxt;
  // What shows beside a notice, and beside an error instead.
  Handle<GameObject> noticeLook;
  Handle<GameObject> errorLook;
};

}  // namespace vorrak
