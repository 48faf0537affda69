/*
 * Keeps the list of textures by id; ids count up and are not handed out again after a removal.
 */
#include "engine/draw/loaded_textures.h"

#include "engine/world.h"

namespace vorrak {

LoadedTextures& LoadedTextures::Current() {
  return PerWorld<LoadedTextures>();
}

LoadedTextures::Id LoadedTextures::Add(Texture texture) {
  textures.emplace(next, std::move(texture));
  return next++;
}

void LoadedTextures::AddRegion(Id page, std::string picture) {
  if (const auto found = textures.find(page); found != textures.end())
    found->second.regions.push_back(std::move(picture));
}

void LoadedTextures::Remove(Id id) {
  textures.erase(id);
}

bool LoadedTextures::Destroy(Id id) {
  const auto found = textures.find(id);
  if (found == textures.end() || found->second.isPage) return false;
  if (release) release(id);
  // Erased by id rather than through `found`, which would dangle if `release` had already called
  // Remove.
  textures.erase(id);
  return true;
}

}  // namespace vorrak
