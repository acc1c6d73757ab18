/*
 * Registers the two animation components and the two asset types they use with the shared
 * TypeRegistry instance; authored data that names them needs this call first.
 */
#include "platform/anim/AnimationTypes.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/authoring/TypeRegistry.h"

namespace holdout {

void RegisterAnimationTypes() {
    auto& r = TypeRegistry::Instance();
    r.RegisterComponent<Animator>();
    r.RegisterComponent<Animation>();
    r.RegisterAsset<AnimationClip>();
    r.RegisterAsset<AnimatorController>();
}

}  // namespace holdout
