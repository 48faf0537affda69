/*
 * Finds asset files, parses them, merges in what they extend and builds the described assets,
 * keeping the result of each stage in the world's AssetStore. A load by path runs from Document
 * (parsed) through Inherited (merged) and Create (a blank instance of the right type) to Fill (its
 * fields). Inline maps take the same Merge, Create and Fill steps, but their assets are not listed
 * in the store. Text handed to Provide takes precedence over files in the folders.
 */
#include "engine/data/asset_store.h"

#include <cstdlib>
#include <set>

#include "engine/files.h"
#include "engine/text.h"
#include "engine/world.h"

namespace vorrak {
namespace {

namespace fs = std::filesystem;

// Judges the text alone. An absolute path is refused because `folder / file` would drop the
// folder, a NUL because system calls would cut the path there. Two dots are refused anywhere, even
// in a name such as `a..b`.
bool StaysInside(std::string_view file) {
  return !file.starts_with('/') && !Contains(file, "..") && file.find('\0') == file.npos;
}

Value* FindEntry(Value& list, const std::string& key) {
  std::vector<Value>& items = list.Items();
  // A key that parses as a number is only ever a position: `3` on a list of three entries gives
  // null and is not tried as a name. The pointer returned goes into the vector, so it lasts only
  // until the list grows or shrinks.
  if (const auto index = ParseInt(key))
    return *index >= 0 && *index < std::ssize(items) ? &items[*index] : nullptr;
  for (Value& item : items) {
    if (item["name"] == Value(key) || item["Name"] == Value(key)) return &item;
  }
  return nullptr;
}

}  // namespace

fs::path DefaultAssetFolder() {
  if (const char* named = std::getenv("VORRAK_ASSETS")) return named;
  std::error_code error;
  // Climbs from the executable's folder to the root: for /opt/game/bin/run it tries
  // /opt/game/bin/assets, then /opt/game/assets, and so on. If the link cannot be read the path is
  // empty and the loop does not start.
  for (fs::path folder = fs::read_symlink("/proc/self/exe", error); folder.has_relative_path();) {
    folder = folder.parent_path();
    if (fs::is_directory(folder / "assets", error)) return folder / "assets";
  }
  return "assets";
}

std::string_view AssetStem(std::string_view path) {
  // Without a slash, `rfind` gives npos, and npos + 1 wraps to 0, so the whole path is returned.
  return path.substr(path.rfind('/') + 1);
}

AssetStore::AssetStore() : folders(World::Current().options.assetFolders) {
  // Comes last, so that the folders from the options win in Locate.
  folders.push_back(DefaultAssetFolder());
}

// Assets may refer to one another in circles, which only emptying their fields undoes.
AssetStore::~AssetStore() {
  for (const auto& [path, asset] : assets) {
    const TypeInfo& type = *TypeInfo::Of(*asset);
    // Taking over the fields of a blank instance releases the shared pointers that the asset held.
    // Without this, two assets that hold each other would never reach a count of zero.
    type.Copy(TypeInfo::InstanceOf(*asset), TypeInfo::InstanceOf(*type.create()));
  }
}

std::optional<fs::path> AssetStore::Locate(std::string_view file) const {
  if (!StaysInside(file)) return std::nullopt;
  std::error_code error;
  // The first folder that has the file shadows the later ones. With the error code, a folder that
  // cannot be examined counts as a miss instead of throwing.
  for (const fs::path& folder : folders) {
    if (fs::is_regular_file(folder / file, error)) return folder / file;
  }
  return std::nullopt;
}

const Value& AssetStore::Inherited(std::string_view path, const Value& reference) {
  if (const auto found = merged.find(path); found != merged.end()) {
    if (!found->second) reference.Fail(fmt::format("{} extends itself", path));
    return *found->second;
  }
  if (!Assets::Exists(path)) reference.Fail(fmt::format("there is no asset {}", path));
  // The empty entry marks a merge in progress. If `a` extends `b` and `b` extends `a`, the second
  // request for `a` finds it empty and fails at the `extends` that asked. Map nodes do not move,
  // so `entry` and returned references survive the entries that nested calls add.
  const auto entry = merged.emplace(path, std::nullopt).first;
  try {
    Value result;
    Merge(result, Assets::Document(path));
    return entry->second.emplace(std::move(result));
  } catch (const DataError&) {
    // A marker left behind would make the next attempt report a circle that is not there.
    merged.erase(entry);
    throw;
  }
}

void AssetStore::Merge(Value& base, const Value& overrides) {
  if (overrides.IsList()) {
    // A list replaces what was there instead of joining it. Each item is still merged into an
    // empty value, so that an `extends` inside an item is followed.
    base = Value::List();
    base.SetLocation(overrides);
    for (const Value& item : overrides.Items()) Merge(base.Items().emplace_back(), item);
    return;
  }
  if (!overrides.IsMap()) {
    base = overrides;
    return;
  }

  const Value* type = overrides.Find("type");
  if (const Value* parent = overrides.Find("extends")) {
    base = Inherited(parent->AsString(), *parent);
    // An heir does not take its parent's name; a `name` of its own is laid over in the loop below.
    base.Erase("name");
  } else if (overrides["replace"] == Value(true) || (type && base.Find("type") && base["type"] != *type)) {
    // Fields of one type mean nothing to another: `{type: B, y: 2}` over `{type: A, x: 1}` leaves
    // no `x`.
    base = {};
  }
  if (base.IsList() || overrides.Find("+")) return MergeIntoList(base, overrides);

  if (!base.IsMap()) base = Value::Map();
  base.SetLocation(overrides);
  for (const auto& [key, value] : overrides.Members()) {
    if (key == "extends" || key == "replace") continue;
    Value* existing = base.Find(key);
    // A null override is stored as null and does not remove the key; only in lists do nulls
    // vanish.
    Merge(existing ? *existing : base.Set(key, {}), value);
  }
}

// Edits a list through a map whose keys are positions or names, with `+` for items to append. `{1:
// null, +: [d]}` over `[a, b, c]` gives `[a, c, d]`.
void AssetStore::MergeIntoList(Value& list, const Value& overrides) {
  for (const auto& [key, value] : overrides.Members()) {
    if (key == "+") {
      for (const Value& item : value.Items()) Merge(list.Items().emplace_back(), item);
    } else if (Value* entry = FindEntry(list, key)) {
      Merge(*entry, value);
    } else {
      value.Fail("the inherited list has no entry `" + key + "`");
    }
  }
  // Entries set to null go only after all keys are handled, so that positions keep referring to
  // the inherited order: `{0: null, 2: x}` over `[a, b, c]` gives `[b, x]`.
  std::erase_if(list.Items(), [](const Value& item) { return item.IsNull(); });
}

std::shared_ptr<Asset> AssetStore::Create(const Value& description, const TypeInfo* fallback) {
  // In an inline map, `type` may be one of the fallback's own fields.
  const bool isOwnField = fallback && fallback->FindField("type", nullptr);
  const Value* named = isOwnField ? nullptr : description.Find("type");
  const TypeInfo* type = named ? TypeInfo::Find(named->AsString()) : fallback;
  if (!type && named) named->Fail("unknown type " + named->AsString());
  if (!type) description.Fail("`type` is missing");
  // A type without `create` and one that makes something other than an Asset both end up null
  // here, so one check covers both.
  auto asset = std::dynamic_pointer_cast<Asset>(std::shared_ptr(type->create ? type->create() : nullptr));
  if (!asset) description.Fail(fmt::format("{} is no asset that data can make", type->Name()));
  return asset;
}

// Takes its own copy of the description because it removes keys. `name` reaches the asset in any
// case; `name` and `type` stay for `type.Read` only if the type has fields called that.
void AssetStore::Fill(Asset& asset, Value description, Reader& reader) {
  const TypeInfo& type = *TypeInfo::Of(asset);
  if (const Value* name = description.Find("name")) asset.name = name->AsString();
  if (!type.FindField("name", nullptr)) description.Erase("name");
  if (!type.FindField("type", nullptr)) description.Erase("type");
  type.Read(TypeInfo::InstanceOf(asset), description, reader);
  try {
    asset.OnLoaded();
  } catch (const DataError& error) {
    // An error that already mentions a place in a YAML file goes on unchanged; any other is raised
    // again at this description.
    if (Contains(error.what(), ".yaml:")) throw;
    description.Fail(error.what());
  }
}

std::shared_ptr<Asset> AssetStore::MakeInline(const Value& description, const TypeInfo* fallback,
                                              Reader& reader) {
  Value complete;
  // Merging into an empty value is what resolves an `extends` within the inline map.
  Merge(complete, description);
  const std::shared_ptr<Asset> asset = Create(complete, fallback);
  Fill(*asset, std::move(complete), reader);
  return asset;
}

std::shared_ptr<Asset> Assets::LoadAny(std::string_view path) {
  AssetStore& store = PerWorld<AssetStore>();
  if (const auto found = store.assets.find(path); found != store.assets.end()) return found->second;

  // The empty reference has no place in a file, since the request comes from code. Errors about
  // this path therefore point at no document.
  const Value& description = store.Inherited(path, {});
  const std::shared_ptr<Asset> asset = AssetStore::Create(description, nullptr);
  asset->name = AssetStem(path);
  // Listed before it is read, so that what it refers to may refer back.
  const auto entry = store.assets.emplace(path, asset).first;
  try {
    Reader reader;
    AssetStore::Fill(*asset, description, reader);
  } catch (const DataError&) {
    // Unlisted again, so that the next call retries instead of returning a half-filled asset.
    store.assets.erase(entry);
    throw;
  }
  return asset;
}

bool Assets::IsData(std::string_view path) {
  std::set<const Value*> seen;
  // Looks for `type` along the chain of `extends` without merging anything. The set ends the loop
  // on a circle, and also when there is no parent to go to: `document` then stays the same and its
  // second insertion fails.
  for (const Value* document = &Document(path); seen.insert(document).second;) {
    if (document->Find("type")) return true;
    const Value& parent = (*document)["extends"];
    if (parent.IsString() && Exists(parent.AsString())) document = &Document(parent.AsString());
  }
  return false;
}

bool Assets::Exists(std::string_view path, std::string_view extension) {
  const AssetStore& store = PerWorld<AssetStore>();
  if (extension == ".yaml" && store.documents.contains(path)) return true;
  const std::string file = fmt::format("{}{}", path, extension);
  return store.provided.contains(file) || store.Locate(file);
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
  if (!StaysInside(folder)) return {};
  const AssetStore& store = PerWorld<AssetStore>();
  // The closing slash keeps `units` from matching `units2/grub.yaml`.
  const std::string prefix =
      folder.empty() || folder.ends_with('/') ? std::string(folder) : fmt::format("{}/", folder);
  // The set sorts the paths and reports once a file that is both provided and on disk, or in
  // several folders.
  std::set<std::string> paths;
  const auto offer = [&](const std::string& file) {
    if (file.starts_with(prefix) && file.ends_with(extension))
      paths.emplace(file, 0, file.size() - extension.size());
  };
  for (const auto& [file, text] : store.provided) offer(file);
  for (const fs::path& root : store.folders) {
    std::error_code absent;
    // With the error code, a root that lacks this folder gives an empty walk instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / prefix, absent)) {
      if (entry.is_regular_file()) offer(entry.path().lexically_relative(root).generic_string());
    }
  }
  return {paths.begin(), paths.end()};
}

