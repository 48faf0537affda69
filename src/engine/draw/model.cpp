/*
 * Gives a mesh's bones objects in the scene, both on waking and when another mesh is set. The host
 * stands for bone 0, and bone 3 of the mesh is `bones[3]`.
 */
#include "engine/draw/model.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(Model);

void Model::Describe(Type<Model>& type) {
  type.Base<Renderer>().Field("mesh", &Model::mesh);
}

void Model::SetMesh(std::shared_ptr<Mesh> newMesh) {
  mesh = std::move(newMesh);
  MakeBones();
}

Bounds Model::LocalBounds() const {
  return mesh ? mesh->GetGeometry().bounds : Bounds();
}

void Model::MakeBones() {
  bones.assign(1, Host());
  if (!mesh || mesh->Bones().size() == 1) return;

  for (const Mesh::Bone& bone : std::span(mesh->Bones()).subspan(1)) {
    // Read from what earlier turns pushed, so the mesh must list parents before their children.
    const Handle<GameObject> parent = bones[bone.parent];
    Handle<GameObject> object = Host().FindDescendant(bone.name);
    if (!object) object = GameObject::Create(bone.name, parent);
    if (object->Parent() != parent) object->SetParent(parent, Keep::LocalPose);
    object->SetLayer(Host().Layer());
    object->SetLocalPosition(bone.position);
    object->SetLocalRotation(bone.rotation);
    bones.push_back(object);
  }
  // Comes last, once every bone has its object.
  if (const Handle<Animator> animator = Host().GetComponentInParent<Animator>()) animator->Rebind();
}

}  // namespace vorrak
