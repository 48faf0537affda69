/*
 * Registers the component and exposes its id to scene data.
 */
#include "ui/kit/element_id.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(ElementId);

void ElementId::Describe(Type<ElementId>& type) {
  type.Field("id", &ElementId::id);
}

}  // namespace vorrak
