#include "ui/collection_store/items/item_3d_view.h"

#include <algorithm>
#include <cctype>

#include "core/log.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool PictureExists(const std::string& name) {
  return Assets::Exists("pictures/" + name) || Assets::Exists("pictures/" + name, ".svg");
}

}  // namespace

VORRAK_TYPE(Item3dView);

void Item3dView::Describe(Type<Item3dView>& type) {
  type.Field("itemSpawnpoint", &Item3dView::itemSpawnpoint)
      .Field("folderName", &Item3dView::folderName)
      .Field("keywordIdentifier", &Item3dView::keywordIdentifier);
}

void Item3dView::Set(const std::string& assetId) {
  if (!id.empty() && SameIgnoringCase(id, assetId)) return;
  const std::string name = folderName + assetId + keywordIdentifier;
  if (assetId.empty() || !PictureExists(name)) {
    Log::Warning("Item not found {}", assetId);
    return;
  }
  id = assetId;
  if (itemSpawnpoint) {
    itemSpawnpoint->SetSprite({name});
    itemSpawnpoint->Host().SetActive(true);
  }
}

void Item3dView::DestroyCurrent() {
  if (id.empty()) return;
  id.clear();
  if (itemSpawnpoint) itemSpawnpoint->Host().SetActive(false);
}

}  // namespace vorrak