std::optional<std::string> Assets::ReadFile(std::string_view file) {
  const AssetStore& store = PerWorld<AssetStore>();
  if (const auto found = store.provided.find(file); found != store.provided.end()) return found->second;
  const std::optional<fs::path> located = store.Locate(file);
  return located ? ReadWholeFile(*located) : std::nullopt;
}

const Value& Assets::Document(std::string_view path) {
  AssetStore& store = PerWorld<AssetStore>();
  if (const auto found = store.documents.find(path); found != store.documents.end()) return found->second;
  const std::string file = fmt::format("{}.yaml", path);
  const std::optional<std::string> text = ReadFile(file);
  if (!text) throw DataError(fmt::format("there is no asset {}", path));
  // The source name starts with `assets/` whichever folder the text came from. If parsing throws,
  // nothing is stored.
  return store.documents.emplace(path, Value::ParseYaml(*text, "assets/" + file)).first->second;
}

void Assets::Provide(std::string_view path, std::string text, std::string_view extension) {
  AssetStore& store = PerWorld<AssetStore>();
  store.provided.insert_or_assign(fmt::format("{}{}", path, extension), std::move(text));
  // Before C++23, `erase` takes the map's key type, unlike `find`, hence the copy.
  const std::string key(path);
  // This ends references that Document returned for this path, while shared pointers from LoadAny
  // keep the old asset alive.
  store.documents.erase(key);
  store.merged.erase(key);
  store.assets.erase(key);
}

}  // namespace vorrak
