/*
 * Copies fields of the same name between two described records, walking up the target's base types
 * first.
 */
#include "core/bind.h"

namespace vorrak {

void Bind::Fields(const TypeInfo& sourceType, void* source, const TypeInfo& targetType, void* target) {
  if (targetType.base) Fields(sourceType, source, *targetType.base, targetType.toBase(target));
  for (const FieldInfo& field : targetType.fields) {
    const Bound<FieldInfo> namesake = sourceType.FindField(field.name, source);
    if (!namesake) continue;
    // Comparing the ops pointers stands in for comparing types. Fields copied before a mismatch
    // stay copied.
    if (namesake.info->ops != field.ops)
      throw DataError(fmt::format("the fields '{}' differ in type", field.name));
    field.ops->copy(field.In(target), namesake.info->In(namesake.instance));
  }
}

}  // namespace vorrak
