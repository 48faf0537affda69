#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

class Text;

// Types the text of the label beside it, a few characters a frame, as the onboarding's assistant speaks.
class ExecutiveAssistantTextAnimation : public Component {
 public:
  static void Describe(Type<ExecutiveAssistantTextAnimation>& type);

 private:
  void Start() override;
  Task TypeOut();

  int charactersPerSecond = 130;
  Handle<Text> label;
  std::string textToInput;
  std::size_t characterIndex = 0;
};

}  // namespace vorrak
