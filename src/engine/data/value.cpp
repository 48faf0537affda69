/*
 * Keeps each scalar as text and converts it only when an accessor asks, so a number is not rounded
 * before its reader picks a type. Accessors check the kind through Require before they use the
 * text, items or members, and a mismatch ends in Fail, which throws DataError with the location
 * the value carries. Null is the one flexible kind: it reads as an empty list or map, and the
 * non-const Items and Members turn it into a real one, which is how Append and Set can build a
 * tree from an empty value.
 */
#include "engine/data/value.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/text.h"

namespace vorrak {
namespace {

// Indexed by the enum's own numbers, so the names must stay in the order of `Kind`: Kind::List is
// 4 and gives "a list".
std::string_view Describe(Value::Kind kind) {
  constexpr std::string_view kNames[] = {"nothing", "true or false", "a number", "a text", "a list", "a map"};
  return kNames[static_cast<int>(kind)];
}

// JSON has no number for NaN or infinity, so both become null.
template <class Number>
Value FiniteOrNull(Number number) {
  return std::isfinite(number) ? Value(Value::Kind::Number, fmt::format("{}", number)) : Value();
}

template <class Number>
Number Checked(const Value& value, std::optional<Number> number, std::string_view wanted) {
  if (!number) value.Fail(fmt::format("expected {}, found {}", wanted, value.AsString()));
  return *number;
}

}  // namespace

// The special members are defined here and not in the header because `Member` holds a Value, and
// so is complete only after the class.
Value::Value() = default;
Value::Value(int number) : Value(std::int64_t{number}) {}
Value::Value(std::int64_t number) : Value(Kind::Number, std::to_string(number)) {}
Value::Value(float number) : Value(FiniteOrNull(number)) {}
Value::Value(double number) : Value(FiniteOrNull(number)) {}
Value::Value(std::string text) : Value(Kind::String, std::move(text)) {}
Value::Value(std::string_view text) : Value(std::string(text)) {}
// A literal converts equally well to std::string and std::string_view, so without this overload
// the call would be ambiguous. The pointer must not be null.
Value::Value(const char* text) : Value(std::string(text)) {}
Value::Value(Kind kind, std::string text) : kind(kind), text(std::move(text)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value::~Value() = default;

// By value, so that a tree can be replaced with one of its own branches.
Value& Value::operator=(Value other) noexcept {
  kind = other.kind;
  line = other.line;
  text = std::move(other.text);
  items = std::move(other.items);
  members = std::move(other.members);
  file = std::move(other.file);
  return *this;
}

Value Value::List() {
  return {Kind::List, ""};
}

Value Value::List(std::vector<Value> items) {
  Value list = List();
  list.items = std::move(items);
  return list;
}

Value Value::Map() {
  return {Kind::Map, ""};
}

// Duplicate keys are not checked here. Find would give the first of them, while Erase removes them
// all.
Value Value::Map(std::vector<Member> members) {
  Value map = Map();
  map.members = std::move(members);
  return map;
}

void Value::Require(Kind wanted) const {
  if (kind != wanted) Fail(fmt::format("expected {}, found {}", Describe(wanted), Describe(kind)));
}

bool Value::AsBool() const {
  Require(Kind::Bool);
  return text == "true";
}

int Value::AsInt() const {
  Require(Kind::Number);
  return Checked(*this, ParseInt(text), "a whole number of 32 bits");
}

std::int64_t Value::AsInt64() const {
  Require(Kind::Number);
  return Checked(*this, ParseInt64(text), "a whole number");
}

float Value::AsFloat() const {
  Require(Kind::Number);
  return Checked(*this, ParseFloat(text), "a number in range");
}

double Value::AsDouble() const {
  Require(Kind::Number);
  return Checked(*this, ParseDouble(text), "a number in range");
}

const std::string& Value::AsString() const {
  if (!IsNumber() && !IsBool()) Require(Kind::String);
  return text;
}

const std::vector<Value>& Value::Items() const {
  if (!IsNull()) Require(Kind::List);
  return items;
}

// Merely calling this on a null value makes it a list, so IsNull is false afterwards even if
// nothing is added.
std::vector<Value>& Value::Items() {
  if (IsNull()) kind = Kind::List;
  Require(Kind::List);
  return items;
}

const std::vector<Value::Member>& Value::Members() const {
  if (!IsNull()) Require(Kind::Map);
  return members;
}

std::vector<Value::Member>& Value::Members() {
  if (IsNull()) kind = Kind::Map;
  Require(Kind::Map);
  return members;
}

void Value::Append(Value item) {
  Items().push_back(std::move(item));
}

Value& Value::Set(std::string_view key, Value value) {
  // An existing key keeps its place in the order, but takes the new value's location along with
  // its content.
  if (Value* existing = Find(key)) return *existing = std::move(value);
  // A scalar or a list has no members, so Find gives nothing and Members() throws here. The
  // returned reference lasts only until the members next grow or shrink.
  Members().push_back({std::string(key), std::move(value)});
  return members.back().value;
}

void Value::Erase(std::string_view key) {
  std::erase_if(members, [&](const Member& member) { return member.key == key; });
}

const Value* Value::Find(std::string_view key) const {
  const auto found = std::ranges::find(members, key, &Member::key);
  return found == members.end() ? nullptr : &found->value;
}

Value* Value::Find(std::string_view key) {
  return const_cast<Value*>(std::as_const(*this).Find(key));
}

// A missing key gives a shared null that outlives every tree, so lookups can be chained:
// `v["a"]["b"]` is null when "a" is absent. That null has no location, so an error raised on it
// names no file.
const Value& Value::operator[](std::string_view key) const {
  static const Value kNull;
  const Value* found = Find(key);
  return found ? *found : kNull;
}

const Value& Value::At(std::string_view key) const {
  Require(Kind::Map);
  const Value* found = Find(key);
  if (!found) Fail(fmt::format("`{}` is missing", key));
  return *found;
}

void Value::SetLocation(std::shared_ptr<const std::string> source, int lineNumber) {
  file = std::move(source);
  line = lineNumber;
}

void Value::SetLocation(const Value& other) {
  SetLocation(other.file, other.line);
}

std::string Value::Location() const {
  if (!file) return "";
  return line > 0 ? fmt::format("{}:{}", *file, line) : *file;
}

void Value::Fail(std::string_view problem) const {
  throw DataError(file ? fmt::format("{}: {}", Location(), problem) : std::string(problem));
}

// Compares the text of scalars, so 1 and 1.0 read from a file differ, and so do maps with the same
// members in another order. Locations are left out.
bool Value::operator==(const Value& other) const {
  return kind == other.kind && text == other.text && items == other.items && members == other.members;
}

}  // namespace vorrak
