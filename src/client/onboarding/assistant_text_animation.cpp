#include "client/onboarding/assistant_text_animation.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/text.h"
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
  textToInput = DecodeUtf8(label->ReadableText());
  characterIndex = 0;
  label->shownCharacters = 0;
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

void ExecutiveAssistantTextAnimation::OnDestroy() {
  if (label) label->shownCharacters.reset();
}

// How many characters have been typed up to that one, counted only to the end of the last whole word: a
// word cut short reads as words cut off by the box.
int ExecutiveAssistantTextAnimation::WholeWordsUpTo(std::size_t index) const {
  if (index >= textToInput.size()) return static_cast<int>(textToInput.size());
  const std::size_t end = textToInput.find_last_of(U" \n", index);
  return end == std::u32string::npos ? 0 : static_cast<int>(end);
}

std::optional<Wait> ExecutiveAssistantTextAnimation::TypeNext() {
  if (!hasLetAFramePass) {
    hasLetAFramePass = true;
    return NextFrame();
  }
  const double delay = 1.0 / charactersPerSecond;
  const auto perFrame = static_cast<std::size_t>(Time::Delta() / delay);
  characterIndex = std::min(textToInput.size(), characterIndex + std::max<std::size_t>(1, perFrame));
  if (characterIndex >= textToInput.size()) {
    if (label) label->shownCharacters.reset();
    return std::nullopt;
  }
  if (label) label->shownCharacters = WholeWordsUpTo(characterIndex);
  return Seconds(delay);
}

}  // namespace vorrak
