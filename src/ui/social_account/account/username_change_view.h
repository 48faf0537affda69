#pragma once

#include <string>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class InputField;
class UsernameValidator;

// The page on which a new player picks the name that others see.
class UsernameChangeView : public Component {
 public:
  static void Describe(Type<UsernameChangeView>& type);

  // Raises the typed name only when the validator takes it.
  void OnConfirmButtonClicked();
  void ShowChangeSuccessView() { ChangeSuccessful.Raise(); }
  // With a term or a ready text.
  void ShowChangeError(const std::string& error) { ChangeError.Raise(error); }

  SceneEvent ValidatedField;
  SceneEvent ChangeSuccessful;
  SceneEventOf<std::string> ChangeError;
  Event<std::string> ConfirmClicked;

 private:
  Handle<UsernameValidator> validator;
  Handle<InputField> usernameInput;
};

}  // namespace vorrak
