#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/value.h"
#include "engine/object.h"

namespace vorrak {

class TypeInfo;

// Authored data that is shared within a world: a file with a `type`, or a map inline in another file.
class Asset : public Object {
 public:
  // Runs once the fields are read. A DataError thrown here is reported against the file.
  virtual void OnLoaded() {}

  // The file's name without folder or extension, unless the data gives a `name`.
  std::string name;
};

// Files below the world's asset folders. A YAML asset's path has no extension: "settings/rewards".
class Assets {
 public:
  // The same instance for every caller. Throws DataError when it is missing, malformed or no `T`.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    auto asset = std::dynamic_pointer_cast<T>(LoadAny(path));
    if (!asset) throw DataError(std::string(path) + ": the asset is of another type");
    return asset;
  }
  // Nothing when there is no such file.
  template <class T>
  static std::shared_ptr<T> Find(std::string_view path) {
    return Exists(path) ? Load<T>(path) : nullptr;
  }
  // Every `T` in that folder and below, in the order of their paths.
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> found;
    for (const std::string& path : List(folder)) {
      if (!IsData(path)) continue;
      if (auto asset = std::dynamic_pointer_cast<T>(LoadAny(path))) found.push_back(std::move(asset));
    }
    return found;
  }
  static std::shared_ptr<Asset> LoadAny(std::string_view path);
  // Whether that file has or inherits a `type`, which templates and scenes do not.
  static bool IsData(std::string_view path);

  // A path that could lead out of the asset folders does not exist.
  static bool Exists(std::string_view path, std::string_view extension = ".yaml");
  // Sorted paths, without the extension, of the files in that folder and below.
  static std::vector<std::string> List(std::string_view folder, std::string_view extension = ".yaml");
  // Any file's bytes; `file` includes its extension.
  static std::optional<std::string> ReadFile(std::string_view file);
  // A YAML file as it is written. Throws DataError.
  static const Value& Document(std::string_view path);

  // Gives this world a file that is not on disk, or hides the one that is.
  static void Provide(std::string_view path, std::string text, std::string_view extension = ".yaml");
};

// The folder named by VORRAK_ASSETS, or else the nearest `assets` above the program.
std::filesystem::path DefaultAssetFolder();

}  // namespace vorrak
