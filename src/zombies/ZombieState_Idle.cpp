/*
 * Runs a zombie that has no target: it rises or stands, scans for something to attack, wanders
 * between random points, and plays the death clip once it is dead. Two routines work beside
 * OnUpdate. The scan loop fills the zombie's Target, and the patrol loop fills patrolPos and
 * raises isPatroling; OnUpdate acts on both, changing to chase or walking. HasStandingUpEnded
 * gates the chase, and also whether the health handler lets the zombie be hurt.
 */
#include "zombies/ZombieState_Idle.h"

#include <span>

#include "combat/Attackable.h"
#include "combat/ZombieToolSelector.h"
#include "core/ComponentExtensions.h"
#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "player/Mover.h"
#include "zombies/Zombie.h"

namespace holdout {

namespace {
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;
constexpr int kPointAttempts = 30;
// A slow walker shambles at a quarter of the speed with a quicker step.
constexpr float kSlowSpeedMultiplier = 0.25f;
// Drives the clip's playback parameter and has no part in how far the zombie travels.
constexpr float kSlowMoveSpeed = 2.8f;

// The attached body is asked first, and the collider's parents serve when there is no body or it
// has no Attackable. Null means that the collider belongs to nothing that can be attacked.
Attackable* AttackableOf(Collider* collider) {
    if (Rigidbody* body = collider->AttachedRigidbody())
        if (auto* a = body->GetComponent<Attackable>()) return a;
    return collider->GetComponentInParent<Attackable>();
}
}  // namespace

void ZombieState_Idle::OnInit() {
    path = NavMeshPath{};
    hasDeathAnimPlayed = false;
    holdout::Zombie* z = Zombie();
    if (!z) return;
    if (Animator* animator = z->MyAnimator()) animator->SetFloat("StandUpSpeed", standUpSpeed);
    // Turns the zombie to face the world origin. A zero direction gives no facing, so the authored
    // one is then kept.
    const Vec3 toOrigin = -math::Normalize(z->node().Position());
    if (toOrigin != Vec3Zero) z->node().SetForward(toOrigin);
    targetsColliders.fill(nullptr);
    // Built once from scanInterval and reused by every pass of the scan loop, so a later change to
    // scanInterval has no effect until OnInit runs again.
    scanTime = WaitForSeconds(scanInterval);
}

// Needs a zombie, which both callers have checked. The flag keeps OnUpdate from restarting the
// clip on every frame.
void ZombieState_Idle::PlayDeath() {
    holdout::Zombie* z = Zombie();
    z->SetRootMotion(true);
    z->Play("Zombie Death");
    hasDeathAnimPlayed = true;
}

void ZombieState_Idle::OnEnter() {
    ZombieState::OnEnter();
    holdout::Zombie* z = Zombie();
    if (!z) return;
    ListenToDamage(true);
    isSlowWalking = isSlowWalker;
    if (z->IsAlive || hasDeathAnimPlayed) {
        // A zombie that gave up a chase still holds its target here. Unless it is dropped first,
        // the scan loop would end at once and OnUpdate would go straight back to the chase.
        z->DropTarget();
        if (z->IsJustSpawned && standUp) {
            z->SetRootMotion(true);
            z->Play("Standing Up");
        } else if (!z->IsReactingToHit) {
            z->Play("Zombie Idle");
        }
    } else {
        PlayDeath();
    }
    // A zombie that rises waits for its clip's end to act. Once it has stood up, coming back to
    // idle starts its scan again, as for any other zombie: otherwise a risen zombie that lost its
    // target would never look for one again.
    if (standUp && !z->HasStandingUpEnded) return;
    StartScanLoop();
    // Scanning begins at once, while the patrol loop starts after a random delay.
    const float delay = patrolStartTimeOffset.GetRandomValue();
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &ZombieState_Idle::StartPatrolLoop),
                                delay);
    z->HasStandingUpEnded = true;
}

// Does for a rising zombie what OnEnter put off, without the patrol delay. Root motion goes off
// because walking is done by the mover from here on.
void ZombieState_Idle::OnStandingUpAnimEnded() {
    holdout::Zombie* z = Zombie();
    if (!z) return;
    StartScanLoop();
    StartPatrolLoop();
    z->SetRootMotion(false);
    z->HasStandingUpEnded = true;
    z->Play("Zombie Idle");
}

void ZombieState_Idle::OnUpdate() {
    holdout::Zombie* z = Zombie();
    if (!z) return;
    if (z->IsAlive) {
        if (z->HasStandingUpEnded && z->Target) {
            if (ZombieState* chase = z->chaseState.Get()) z->ChangeState(chase);
            return;
        }
        if (!isPatroling) return;
        z->TargetPos = patrolPos;
        // Runs once per walk, since restarting the clip on each update would hold it at its first
        // frame.
        if (!z->IsMoving()) {
            z->SetCanMove(true);
            z->SetIsMoving(true);
            z->SpeedMultiplier = isSlowWalking ? kSlowSpeedMultiplier : 1.f;
            if (Animator* animator = z->MyAnimator()) {
                animator->SetFloat("MoveParam", isSlowWalking ? 0.f : 1.f);
                animator->SetFloat("MoveSpeed", isSlowWalking ? kSlowMoveSpeed : 1.f);
            }
            z->Play("Movement");
        }
        Mover* m = z->Mover();
        if (m && m->HasRaeched(z->node().Position(), patrolPos)) {
            z->SetCanMove(false);
            z->SetIsMoving(false);
            // The flag must be down before the patrol loop is started again, because that loop
            // ends as soon as it finds the flag raised.
            isPatroling = false;
            z->SpeedMultiplier = 0.f;
            z->Play("Zombie Idle");
            StartPatrolLoop();
        }
    } else if (!hasDeathAnimPlayed) {
        PlayDeath();
    }
}

