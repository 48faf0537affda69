// Developer aids for finding what a scene still holds, and for throwing it away to see what changes.
#pragma once

#include <span>
#include <string_view>

#include "engine/component.h"

namespace vorrak {

// Each says how many of a kind are loaded and then destroys them all. Only developers call them.
namespace SceneObjectsClearer {

// "There are N <name> that are currently loaded", then destroys every component of the list in order.
void ClearSceneObject(std::span<const Handle<Component>> objects, std::string_view debugName);
// The pictures of the interface.
void ClearSprites();
// The textures of pictures that have one of their own; atlas pages are shared and stay.
void ClearTextures();
// Every renderer's material, which then draws with the default one.
void ClearMaterials();
void ClearRenderers();
// Each renderer with a name, with a line for each.
void UnloadTexturesInRenderers();
// Numbered lines of the texture names, 501 to a log line.
void ListLoadedTextures();

}  // namespace SceneObjectsClearer

// Finds models without a mesh on its object and its active children, and removes their objects at once.
class CleanEmptyMeshes : public Component {
 public:
  static void Describe(Type<CleanEmptyMeshes>& type);

  void Clean();
};

}  // namespace vorrak
