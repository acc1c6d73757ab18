// The zombie's idle state: standing, or patrolling to random points around its patrol origin,
// while a scan loop looks for something to attack. A zombie that has just been created may first
// rise from the ground; until that clip ends it cannot be hit, scan or move. A dead zombie plays
// its death clip here.
#pragma once

#include <array>

#include "core/RandomInRanges.h"
#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "zombies/ZombieState.h"

namespace holdout {

class Collider;

class ZombieState_Idle : public ZombieState {
public:
    // ---- authored ----
    float standUpSpeed = 1.f;
    /// Seconds between scans.
    float scanInterval = 0.5f;
    float scanRadious = 8.f;
    LayerMask targetLayer;
    /// Spawners overwrite it.
    float patrolRadious = 8.f;
    /// Percent.
    float patrolChance = 50.f;
    /// Seconds between patrol decisions.
    RandomInRanges patrolCheckTimeRange;
    /// Seconds before the first patrol decision of a zombie that does not stand up.
    RandomInRanges patrolStartTimeOffset;
    bool isSlowWalker = false;
    /// Created zombies rise from the ground first.
    bool standUp = false;

    // ---- run time ----
    Vec3 patrolPos{0.f};
    /// Made at initialisation; unused.
    NavMeshPath path;
    bool hasDeathAnimPlayed = false;
    bool isPatroling = false;
    bool isSlowWalking = false;
    std::array<Collider*, 1> targetsColliders{};
    WaitForSeconds scanTime;

    /// Centre of the patrol area; spawners set it (the zombie itself when unset).
    Node* OriginPatrolScan() const { return originPatrolScan_.Get(); }
    void SetOriginPatrolScan(Node* origin) { originPatrolScan_ = Ref<Node>(origin); }
    float PatrolRadious() const { return patrolRadious; }
    void SetPatrolRadious(float radius) { patrolRadious = radius; }

    /// The stand-up clip's end: the zombie may act now.
    void OnStandingUpAnimEnded();
    /// Looks once for an attackable around the zombie.
    void Scan();
    /// A walkable mesh point around the patrol origin; false (and `pos` zero) after 30 misses.
    bool GetRndPosOnNavmesh(Vec3& pos) const;

    void OnInit() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    static void Describe(Schema<ZombieState_Idle>& s);

private:
    Routine ScanLoop();
    Routine PatrolLoop();
    void StartScanLoop();
    void StartPatrolLoop();
    void PlayDeath();

    Ref<Node> originPatrolScan_;
    // A state entered again while its loops still run does not start a second copy of them.
    RoutineHandle scanLoop_;
    RoutineHandle patrolLoop_;
};

}  // namespace holdout
