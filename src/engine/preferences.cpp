/*
 * Keeps typed key-value settings in one JSON file per world. The first use in a world creates the
 * PreferenceFile, which loads the entries; the getters and setters then work on that copy in
 * memory. An edit sets a flag, and the file is written if the flag is set at the Send phase, on an
 * explicit save or when the object is destroyed.
 */
#include "engine/preferences.h"

#include "engine/data/value.h"
#include "engine/files.h"
#include "engine/world.h"

namespace vorrak {
namespace {

// Each entry is a map of one member, which names its type: {"Region": {"int": 2}}.
class PreferenceFile : public Object {
 public:
  PreferenceFile() {
    World& world = World::Current();
    // Without a data folder `path` stays empty: entries live in memory alone, and Save writes
    // nothing.
    if (world.options.dataFolder.empty()) return;
    path = world.options.dataFolder / "preferences.json";
    Load();
    world.On(FramePhase::Send).Add(*this, &PreferenceFile::Save);
  }

  ~PreferenceFile() override { Save(); }

  const Value& Entries() const { return entries; }

  // Asking for the map already counts as a change, so reads go through Entries to avoid needless
  // writes.
  Value& Edit() {
    isChanged = true;
    return entries;
  }

  void Save() {
    if (!std::exchange(isChanged, false) || path.empty()) return;
    Guarded("Saving the preferences", [&] { WriteFileAtomically(path, entries.ToJson()); });
  }

 private:
  void Load() {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return;
    try {
      const Value stored = Value::ParseJson(*text, path.string());
      // Each value is read once as its named type, just to make a wrong one throw here and not in
      // a later getter. `entries` is replaced after the whole file has passed, so one bad entry
      // leaves it empty.
      for (const auto& [key, entry] : stored.Members()) {
        if (const Value* number = entry.Find("int")) {
          number->AsInt();
        } else if (const Value* fraction = entry.Find("float")) {
          fraction->AsFloat();
        } else {
          entry.At("text").AsString();
        }
      }
      entries = stored;
    } catch (const DataError& error) {
      const std::string aside = path.string() + ".damaged";
      std::error_code ignored;
      // Moved away before the next save can write over it. The overload with an error code keeps a
      // failed move from throwing.
      std::filesystem::rename(path, aside, ignored);
      LogError("The preferences are damaged and were set aside as {}: {}", aside, error.what());
    }
  }

  std::filesystem::path path;
  Value entries = Value::Map();
  bool isChanged = false;
};

const Value* Stored(std::string_view key, std::string_view type) {
  return PerWorld<PreferenceFile>().Entries()[key].Find(type);
}

void Store(std::string_view key, const std::string& type, Value value) {
  // Setting an equal value again causes no write. Another type replaces the whole entry: after
  // SetString on {"int": 2}, GetInt gives its fallback.
  const Value* old = Stored(key, type);
  if (!old || *old != value)
    PerWorld<PreferenceFile>().Edit().Set(key, Value::Map({{type, std::move(value)}}));
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
  const Value* value = Stored(key, "int");
  return value ? value->AsInt() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
  const Value* value = Stored(key, "float");
  return value ? value->AsFloat() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  const Value* value = Stored(key, "text");
  return value ? value->AsString() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
  Store(key, "int", value);
}

void Preferences::SetFloat(std::string_view key, float value) {
  // JSON has no form for NaN or infinity.
  Store(key, "float", std::isfinite(value) ? value : 0.0f);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Store(key, "text", value);
}

bool Preferences::Has(std::string_view key) {
  // True for an entry of any type, even where a getter of another type would give its fallback.
  return PerWorld<PreferenceFile>().Entries().Find(key) != nullptr;
}

void Preferences::Delete(std::string_view key) {
  PerWorld<PreferenceFile>().Edit().Erase(key);
}

void Preferences::DeleteAll() {
  PerWorld<PreferenceFile>().Edit() = Value::Map();
}

void Preferences::Save() {
  PerWorld<PreferenceFile>().Save();
}

}  // namespace vorrak
