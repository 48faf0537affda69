/*
 * Registers the fields of a world label and fills its text from `term` on waking.
 */
#include "engine/draw/world_text.h"

#include "engine/engine.h"
#include "engine/localization.h"

namespace vorrak {

VORRAK_TYPE(WorldText);

void WorldText::Describe(Type<WorldText>& type) {
  type.Field("text", &WorldText::text)
      .Field("term", &WorldText::term)
      .Field("fontSize", &WorldText::fontSize)
      .Field("unitsPerPoint", &WorldText::unitsPerPoint)
      .Field("isHeading", &WorldText::isHeading)
      .Field("color", &WorldText::color)
      .Field("glowColor", &WorldText::glowColor)
      .Field("facesCamera", &WorldText::facesCamera)
      .Field("isDrawnInWorld", &WorldText::isDrawnInWorld)
      .Method("SetText", &WorldText::SetText);
}

void WorldText::Awake() {
  // Looked up once, over any `text` set before; a later SetText stays, and a later change of
  // `term` has no effect here.
  if (term) text = Localization::Get(term.name);
}

}  // namespace vorrak
