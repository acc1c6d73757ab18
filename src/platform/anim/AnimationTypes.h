// Makes the animation components (Animator, Animation) and data assets (AnimationClip,
// AnimatorController) known to authored data.
#pragma once

namespace holdout {

void RegisterAnimationTypes();

}  // namespace holdout
