#pragma once

#include <memory>
#include <vector>

#include "engine/draw/mesh.h"
#include "engine/draw/renderer.h"

namespace vorrak {

// Shows a mesh. On waking it makes an object below its own for each bone, taking over any descendant that
// has the bone's name, so templates can hang things on bones and clips can turn them.
class Model : public Renderer {
 public:
  static void Describe(Type<Model>& type);

  const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
  void SetMesh(std::shared_ptr<Mesh> newMesh);

  Bounds LocalBounds() const override;
  // In the order of the mesh's bones.
  const std::vector<Handle<GameObject>>& Bones() const { return bones; }

 private:
  void Awake() override { MakeBones(); }
  void MakeBones();

  std::shared_ptr<Mesh> mesh;
  std::vector<Handle<GameObject>> bones;
};

}  // namespace vorrak
