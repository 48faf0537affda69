/*
 * Passes the TextDisplay calls on to the WorldText on the same object.
 */
#include "presentation/text_display.h"

#include "engine/draw/world_text.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(WorldTextWrapper);

// Looked up on each call and not kept. The object must have a WorldText, since the result is
// dereferenced.
WorldText& WorldTextWrapper::Shown() const {
  return *GetComponent<WorldText>();
}

std::string WorldTextWrapper::GetText() const {
  return Shown().text;
}

bool WorldTextWrapper::IsVisible() const {
  return Shown().IsEnabled();
}

void WorldTextWrapper::SetText(const std::string& text) {
  Shown().SetText(text);
}

void WorldTextWrapper::SetVisibility(bool visible) {
  Shown().SetEnabled(visible);
}

}  // namespace vorrak
