#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorrak {

// Malformed or dangling data. The message begins with the file and line where they are known.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One tree for JSON and YAML. Maps keep their order, and scalars their text.
// Every accessor throws DataError when the value is of another kind.
class Value {
 public:
  enum class Kind { Null, Bool, Number, String, List, Map };
  struct Member;

  Value();
  template <std::same_as<bool> Flag>
  Value(Flag flag) : Value(Kind::Bool, flag ? "true" : "false") {}
  Value(int number);
  Value(std::int64_t number);
  Value(float number);
  Value(double number);
  Value(std::string text);
  Value(std::string_view text);
  Value(const char* text);
  Value(Kind kind, std::string text);
  static Value List();
  static Value List(std::vector<Value> items);
  static Value Map();
  static Value Map(std::vector<Member> members);

  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(Value other) noexcept;
  ~Value();

  // `source` names the text in errors. Nesting is bounded, so both are safe on untrusted input.
  static Value ParseJson(std::string_view json, std::string_view source = "JSON");
  static Value ParseYaml(std::string_view yaml, std::string_view source = "YAML");
  std::string ToJson() const;

  Kind GetKind() const { return kind; }
  bool IsNull() const { return kind == Kind::Null; }
  bool IsBool() const { return kind == Kind::Bool; }
  bool IsNumber() const { return kind == Kind::Number; }
  bool IsString() const { return kind == Kind::String; }
  bool IsList() const { return kind == Kind::List; }
  bool IsMap() const { return kind == Kind::Map; }

  bool AsBool() const;
  int AsInt() const;
  std::int64_t AsInt64() const;
  float AsFloat() const;
  double AsDouble() const;
  // Also gives the text of a number or a flag.
  const std::string& AsString() const;

  // Null counts as an empty list or map, and becomes one when changed.
  const std::vector<Value>& Items() const;
  std::vector<Value>& Items();
  const std::vector<Member>& Members() const;
  std::vector<Member>& Members();
  void Append(Value item);
  Value& Set(std::string_view key, Value value);
  void Erase(std::string_view key);

  // Nothing when the key is absent or this is no map.
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  // Null when the key is absent.
  const Value& operator[](std::string_view key) const;
  // Throws when the key is absent.
  const Value& At(std::string_view key) const;

  void SetLocation(std::shared_ptr<const std::string> source, int lineNumber);
  void SetLocation(const Value& other);
  // "file:line", or empty for a value made in code.
  std::string Location() const;
  [[noreturn]] void Fail(std::string_view problem) const;

  bool operator==(const Value& other) const;

 private:
  void Require(Kind wanted) const;

  Kind kind = Kind::Null;
  int line = 0;
  std::string text;
  std::vector<Value> items;
  std::vector<Member> members;
  std::shared_ptr<const std::string> file;
};

struct Value::Member {
  std::string key;
  Value value;

  bool operator==(const Member&) const = default;
};

}  // namespace vorrak
