/*
 * Converts between JSON text and Value trees. For reading, nlohmann's parser sends events to a
 * TreeBuilder, which keeps a stack of open containers and hands each finished one to the container
 * around it, the outermost becoming `root`. For writing, AppendJson walks the tree recursively and
 * appends to a single string without whitespace.
 */
#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/data/value.h"
#include "engine/text.h"

namespace vorrak {
namespace {

// How many containers may be open at once; opening a 65th throws. AppendJson recurses once per
// level, so this also bounds its stack for parsed texts.
constexpr std::size_t kMaxDepth = 64;

// A repeated key keeps its first place and its last value.
void DropRepeatedKeys(std::vector<Value::Member>& members) {
  std::unordered_map<std::string, std::size_t> places;
  std::vector<Value::Member> unique;
  for (Value::Member& member : members) {
    // `places` holds each key's index in `unique`: `{"a":1,"b":2,"a":3}` becomes `{"a":3,"b":2}`.
    // The key is copied into the map before the member is moved from.
    const auto [place, isNew] = places.emplace(member.key, unique.size());
    if (isNew) unique.emplace_back();
    unique[place->second] = std::move(member);
  }
  members = std::move(unique);
}

// Receives the parser's events.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string_view source) : source(std::make_shared<const std::string>(source)) {}

  bool null() { return Add({}); }
  bool boolean(bool flag) { return Add(flag); }
  bool number_integer(std::int64_t number) { return Add(number); }
  // Goes through text because the upper half of the unsigned range does not fit std::int64_t.
  bool number_unsigned(std::uint64_t number) { return Add({Value::Kind::Number, std::to_string(number)}); }
  // Keeps the literal as written, so no digits are lost to a double.
  bool number_float(double, const std::string& text) { return Add({Value::Kind::Number, text}); }
  bool string(std::string& text) { return Add(std::move(text)); }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool start_object(std::size_t) { return Open(Value::Map()); }
  bool start_array(std::size_t) { return Open(Value::List()); }
  bool end_array() { return Close(); }

  bool key(std::string& name) {
    // The member starts with a null value; the event that follows a key delivers the value, which
    // Add puts into this last member.
    open.back().Members().push_back({std::move(name), {}});
    return true;
  }

  bool end_object() {
    // Only at the end of the object are all its keys known.
    DropRepeatedKeys(open.back().Members());
    return Close();
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) {
    // Throwing here is why ParseJson need not look at the result of `sax_parse`.
    throw DataError(fmt::format("{}: malformed JSON at byte {}", *source, position));
  }

  Value root;

 private:
  bool Add(Value value) {
    // The events carry no line number, so 0 is given with the source.
    value.SetLocation(source, 0);
    if (open.empty()) {
      root = std::move(value);
    } else if (open.back().IsList()) {
      open.back().Append(std::move(value));
    } else {
      open.back().Members().back().value = std::move(value);
    }
    return true;
  }

  bool Open(Value container) {
    if (open.size() == kMaxDepth) throw DataError(*source + ": nested too deeply");
    open.push_back(std::move(container));
    return true;
  }

  bool Close() {
    Value closed = std::move(open.back());
    // Popped before Add, which must see the enclosing container as the innermost open one.
    open.pop_back();
    return Add(std::move(closed));
  }

  std::shared_ptr<const std::string> source;
  std::vector<Value> open;
};

// Most texts are printable ASCII that needs no escape, and go straight in.
void AppendQuoted(std::string& json, const std::string& text) {
  // Bytes of UTF-8 sequences fail this test whether `char` is signed or not: they are either
  // negative or above `~`.
  const bool isPlain = std::ranges::all_of(
      text, [](char letter) { return letter >= ' ' && letter <= '~' && letter != '"' && letter != '\\'; });
  if (!isPlain) {
    // Invalid UTF-8 is written as the replacement character; the default handler would throw.
    json += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  json += '"';
  json += text;
  json += '"';
}

// A whole number such as "-12" or "0", which is also a JSON number.
bool IsPlainInteger(std::string_view text) {
  // Leading zeros are refused as in JSON: `007` fails, `0` and `-0` pass, and a lone `-` fails
  // because nothing is left.
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && (text == "0" || text.front() != '0') &&
         std::ranges::all_of(text, [](char letter) { return letter >= '0' && letter <= '9'; });
}

void AppendJson(std::string& json, const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Null:
      json += "null";
      return;
    case Value::Kind::Bool:
      json += value.AsString();
      return;
    // Text that is valid JSON is copied digit for digit, the cheap integer test sparing most whole
    // numbers the parser. `.5` fails both tests and is written as `0.5`.
    case Value::Kind::Number:
      // YAML allows forms such as ".5" that JSON does not.
      json += IsPlainInteger(value.AsString()) || nlohmann::json::accept(value.AsString())
                  ? value.AsString()
                  : fmt::format("{}", value.AsDouble());
      return;
    case Value::Kind::String:
      return AppendQuoted(json, value.AsString());
    case Value::Kind::List:
      json += '[';
      for (const Value& item : value.Items()) {
        if (&item != &value.Items().front()) json += ',';
        AppendJson(json, item);
      }
      json += ']';
      return;
    case Value::Kind::Map:
      json += '{';
      for (const Value::Member& member : value.Members()) {
        if (&member != &value.Members().front()) json += ',';
        AppendQuoted(json, member.key);
        json += ':';
        AppendJson(json, member.value);
      }
      json += '}';
      return;
  }
}

}  // namespace

Value Value::ParseJson(std::string_view json, std::string_view source) {
  TreeBuilder builder(source);
  // Parsing is strict by default, so anything but whitespace after the first value is an error
  // too.
  nlohmann::json::sax_parse(json, &builder);
  return std::move(builder.root);
}

std::string Value::ToJson() const {
  std::string json;
  AppendJson(json, *this);
  return json;
}

}  // namespace vorrak
