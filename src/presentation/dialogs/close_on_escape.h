#pragma once

#include <vector>

#include "engine/component.h"

namespace vorrak {

class Button;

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

}  // namespace vorrak
