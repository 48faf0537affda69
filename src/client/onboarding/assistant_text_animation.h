#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/pausable_routine.h"
#include "engine/component.h"

namespace vorrak {

class Text;

// Types the text of the label beside it, a few characters a frame, as the onboarding's assistant speaks; a
// word shows once it is typed whole, in the place it keeps when all are there. While the words are out of
// sight the typing waits, and it goes on from the same character when they are shown again.
class ExecutiveAssistantTextAnimation : public Component {
 public:
  static void Describe(Type<ExecutiveAssistantTextAnimation>& type);

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::optional<Wait> TypeNext();
  int WholeWordsUpTo(std::size_t index) const;

  int charactersPerSecond = 130;
  Handle<Text> label;
  // As read, without markup.
  std::u32string textToInput;
  std::size_t characterIndex = 0;
  bool hasLetAFramePass = false;
  std::unique_ptr<PausableRoutine> typing;
};

}  // namespace vorrak
