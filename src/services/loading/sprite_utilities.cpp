#include "services/loading/sprite_utilities.h"

#include <string>

#include "core/log.h"
#include "engine/assets.h"

namespace vorrak {

Sprite SpriteUtilities::CreateSpriteFromResources(std::string_view path) {
  // Only a drawn file is a texture; a picture rendered from a model is not.
  if (!Assets::Exists("pictures/" + std::string(path), ".svg")) {
    Log::Warning("Could not find texture at path : " + std::string(path));
    return {};
  }
  return Sprite{std::string(path)};
}

Sprite SpriteUtilities::PictureIfThere(const std::string& path) {
  if (!Assets::Exists("pictures/" + path, ".svg") && !Assets::Exists("pictures/" + path)) return {};
  return Sprite{path};
}

}  // namespace vorrak
