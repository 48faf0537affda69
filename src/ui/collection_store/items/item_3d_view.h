#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

class Image;

// The large picture of the unit or skin on show, rendered from its model. Its name is
// `folderName` + id + `keywordIdentifier`.
class Item3dView : public Component {
 public:
  static void Describe(Type<Item3dView>& type);

  // Keeps what it shows when the id is the same in any letter case, or when there is no such picture.
  void Set(const std::string& assetId);
  void DestroyCurrent();
  const std::string& Id() const { return id; }

 private:
  Handle<Image> itemSpawnpoint;
  std::string folderName;
  std::string keywordIdentifier;
  std::string id;
};

}  // namespace vorrak
