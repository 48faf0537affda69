/*
 * Turns authored values into typed fields. Reader handles what refers to something else: objects
 * by their path from `host`, assets by path or as inline maps, and names that are merely checked
 * for existence. The functions in `detail` convert plain values, and report bad input through
 * `Fail` on the value concerned.
 */
#include "engine/data/reader.h"

#include <charconv>

#include "engine/assets.h"
#include "engine/data/asset_store.h"
#include "engine/data/object_paths.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/world.h"

namespace vorrak {
namespace {

constexpr std::string_view kPalette = "settings/palette";

// A list of exactly that many numbers, or one for all.
Vec4 ReadNumbers(const Value& value, std::size_t count) {
  // One number fills every component, so `scale: 2` means 2, 2, 2.
  if (value.IsNumber()) return Vec4(value.AsFloat());
  if (value.Items().size() != count) value.Fail(fmt::format("expected {} numbers", count));
  Vec4 numbers;
  for (std::size_t i = 0; i < count; ++i) numbers[static_cast<int>(i)] = value.Items()[i].AsFloat();
  return numbers;
}

std::optional<Color> ParseHexColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // Parsing must reach the end of the text, so `#12345G` is refused although its start is valid.
  if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
  // Six digits are shifted up to make room for full alpha: `#FF8000` becomes FF8000FF, which gives
  // 1, about 0.5, 0 and 1.
  if (text.size() == 7) bits = bits << 8 | 0xFF;
  const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

// Accepts a hex colour or a palette name, optionally followed by an alpha that replaces the
// colour's own, as in `red 0.5`. A palette entry must itself be a hex colour, since names are not
// followed further. A third word, or an alpha that is no number, gives nothing.
std::optional<Color> ParseColor(std::string_view text) {
  const std::vector<std::string> words = Split(text, " ");
  std::optional<Color> color = ParseHexColor(words[0]);
  if (!color) {
    if (const Value* named = Assets::Document(kPalette).Find(words[0]))
      color = ParseHexColor(named->AsString());
  }
  if (!color || words.size() == 1) return color;
  const std::optional<float> alpha = words.size() == 2 ? ParseFloat(words[1]) : std::nullopt;
  return alpha ? std::optional(color->WithAlpha(*alpha)) : std::nullopt;
}

}  // namespace

Object* Reader::ResolveObject(const Value& path, Accepts accepts) const {
  // Null and empty text both mean no object, which is no error.
  if (path.IsNull() || path.AsString().empty()) return nullptr;
  return &ResolveObjectPath(host, path, accepts);
}

std::shared_ptr<Asset> Reader::ResolveAsset(const Value& value, const TypeInfo* fallback, Accepts accepts) {
  if (value.IsNull() || (value.IsString() && value.AsString().empty())) return nullptr;
  // Checked here although LoadAny would fail as well, because only here does the error point at
  // the value that names the asset.
  if (!value.IsMap() && !Assets::Exists(value.AsString()))
    value.Fail("there is no asset " + value.AsString());
  const std::shared_ptr<Asset> asset = value.IsMap()
                                           ? PerWorld<AssetStore>().MakeInline(value, fallback, *this)
                                           : Assets::LoadAny(value.AsString());
  if (!accepts(*asset)) value.Fail("a " + TypeName(*asset) + " does not fit here");
  return asset;
}

void Reader::CheckName(NameKind kind, const Value& name) const {
  const World* world = World::CurrentIfAny();
  // The check costs lookups in the asset folders, so it runs only in worlds that ask for it. An
  // empty name means none and passes.
  if (!world || !world->options.checksAssets || name.IsNull() || name.AsString().empty()) return;
  const std::string& text = name.AsString();
  switch (kind) {
    case NameKind::Sprite:
      if (Assets::Exists("pictures/" + text, ".svg") || Assets::Exists("pictures/" + text)) return;
      // `Fail` does not return, so no case runs into the next.
      name.Fail("there is no picture " + text);
    case NameKind::Sound:
      if (Assets::Exists("sounds/" + text)) return;
      name.Fail("there is no sound " + text);
    case NameKind::Term:
      if (Localization::Find(text)) return;
      name.Fail("there is no term " + text);
  }
}

namespace detail {

void ReadPlain(bool& field, const Value& value) {
  field = value.AsBool();
}

void ReadPlain(float& field, const Value& value) {
  field = value.AsFloat();
}

void ReadPlain(double& field, const Value& value) {
  field = value.AsDouble();
}

void ReadPlain(std::string& field, const Value& value) {
  field = value.IsNull() ? "" : value.AsString();
}

void ReadPlain(Vec2& field, const Value& value) {
  field = ReadNumbers(value, 2);
}

void ReadPlain(Vec3& field, const Value& value) {
  field = ReadNumbers(value, 3);
}

void ReadPlain(Vec4& field, const Value& value) {
  field = ReadNumbers(value, 4);
}

void ReadPlain(Quat& field, const Value& value) {
  field = FromEuler(ReadNumbers(value, 3));
}

void ReadPlain(Color& field, const Value& value) {
  if (value.IsList()) {
    // Any length other than four is held against three, and three numbers give an opaque colour.
    const bool hasAlpha = value.Items().size() == 4;
    const Vec4 numbers = ReadNumbers(value, hasAlpha ? 4 : 3);
    field = {numbers.x, numbers.y, numbers.z, hasAlpha ? numbers.w : 1};
    return;
  }
  // In YAML an unquoted `#` after a space starts a comment, so such a colour arrives here as null.
  if (value.IsNull()) value.Fail("expected a colour; one that begins with # needs quotes");
  const std::optional<Color> color = ParseColor(value.AsString());
  if (!color) value.Fail("`" + value.AsString() + "` is no colour");
  field = *color;
}

void ReadPlain(Bounds& field, const Value& value) {
  // A key that is left out keeps the value that the field already has.
  for (const auto& [key, entry] : value.Members()) {
    if (key != "center" && key != "size") entry.Fail("bounds have a `center` and a `size`");
    ReadPlain(key == "center" ? field.center : field.size, entry);
  }
}

void ReadPlain(Value& field, const Value& value) {
  field = value;
}

std::int64_t ReadInteger(const Value& value, std::int64_t min, std::uint64_t max) {
  const std::int64_t number = value.AsInt64();
  // The bounds differ in sign so that signed and unsigned types can share this function. For -128
  // to 127, a plain `>` would turn -1 into a huge unsigned number and refuse it.
  if (number < min || std::cmp_greater(number, max)) value.Fail(fmt::format("expected {} to {}", min, max));
  return number;
}

std::int64_t ReadEnum(std::span<const EnumEntry> entries, const Value& value) {
  if (value.IsList()) {
    // A list combines flags: entries worth 1 and 4 give 5, and an empty list gives 0.
    std::int64_t flags = 0;
    for (const Value& item : value.Items()) flags |= ReadEnum(entries, item);
    return flags;
  }
  std::vector<std::string> names;
  for (const EnumEntry& entry : entries) {
    // Numbers are accepted only if an entry has that value. The names gathered on the way serve
    // the error message.
    if (value.IsNumber() ? entry.value == value.AsInt64() : entry.name == value.AsString())
      return entry.value;
    names.emplace_back(entry.name);
  }
  value.Fail(fmt::format("`{}` is not one of {}", value.AsString(), Join(names, ", ")));
}

Value KeyOf(const Value::Member& member) {
  // Map keys are stored as text, so one that parses as a number, such as `0.5`, is given the kind
  // Number again. It borrows the location of its value for error messages.
  Value key(ParseDouble(member.key) ? Value::Kind::Number : Value::Kind::String, member.key);
  key.SetLocation(member.value);
  return key;
}

// Writes the first `count` components as a list that ReadNumbers accepts with the same count.
Value WriteNumbers(Vec4 numbers, int count) {
  Value list = Value::List();
  for (int i = 0; i < count; ++i) list.Append(numbers[i]);
  return list;
}

}  // namespace detail
}  // namespace vorrak
