/*
 * Names the fields of a picture that data can set, then checks the loaded values and throws a
 * DataError for those that leave nothing to render.
 */
#include "engine/draw/model_picture.h"

#include "engine/describe.h"

namespace vorrak {

VORRAK_TYPE(ModelPicture);

void ModelPicture::Describe(Type<ModelPicture>& type) {
  type.Field("mesh", &ModelPicture::mesh)
      .Field("size", &ModelPicture::size)
      .Field("focus", &ModelPicture::focus)
      .Field("span", &ModelPicture::span)
      .Field("offset", &ModelPicture::offset)
      .Field("yaw", &ModelPicture::yaw)
      .Field("pitch", &ModelPicture::pitch)
      .Field("background", &ModelPicture::background)
      .Field("aura", &ModelPicture::aura);
}

void ModelPicture::OnLoaded() {
  if (!mesh) throw DataError("a picture needs a mesh");
  if (size.x < 1 || size.y < 1 || span <= 0) throw DataError("size and span must be above 0");
  // An empty `focus` stands for the whole mesh, so it skips the lookup; a misspelt bone fails on
  // loading.
  if (!focus.empty() && !mesh->FindBone(focus)) throw DataError("the mesh has no bone " + focus);
}

}  // namespace vorrak
