/*
 * Clears kinds of loaded objects out of the running scene by hand and logs what it finds. The
 * clearers work on everything loaded, inactive objects included, while the mesh cleaner keeps to
 * the children of its own host. Where destroying one thing could disturb the search for others,
 * the candidates are collected first.
 */
#include "tools/dev/scene_clean_up.h"

#include "core/log.h"
#include "engine/draw/loaded_textures.h"
#include "engine/draw/model.h"
#include "engine/engine.h"
#include "engine/ui/image.h"

namespace vorrak {

VORRAK_TYPE(CleanEmptyMeshes);

namespace {

// Where one log line of the texture list ends.
constexpr int kTexturesALine = 500;

template <class T>
std::vector<Handle<Component>> Loaded() {
  std::vector<Handle<Component>> found;
  for (const Handle<T>& component : FindComponents<T>(Inactive::Include)) found.emplace_back(component);
  return found;
}

}  // namespace

void SceneObjectsClearer::ClearSceneObject(std::span<const Handle<Component>> objects,
                                           std::string_view debugName) {
  Log::Message("There are {} {} that are currently loaded", objects.size(), debugName);
  for (const Handle<Component>& object : objects)
    if (object) object->Destroy();
}

void SceneObjectsClearer::ClearSprites() {
  ClearSceneObject(Loaded<Image>(), "Sprites");
}

void SceneObjectsClearer::ClearTextures() {
  LoadedTextures& textures = LoadedTextures::Current();
  std::vector<LoadedTextures::Id> own;
  for (const auto& [id, texture] : textures.All())
    if (!texture.isPage) own.push_back(id);
  // The count takes in the atlas pages, which are not destroyed: with 10 textures of which 3 are
  // pages, it logs 10 and destroys 7.
  Log::Message("There are {} {} that are currently loaded", textures.All().size(), "Textures");
  for (const LoadedTextures::Id id : own) textures.Destroy(id);
}

void SceneObjectsClearer::ClearMaterials() {
  const std::vector<Handle<Renderer>> renderers = FindComponents<Renderer>(Inactive::Include);
  std::vector<const Material*> materials;
  for (const Handle<Renderer>& renderer : renderers) {
    const Material* material = renderer->SharedMaterial().get();
    // Renderers can share a material, so it is counted once however many use it.
    if (material && std::ranges::find(materials, material) == materials.end()) materials.push_back(material);
  }
  Log::Message("There are {} {} that are currently loaded", materials.size(), "Materials");
  for (const Handle<Renderer>& renderer : renderers) renderer->SetMaterial(nullptr);
}

void SceneObjectsClearer::ClearRenderers() {
  ClearSceneObject(Loaded<Renderer>(), "Renderer");
}

void SceneObjectsClearer::UnloadTexturesInRenderers() {
  for (const Handle<Renderer>& renderer : FindComponents<Renderer>(Inactive::Include)) {
    const std::string& name = renderer->Host().Name();
    // Renderers on unnamed objects are kept. For the rest the renderer component itself is
    // destroyed, not just its material.
    if (name.empty()) continue;
    Log::Message("Unloading Material {}", name);
    renderer->Destroy();
  }
}

void SceneObjectsClearer::ListLoadedTextures() {
  std::string text;
  int index = 0;
  for (const auto& [id, texture] : LoadedTextures::Current().All()) {
    // An unnamed texture is left out but still uses up its number, so the printed numbers can have
    // gaps.
    if (!texture.name.empty()) text += fmt::format("{}. {}\n", index, texture.name);
    if (index++ == kTexturesALine) Log::Message("{}", std::exchange(text, {}));
  }
  Log::Message("{}", text);
}

void CleanEmptyMeshes::Describe(Type<CleanEmptyMeshes>& type) {
  type.Method("Clean", &CleanEmptyMeshes::Clean);
}

void CleanEmptyMeshes::Clean() {
  std::vector<Handle<GameObject>> empty;
  for (const Handle<Model>& model : Host().GetComponentsInChildren<Model>()) {
    if (!model->GetMesh()) empty.emplace_back(model->Host());
  }
  for (const Handle<GameObject>& object : empty) {
    // DestroyNow acts at once, so an object further down the list may already be gone with its
    // parent, or be listed twice for two models.
    if (!object) continue;
    Log::Message("{}", object->Name());
    object->DestroyNow();
  }
}

}  // namespace vorrak
