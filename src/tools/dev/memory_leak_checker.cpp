/*
 * Walks the table of loaded textures and logs or destroys those whose names match the text set on
 * the component.
 */
#include "tools/dev/memory_leak_checker.h"

#include "core/log.h"
#include "engine/draw/loaded_textures.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(MemoryLeakChecker);

void MemoryLeakChecker::Describe(Type<MemoryLeakChecker>& type) {
  type.Field("fileName", &MemoryLeakChecker::fileName)
      .Field("fileToDestroy", &MemoryLeakChecker::fileToDestroy)
      .Method("CheckLeak", &MemoryLeakChecker::CheckLeak)
      .Method("DestroyLeak", &MemoryLeakChecker::DestroyLeak);
}

void MemoryLeakChecker::CheckLeak() {
  for (const auto& [id, texture] : LoadedTextures::Current().All()) {
    if (!texture.isPage) {
      if (Contains(texture.name, fileName)) Log::Message(*this, "{}", texture.name);
      continue;
    }
    std::vector<std::string> found;
    for (const std::string& region : texture.regions)
      if (Contains(region, fileName)) found.push_back(region);
    // A page is listed if its own name matches even when none of its pictures do; the list after
    // the colon is then empty.
    if (!found.empty() || Contains(texture.name, fileName))
      Log::Message(*this, "{}: {}", texture.name, fmt::join(found, ", "));
  }
}

void MemoryLeakChecker::DestroyLeak() {
  LoadedTextures& textures = LoadedTextures::Current();
  // The ids are gathered first because destroying a texture changes the table that the loop walks.
  // Pages are passed over, as other pictures may share them.
  std::vector<LoadedTextures::Id> doomed;
  for (const auto& [id, texture] : textures.All())
    if (!texture.isPage && Contains(texture.name, fileToDestroy)) doomed.push_back(id);
  for (const LoadedTextures::Id id : doomed) textures.Destroy(id);
}

}  // namespace vorrak
