#include "client/onboarding/assistant_text_animation.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace vorrak {

VORRAK_TYPE(ExecutiveAssistantTextAnimation);

void ExecutiveAssistantTextAnimation::Describe(Type<ExecutiveAssistantTextAnimation>& type) {
  type.Field("charactersPerSecond", &ExecutiveAssistantTextAnimation::charactersPerSecond);
}

void ExecutiveAssistantTextAnimation::Start() {
  label = GetComponent<Text>();
  if (!label || charactersPerSecond <= 0) {
    Destroy();
    return;
  }
  textToInput = label->GetText();
  characterIndex = 0;
  label->SetText("");
  typing = std::make_unique<PausableRoutine>(*this, [this] { return TypeNext(); });
  typing->Start();
}

// Hiding the words ends the run; the steps stand where they were, so starting again goes on from there.
void ExecutiveAssistantTextAnimation::OnEnable() {
  if (!typing) return;
  typing->Resume();
  typing->Start();
}

void ExecutiveAssistantTextAnimation::OnDisable() {
  if (typing) typing->Pause();
}

// The text typed so far ends a word when what follows is a space or a line break.
bool ExecutiveAssistantTextAnimation::IsWordEnd(std::size_t index) const {
  const char next = textToInput[index];
  return next == ' ' || next == '\n';
}

std::optional<Wait> ExecutiveAssistantTextAnimation::TypeNext() {
  if (!hasLetAFramePass) {
    hasLetAFramePass = true;
    return NextFrame();
  }
  if (characterIndex >= textToInput.size()) return std::nullopt;
  const double delay = 1.0 / charactersPerSecond;
  const auto perFrame = static_cast<std::size_t>(Time::Delta() / delay);
  characterIndex = std::min(textToInput.size(), characterIndex + std::max<std::size_t>(1, perFrame));
  // Never half a word: a word cut short reads as words cut off by the box. This also keeps whole UTF-8
  // characters, whose bytes are never spaces.
  while (characterIndex < textToInput.size() && !IsWordEnd(characterIndex)) ++characterIndex;
  if (label) label->SetText(textToInput.substr(0, characterIndex));
  return Seconds(delay);
}

}  // namespace vorrak
