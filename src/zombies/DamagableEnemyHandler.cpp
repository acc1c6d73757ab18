/*
 * Gives a destroyed target a chance to leave a zombie behind. The target is looked up on creation
 * and listened to from the start; its zero-health event rolls the chance, picks a template and
 * places the zombie a short way off. The new zombie then patrols around this node.
 */
#include "zombies/DamagableEnemyHandler.h"

#include "combat/Damagable.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Node.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieState_Idle.h"

namespace holdout {

namespace {
using ZeroHPHandler = Delegate<void(IDamagable*, IInventory*)>;
constexpr float kMinDistance = 3.5f;
constexpr float kMaxDistance = 5.f;
constexpr float kPatrolRadius = 10.f;
}  // namespace

void DamagableEnemyHandler::OnCreate() {
    damagable = Ref<Damagable>(GetComponent<Damagable>());
}

void DamagableEnemyHandler::OnStart() {
    if (Damagable* d = damagable.Get())
        ListenUntilDestroyed(d->ZeroHPEvent(), ZeroHPHandler::Bind(this, &DamagableEnemyHandler::OnFelled));
}

void DamagableEnemyHandler::OnFelled(IDamagable* /*target*/, IInventory* /*inventory*/) {
    const int r = Random::Range(0, 100);
    // A roll above spawnChance ends it: at 50, a 70 spawns nothing and a 30 goes on. The empty
    // check also protects the random index below.
    if (spawnChance < static_cast<float>(r) || zombieTemplate.empty()) return;
    const auto& tmpl =
        zombieTemplate[static_cast<size_t>(Random::Range(0, static_cast<int>(zombieTemplate.size())))];
    const Vec3 point = GetTarget(node().Position(), Random::Range(kMinDistance, kMaxDistance));
    // No parent is given, so the zombie stands at the scene root and does not depend on the felled
    // node's branch.
    Zombie* zombie = Zombie::Create(tmpl, nullptr, point);
    if (!zombie) return;
    if (ZombieState_Idle* idle = zombie->Idle()) {
        idle->SetOriginPatrolScan(GetNode());
        idle->SetPatrolRadious(kPatrolRadius);
    }
}

Vec3 DamagableEnemyHandler::GetTarget(const Vec3& startPos, float radius) const {
    const float angle = Random::Range(0.f, 360.f);
    // Turns the node's right vector about the up axis: angle 0 with radius 4 gives a point 4 units
    // to its right.
    const Vec3 direction = glm::angleAxis(glm::radians(angle), Vec3Up) * node().Right();
    const Vec3 p = startPos + direction * radius;
    NavMeshHit hit;
    // The mesh is searched within 1 unit of the point, so the result can lie slightly nearer or
    // farther than radius.
    return NavMesh::SamplePosition(p, hit, 1.f, NavMeshAreas::Walkable) ? hit.position : p;
}

void DamagableEnemyHandler::Describe(Schema<DamagableEnemyHandler>& s) {
    s.Field("spawnChance", &DamagableEnemyHandler::spawnChance)
        .Field("zombieTemplate", &DamagableEnemyHandler::zombieTemplate);
}

}  // namespace holdout
