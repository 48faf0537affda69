/*
 * Turns an object steadily about the world's up axis, and restarts a pool so that one object of it
 * is on show.
 */
#include "client_match/visuals/scene_props.h"

#include "core/log.h"
#include "core/object_pool.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(RotateOnGlobalAxis);
VORRAK_TYPE(Instantiator);

void RotateOnGlobalAxis::Describe(Type<RotateOnGlobalAxis>& type) {
  type.Field("speed", &RotateOnGlobalAxis::speed);
}

void RotateOnGlobalAxis::Update() {
  // The turn is multiplied on the left, which makes the axis the world's and not the object's own;
  // normalizing keeps rounding errors from building up over the frames.
  Host().SetRotation(glm::normalize(AngleAxis(speed * Time::Delta(), kUp) * Host().Rotation()));
}

void Instantiator::Describe(Type<Instantiator>& type) {
  type.Field("pooler", &Instantiator::pooler).Method("Instantiate", &Instantiator::Instantiate);
}

void Instantiator::Instantiate() {
  if (!pooler) return Log::Warning(*this, "No Pooler was found");
  pooler->DisableAll();
  GameObject& shown = pooler->Available();
  shown.SetLocalPosition({});
  shown.SetLocalScale(Vec3(1));
}

}  // namespace vorrak
