#pragma once

#include <string>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class InputField;

// A field and a button that link the player to the outside player-tracking service under the typed id.
class PlayerTrackingLinker : public Component {
 public:
  static void Describe(Type<PlayerTrackingLinker>& type);

  // An empty id is ignored.
  void LinkButtonPressed();

  Event<std::string> OnLinkButtonPressed;

 private:
  Handle<InputField> inputField;
};

// A button action that opens a fixed web page in the system's browser.
class OpenURL : public Component {
 public:
  static void Describe(Type<OpenURL>& type);

  void OpenLink();

 private:
  std::string link;
};

}  // namespace vorrak
