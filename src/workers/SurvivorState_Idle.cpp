/*
 * Keeps the survivor still and decides when it leaves. After the rescue the first update that
 * finds a landing spot near the player jumps there and starts the chase; from then on, the
 * distance to the follow point decides.
 */
#include "workers/SurvivorState_Idle.h"

#include "platform/anim/Animator.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Rigidbody.h"
#include "player/Mover.h"
#include "workers/Savior.h"
#include "workers/Survivor.h"
#include "workers/SurvivorState_ChasePlayer.h"

namespace holdout {

namespace {
/// How far from the player the first jump may land.
constexpr float kJumpSampleDistance = 1.5f;
/// Near enough to the follow point to stand.
constexpr float kStandDistance = 1.f;
}  // namespace

void SurvivorState_Idle::OnEnter() {
    holdout::Survivor* s = Survivor();
    if (!s) return;
    if (Animator* animator = s->myAnimator.Get()) animator->CrossFade("Idle", 0.f, 0);
}

void SurvivorState_Idle::OnUpdate() {
    holdout::Survivor* s = Survivor();
    if (!s) return;
    Rigidbody* body = s->myRigidBody.Get();
    holdout::Savior* savior = s->Savior.Get();
    if (s->CanFollowPlayer && savior) {
        if (justSaved) {
            NavMeshHit hit;
            // With no walkable spot within 1.5 units of the player, justSaved stays set and the
            // next update tries again.
            if (!NavMesh::SamplePosition(savior->GetNode()->Position(), hit, kJumpSampleDistance,
                                         walkableArea))
                return;
            if (body) body->SetPosition(hit.position);
            s->node().SetPosition(hit.position);
            s->Teleported();
            justSaved = false;
            if (SurvivorState* chase = s->chasePlayerState.Get()) s->ChangeState(chase);
        } else {
            holdout::Mover* mover = s->mover.Get();
            // The chase stops at this same distance of 1. A smaller value here would make the two
            // states swap back and forth while the survivor stands between the two limits.
            if (mover && !mover->HasRaeched(s->FollowPoint(), kStandDistance)) {
                if (SurvivorState* chase = s->chasePlayerState.Get()) s->ChangeState(chase);
            }
        }
    }
    // Cancels leftover speed from running or from a push, so the body does not drift.
    if (body) body->SetVelocity(Vec3(0.f));
}

}  // namespace holdout
