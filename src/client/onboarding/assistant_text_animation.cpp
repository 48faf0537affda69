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

// What has been typed up to that character, shown only to the end of its last whole word: a word cut short
// reads as words cut off by the box. It never ends inside a UTF-8 character either, since none of its bytes
// is a space.
std::string ExecutiveAssistantTextAnimation::WholeWordsUpTo(std::size_t index) const {
  if (index >= textToInput.size()) return textToInput;
  const std::size_t end = textToInput.find_last_of(" \n", index);
  return end == std::string::npos ? std::string() : textToInput.substr(0, end);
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
  if (label) label->SetText(WholeWordsUpTo(characterIndex));
  return Seconds(delay);
}

}  // namespace vorrak
