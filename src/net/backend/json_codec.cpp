/*
 * Checks and reads the scalar JSON values for the templates of json_codec.h, and builds the errors
 * they throw. A scalar reader does not know where its value stands, so it throws with an empty
 * path; RethrowWithin adds one step at each level on the way out.
 */
#include "net/backend/json_codec.h"

#include "engine/text.h"

namespace vorrak::backend {

// The base class is initialised before the members, so the message can still use `path` before it
// is moved into `field`. An empty path reads as "The value must be a number".
FieldError::FieldError(std::string path, const std::string& problem)
    : DataError((path.empty() ? "The value" : path) + " " + problem),
      field(std::move(path)),
      problem(problem) {}

namespace codec {

void RequireKind(const Value& value, Value::Kind kind, const char* name) {
  if (value.GetKind() != kind) throw FieldError("", std::string("must be ") + name);
}

// Throws a new error because the message contains the path. For example, "prices" becomes
// "3.prices" within the list item and "items.3.prices" within the record.
void RethrowWithin(const std::string& step, const FieldError& error) {
  throw FieldError(error.field.empty() ? step : step + "." + error.field, error.problem);
}

void ReadScalar(bool& field, const Value& value) {
  RequireKind(value, Value::Kind::Bool, "true or false");
  field = value.AsBool();
}

void ReadScalar(int& field, const Value& value) {
  RequireKind(value, Value::Kind::Number, "a number");
  const std::optional<int> number = ParseInt(value.AsString());
  if (!number) throw FieldError("", "must be a whole number of 32 bits");
  field = *number;
}

void ReadScalar(std::string& field, const Value& value) {
  RequireKind(value, Value::Kind::String, "a text");
  // The text passes only if decoding and encoding it again gives the same bytes.
  field = value.AsString();
  // The databases would cut such a text short or refuse it.
  if (field.find('\0') != std::string::npos || EncodeUtf8(DecodeUtf8(field)) != field) {
    throw FieldError("", "must be UTF-8 without a NUL character");
  }
}

void ReadScalar(UtcSeconds& field, const Value& value) {
  RequireKind(value, Value::Kind::String, "a date");
  const std::optional<DateTime> time = ParseDate(value.AsString());
  if (!time) throw FieldError("", "must be a date");
  // Fractions of a second are dropped, rounding towards the past.
  field = std::chrono::floor<std::chrono::seconds>(*time);
}

}  // namespace codec
}  // namespace vorrak::backend
