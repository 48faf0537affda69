#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets.h"
#include "engine/scene.h"

namespace vorrak {

// An index, by file name, of the assets of one kind in a folder and below. It is built on first use.
//
//   AssetLoader: {path: cards/groups/, type: CardGroup}
//   AssetLoader: {path: units/void/, type: Template, componentType: UnitInfo}
//   AssetLoader: {path: portraits/, type: Sprite}       # below assets/pictures/
//
// An id that is not in the index gives nothing; so does asking for another kind, which is an error.
class AssetLoader : public Component {
 public:
  static void Describe(Type<AssetLoader>& type);

  template <class T>
  std::shared_ptr<T> GetAssetById(std::string_view id) {
    return std::dynamic_pointer_cast<T>(GetAsset(typeid(T), id));
  }
  Template GetTemplateById(std::string_view id);
  Sprite GetSpriteById(std::string_view id);

  template <class T>
  std::vector<std::shared_ptr<T>> GetAllAssets() {
    std::vector<std::shared_ptr<T>> all;
    for (const AssetElement& element : Index()) all.push_back(Assets::Load<T>(element.path));
    return all;
  }
  // In the order of their paths.
  std::vector<std::string> GetAllAssetIds();

  // Builds the index anew. A file that cannot be loaded is logged and left out.
  void LoadAssets();
  void LogAssetIds();

 private:
  struct AssetElement {
    std::string id;
    std::string path;
  };

  const std::vector<AssetElement>& Index();
  std::vector<std::string> ListFolder() const;
  bool Serves(const std::string& assetPath) const;
  // Empty when there is none.
  std::string FindPath(std::string_view kind, std::string_view id);
  std::shared_ptr<Asset> GetAsset(const std::type_info& kind, std::string_view id);

  std::string path;
  std::string type;
  std::string componentType;
  std::optional<std::vector<AssetElement>> assets;
};

}  // namespace vorrak