void ZombieState_Idle::OnExit() {
    ZombieState::OnExit();
    ListenToDamage(false);
    if (holdout::Zombie* z = Zombie()) z->IsJustSpawned = false;
}

// A call while the loop is running changes nothing, so entering idle repeatedly cannot double the
// scans. The patrol loop is guarded in the same way.
void ZombieState_Idle::StartScanLoop() {
    if (!scanLoop_.IsRunning()) scanLoop_ = StartRoutine(ScanLoop());
}

void ZombieState_Idle::StartPatrolLoop() {
    if (!patrolLoop_.IsRunning()) patrolLoop_ = StartRoutine(PatrolLoop());
}

// Scans first and waits afterwards, so the first look is immediate. Finding a target ends the
// loop, and the next entry into idle starts it again.
Routine ZombieState_Idle::ScanLoop() {
    for (;;) {
        holdout::Zombie* z = Zombie();
        if (!z || z->Target) co_return;
        Scan();
        co_await scanTime;
    }
}

void ZombieState_Idle::Scan() {
    holdout::Zombie* z = Zombie();
    // The dead look for no one.
    if (!z || !z->IsAlive) return;
    // Emptied beforehand so that a collider from an earlier scan cannot be taken for a new find.
    // The first slot alone is examined, with no comparison of distances; if it cannot be attacked,
    // the next attempt waits for the following scan.
    targetsColliders[0] = nullptr;
    const int found = Physics::OverlapSphereNonAlloc(
        z->node().Position(), scanRadious, std::span<Collider*>(targetsColliders), targetLayer.value);
    if (found == 0 || !targetsColliders[0]) return;
    Collider* collider = targetsColliders[0];
    Attackable* attackable = AttackableOf(collider);
    if (!attackable || !attackable->IsAttackable()) return;
    // The collider's node is what the zombie follows, and it may differ from the node that holds
    // the Attackable. The handler and the selector call below are the links that DropTarget
    // undoes.
    z->Target = Ref<Node>(collider->GetNode());
    z->SetAttackable(attackable);
    attackable->ZeroHPEvent().Add(ZeroHPHandler::Bind(z, &Zombie::OnTargetDied));
    if (ZombieToolSelector* selector = z->toolSelector.Get())
        selector->OnDamagableDetection(attackable, true);
}

Routine ZombieState_Idle::PatrolLoop() {
    for (;;) {
        if (isPatroling) co_return;
        co_await Seconds(patrolCheckTimeRange.GetRandomValue());
        const int r = Random::Range(0, 100);
        // The draw runs from 0 to 99: with patrolChance 30, draws up to 30 pass and higher ones
        // wait for another round. A failed search writes zero to patrolPos, which does no harm
        // because isPatroling stays false.
        if (patrolChance >= static_cast<float>(r) && GetRndPosOnNavmesh(patrolPos)) isPatroling = true;
    }
}

// Picks a whole-degree angle and a distance up to patrolRadious, then accepts the point if
// walkable mesh lies within 1 unit of it. For an origin whose right is +X, an angle of 90 and a
// distance of 4 give an offset of 4 along -Z. After 30 misses it reports false. Without a set
// origin it searches around the zombie itself, so its patrol area moves along with it.
bool ZombieState_Idle::GetRndPosOnNavmesh(Vec3& pos) const {
    const holdout::Zombie* z = Zombie();
    Node* origin = originPatrolScan_.Get();
    if (!origin && z) origin = z->GetNode();
    if (origin) {
        for (int i = 0; i < kPointAttempts; ++i) {
            const float distance = Random::Range(0.f, patrolRadious);
            const float angle = static_cast<float>(Random::Range(0, 360));
            const Vec3 direction = glm::angleAxis(glm::radians(angle), Vec3Up) * origin->Right();
            NavMeshHit hit;
            if (NavMesh::SamplePosition(origin->Position() + direction * distance, hit, 1.f,
                                        NavMeshAreas::Walkable)) {
                pos = hit.position;
                return true;
            }
        }
    }
    pos = Vec3(0.f);
    return false;
}

// The scan wait is absent because OnInit derives it from scanInterval, which therefore has to be
// loaded by then.
void ZombieState_Idle::Describe(Schema<ZombieState_Idle>& s) {
    s.Base<ZombieState>()
        .Field("standUpSpeed", &ZombieState_Idle::standUpSpeed)
        .Field("scanInterval", &ZombieState_Idle::scanInterval)
        .Field("scanRadious", &ZombieState_Idle::scanRadious)
        .Field("targetLayer", &ZombieState_Idle::targetLayer)
        .Field("patrolRadious", &ZombieState_Idle::patrolRadious)
        .Field("patrolChance", &ZombieState_Idle::patrolChance)
        .Field("patrolCheckTimeRange", &ZombieState_Idle::patrolCheckTimeRange)
        .Field("patrolStartTimeOffset", &ZombieState_Idle::patrolStartTimeOffset)
        .Field("isSlowWalker", &ZombieState_Idle::isSlowWalker)
        .Field("standUp", &ZombieState_Idle::standUp);
}

}  // namespace holdout
