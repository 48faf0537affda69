/*
 * Narrows a JSON value to the one kind that a reader needs and ends in Value::Fail otherwise, so a
 * caller uses the result without checking its kind again.
 */
#include "content/documents/document_values.h"

namespace vorrak {

const std::string& StringOf(const Value& value) {
  if (!value.IsString()) value.Fail("expected a JSON string");
  return value.AsString();
}

const std::vector<Value>& ArrayOf(const Value& value) {
  if (!value.IsList()) value.Fail("expected a JSON array");
  return value.Items();
}

const Value& ObjectAt(const Value& parent, std::string_view key) {
  const Value& object = parent.At(key);
  if (!object.IsMap()) object.Fail(fmt::format("expected \"{}\" to be a JSON object", key));
  return object;
}

}  // namespace vorrak
