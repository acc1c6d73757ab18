/*
 * Runs the survivor toward its follow point each update and hands over to the idle state once it
 * is within one unit. Nothing moves unless savior, mover and body are all there. Falling too far
 * behind ends the run with a jump, checked after the normal step.
 */
#include "workers/SurvivorState_ChasePlayer.h"

#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "player/Mover.h"
#include "workers/Savior.h"
#include "workers/Survivor.h"
#include "workers/SurvivorState_Idle.h"

namespace holdout {

namespace {
constexpr float kStandDistance = 1.f;
}

void SurvivorState_ChasePlayer::OnEnter() {
    holdout::Survivor* s = Survivor();
    if (!s) return;
    if (Animator* animator = s->myAnimator.Get()) animator->CrossFade("Running", 0.f, 0);
}

void SurvivorState_ChasePlayer::OnUpdate() {
    holdout::Survivor* s = Survivor();
    if (!s) return;
    holdout::Savior* savior = s->Savior.Get();
    holdout::Mover* mover = s->mover.Get();
    Rigidbody* body = s->myRigidBody.Get();
    if (!savior || !mover || !body) return;
    const Vec3 follow = s->FollowPoint();
    if (mover->HasRaeched(follow, kStandDistance)) {
        if (SurvivorState* idle = s->idleState.Get()) s->ChangeState(idle);
        return;
    }
    // Along the ground: the mover's gravity and steps take care of the height.
    Vec3 toward = follow - s->node().Position();
    toward.y = 0.f;
    const Vec3 direction = math::Normalize(toward);
    mover->Move(body, speed * direction);
    mover->RotateTo(body, direction, angularSpeed);
    // The gap is measured to the savior, not to the follow point: with a limit of 10, a survivor
    // 10 units away jumps and one at 9.9 keeps running.
    if (math::Distance(s->node().Position(), savior->GetNode()->Position()) >= offTargetMaxDst) {
        // Body and node are both put there, so the two agree on the position before Teleported is
        // called.
        body->SetPosition(follow);
        s->node().SetPosition(follow);
        s->Teleported();
    }
}

}  // namespace holdout
