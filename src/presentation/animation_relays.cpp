/*
 * Registers two components with the engine by name, so that the end of a clip can raise a list of
 * handlers and a wire can set a named boolean on an animator, both taken from described fields.
 */
#include "presentation/animation_relays.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(AnimationEndListener);
VORRAK_TYPE(AnimatorFlagControl);

void AnimationEndListener::Describe(Type<AnimationEndListener>& type) {
  type.Field("handlers", &AnimationEndListener::handlers)
      .Method("OnAnimationEnd", &AnimationEndListener::OnAnimationEnd);
}

void AnimatorFlagControl::Describe(Type<AnimatorFlagControl>& type) {
  type.Field("FlagName", &AnimatorFlagControl::flagName)
      .Field("animator", &AnimatorFlagControl::animator)
      .Method("SetBoolState", &AnimatorFlagControl::SetBoolState);
}

void AnimatorFlagControl::SetBoolState(bool state) {
  animator->SetBool(flagName, state);
}

}  // namespace vorrak
