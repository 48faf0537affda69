/*
 * Looks up assets by id in a list of files that Index builds when first needed and then keeps.
 * LoadAssets fills it by listing the folder and keeping the files that Serves accepts. Lookups for
 * one asset pass through FindPath, which first checks that the caller wants the kind this loader
 * is set up for.
 */
#include "content/stores/asset_loader.h"

#include "core/log.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr std::string_view kSpriteKind = "Sprite";
constexpr std::string_view kTemplateKind = "Template";
constexpr std::string_view kPictureFolder = "pictures/";

// Walks up the chain of base types, so an object of a derived type also counts.
bool IsOfType(const Object& object, std::string_view typeName) {
  for (const TypeInfo* type = TypeInfo::Of(object); type; type = type->base) {
    if (type->Name() == typeName) return true;
  }
  return false;
}

}  // namespace

VORRAK_TYPE(AssetLoader);

void AssetLoader::Describe(Type<AssetLoader>& type) {
  type.Field("path", &AssetLoader::path)
      .Field("type", &AssetLoader::type)
      .Field("componentType", &AssetLoader::componentType);
}

Template AssetLoader::GetTemplateById(std::string_view id) {
  return Template(FindPath(kTemplateKind, id));
}

Sprite AssetLoader::GetSpriteById(std::string_view id) {
  const std::string file = FindPath(kSpriteKind, id);
  // ListFolder puts the picture folder in front of a sprite's path, and a Sprite is named without
  // it: "pictures/portraits/a" becomes "portraits/a".
  return {file.empty() ? "" : file.substr(kPictureFolder.size())};
}

std::vector<std::string> AssetLoader::GetAllAssetIds() {
  std::vector<std::string> ids;
  for (const AssetElement& element : Index()) ids.push_back(element.id);
  return ids;
}

void AssetLoader::LoadAssets() {
  std::vector<AssetElement> found;
  for (const std::string& file : ListFolder()) {
    // The id is what follows the last slash. Files of the same name in different subfolders share
    // an id, and FindPath then returns the first.
    const std::string id = file.substr(file.rfind('/') + 1);
    try {
      if (Serves(file)) found.push_back({id, file});
    } catch (const DataError& error) {
      LogError("Loading of {} from Resources failed. {}", id, error.what());
    }
  }
  // Replaced only after the whole folder has been gone through, so an exception other than
  // DataError leaves the former index in place.
  assets = std::move(found);
}

void AssetLoader::LogAssetIds() {
  for (const AssetElement& element : Index()) LogInfo("{}", element.id);
}

const std::vector<AssetLoader::AssetElement>& AssetLoader::Index() {
  if (!assets) LoadAssets();
  return *assets;
}

std::vector<std::string> AssetLoader::ListFolder() const {
  const std::string folder = path.ends_with('/') ? path.substr(0, path.size() - 1) : path;
  if (type != kSpriteKind) return Assets::List(folder);

  // The set keeps a path found under both extensions once, and puts the result in order.
  std::set<std::string> pictures;
  for (std::string_view extension : {".svg", ".yaml"}) {
    const std::vector<std::string> files = Assets::List(std::string(kPictureFolder) + folder, extension);
    pictures.insert(files.begin(), files.end());
  }
  return {pictures.begin(), pictures.end()};
}

// Sprites are accepted without being loaded. A data asset is loaded to compare its type, and a
// template must not be a data asset and, if componentType is set, needs a component of that type.
bool AssetLoader::Serves(const std::string& assetPath) const {
  if (type == kSpriteKind) return true;
  const bool isDataAsset = Assets::IsData(assetPath);
  if (type != kTemplateKind) return isDataAsset && IsOfType(*Assets::LoadAny(assetPath), type);
  if (isDataAsset) return false;
  return componentType.empty() ||
         std::ranges::any_of(Template(assetPath).Prototype().GetComponents<Component>(),
                             [&](const auto& component) { return IsOfType(*component, componentType); });
}

std::string AssetLoader::FindPath(std::string_view kind, std::string_view id) {
  // Compares exact names: a loader of a base type also indexes derived assets, but they must be
  // asked for by the base type.
  if (kind != type) {
    Log::Error("Wrong Type Passed For Asset: {} serves {}, not {}", Host().Path(), type, kind);
    return {};
  }
  // Index has to run before assets is read below, because it fills the optional.
  const auto element = std::ranges::find(Index(), id, &AssetElement::id);
  return element == assets->end() ? "" : element->path;
}

std::shared_ptr<Asset> AssetLoader::GetAsset(const std::type_info& kind, std::string_view id) {
  const TypeInfo* info = TypeInfo::Find(kind);
  const std::string file = FindPath(info ? info->Name() : kind.name(), id);
  return file.empty() ? nullptr : Assets::LoadAny(file);
}

}  // namespace vorrak
