// Setters for widgets that a scene may leave out.
#pragma once

#include <string>

#include "engine/data/names.h"
#include "engine/object.h"

namespace vorrak {

class GameObject;
class Image;
class Text;

void ShowText(const Handle<Text>& label, std::string text);
void ShowNumber(const Handle<Text>& label, int number);
void ShowSprite(const Handle<Image>& image, Sprite sprite);
void SetShown(const Handle<GameObject>& object, bool isShown);

}  // namespace vorrak
