/*
 * Changes a widget if its handle is set and does nothing if it is null, so callers need no checks
 * of their own. ShowNumber relies on ShowText for that test.
 */
#include "ui/kit/optional_widgets.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {

void ShowText(const Handle<Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void ShowNumber(const Handle<Text>& label, int number) {
  ShowText(label, std::to_string(number));
}

void ShowSprite(const Handle<Image>& image, Sprite sprite) {
  if (image) image->SetSprite(std::move(sprite));
}

void SetShown(const Handle<GameObject>& object, bool isShown) {
  if (object) object->SetActive(isShown);
}

}  // namespace vorrak
