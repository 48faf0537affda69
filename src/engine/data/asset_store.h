// What stands behind Assets: a world's files, parsed documents and loaded assets.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/data/reader.h"

namespace vorrak {

class AssetStore {
 public:
  AssetStore();
  ~AssetStore();

  // Lays `overrides` over `base`, by the rules in docs/engine.md. A map with `extends` starts from that file.
  void Merge(Value& base, const Value& overrides);
  std::shared_ptr<Asset> MakeInline(const Value& description, const TypeInfo* fallback, Reader& reader);

 private:
  friend class Assets;
  template <class T>
  using ByPath = std::map<std::string, T, std::less<>>;

  std::optional<std::filesystem::path> Locate(std::string_view file) const;
  const Value& Inherited(std::string_view path, const Value& reference);
  void MergeIntoList(Value& list, const Value& overrides);
  static std::shared_ptr<Asset> Create(const Value& description, const TypeInfo* fallback);
  static void Fill(Asset& asset, Value description, Reader& reader);

  std::vector<std::filesystem::path> folders;
  ByPath<std::string> provided;
  ByPath<Value> documents;
  // Empty while that file's bases are being merged.
  ByPath<std::optional<Value>> merged;
  ByPath<std::shared_ptr<Asset>> assets;
};

// "grub" of "units/grub".
std::string_view AssetStem(std::string_view path);

}  // namespace vorrak
