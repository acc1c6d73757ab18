#include "zombies/AttackablesSpawner.h"

#include <algorithm>
#include <cmath>

#include "core/LevelNumber.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Node.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieState_Idle.h"

namespace holdout {

namespace {
using DeathHandler = Delegate<void(Zombie*)>;
constexpr int kPointAttempts = 30;
constexpr float kFirstCheckDelay = 1.5f;
}  // namespace

void AttackablesSpawner::DrawMaxCount() {
    const float factor = static_cast<float>(maxCountFactor);
    // The cast drops the fraction. With a range of 6 to 10 and a factor of 2 the draw lies between
    // 3 and 5, and 4.7 gives 4.
    maxCount = static_cast<int>(Random::Range(maxCountRange.x / factor, maxCountRange.y / factor));
}

void AttackablesSpawner::OnStart() {
    maxCountFactor = (controlledMaxCount && LevelNumber::Value() < 2) ? 2 : 1;
    DrawMaxCount();
    checkWaiter = WaitForSeconds(checkInterval);
    // Room in the crowd for the most this spawner ever keeps, before any of them appears.
    NavMesh::ReserveAgents(NavMesh::AgentCount() + MostKept());
    // Its first top-up makes a whole population in one frame: those zombies are built now, as the
    // scene loads, and that frame only places them.
    StockZombies(MostKept());
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &AttackablesSpawner::OnLevelUp)));
    StartRoutine(CheckForAttackablesRoutine());
}

void AttackablesSpawner::OnDestroy() {
    // By identity: a spawner hears every zombie it ever spawned, and a dead zombie's event goes
    // with it; only those still about are let go of here.
    for (const Ref<Zombie>& z : allZombies)
        if (Zombie* zombie = z.Get())
            zombie->DeathEvent.Remove(DeathHandler::Bind(this, &AttackablesSpawner::OnZombieDeath));
}

void AttackablesSpawner::OnLevelUp(int lvl) {
    // A level-up within the first level (a resumed game) is gentler still; above, the full range.
    maxCountFactor = (controlledMaxCount && lvl < 2) ? 3 : 1;
    // A lower maximum removes no zombie; the checks just create none until deaths bring the count
    // below it.
    DrawMaxCount();
}

Routine AttackablesSpawner::CheckForAttackablesRoutine() {
    co_await Seconds(kFirstCheckDelay);
    for (;;) {
        CheckForAttackables();
        co_await checkWaiter;
    }
}

void AttackablesSpawner::CheckForAttackables() {
    // A zombie destroyed without dying (never through its death event) leaves room too.
    const size_t before = allZombies.size();
    std::erase_if(allZombies, [](const Ref<Zombie>& z) { return !z; });
    currentCount -= static_cast<int>(before - allZombies.size());
    if (zombieTemplate.empty()) return;
    if (currentCount >= maxCount) {
        // A check with nothing to make builds a replacement ahead for the next one that has.
        RefillStock();
        return;
    }
    const int attempts = maxCount - currentCount;
    for (int i = 0; i < attempts; ++i) {
        Vec3 point;
        if (!GetRndPosOnNavmesh(point)) continue;
        const auto& tmpl =
            zombieTemplate[static_cast<size_t>(Random::Range(0, static_cast<int>(zombieTemplate.size())))];
        Zombie* zombie = Zombie::Create(tmpl, GetNode(), point);
        if (!zombie) continue;
        allZombies.push_back(Ref<Zombie>(zombie));
        if (ZombieState_Idle* idle = zombie->Idle()) {
            idle->SetOriginPatrolScan(enemyPatrolOrigin ? enemyPatrolOrigin.Get() : GetNode());
            idle->SetPatrolRadious(maxRadious);
        }
        zombie->DeathEvent.Add(DeathHandler::Bind(this, &AttackablesSpawner::OnZombieDeath));
        ++currentCount;
    }
}

int AttackablesSpawner::MostKept() const {
    return static_cast<int>(std::ceil(std::max(maxCountRange.y, 0.f)));
}

void AttackablesSpawner::StockZombies(int count) const {
    for (const TemplateRef<Zombie>& t : zombieTemplate)
        if (const Template* tmpl = t.Get()) tmpl->Stock(static_cast<int>(tmpl->Stocked()) + count);
}

void AttackablesSpawner::RefillStock() const {
    for (const TemplateRef<Zombie>& t : zombieTemplate)
        if (const Template* tmpl = t.Get(); tmpl && static_cast<int>(tmpl->Stocked()) < MostKept())
            tmpl->Stock(static_cast<int>(tmpl->Stocked()) + 1);
}

bool AttackablesSpawner::GetRndPosOnNavmesh(Vec3& pos) const {
    const Vec3 origin = node().Position();
    const Vec3 right = node().Right();
    for (int i = 0; i < kPointAttempts; ++i) {
        const float distance = Random::Range(safeZoneRadious, maxRadious);
        const float angle = static_cast<float>(Random::Range(0, 360));
        // Turns the spawner's right direction about the up axis: at angle 90 and distance 10 the
        // point tried lies 10 units away, a quarter turn from its right side.
        const Vec3 direction = glm::angleAxis(glm::radians(angle), Vec3Up) * right;
        NavMeshHit hit;
        if (NavMesh::SamplePosition(origin + direction * distance, hit, 1.f, spawnArea)) {
            pos = hit.position;
            return true;
        }
    }
    pos = Vec3(0.f);
    return false;
}

void AttackablesSpawner::OnZombieDeath(Zombie* zombie) {
    auto it = std::find_if(allZombies.begin(), allZombies.end(),
                           [zombie](const Ref<Zombie>& z) { return z.Get() == zombie; });
    // A zombie that is not in the list changes no count, so a repeated death event cannot lower it
    // twice.
    if (it == allZombies.end()) return;
    allZombies.erase(it);
    --currentCount;
}

void AttackablesSpawner::Describe(Schema<AttackablesSpawner>& s) {
    s.Field("zombieTemplate", &AttackablesSpawner::zombieTemplate)
        .Field("controlledMaxCount", &AttackablesSpawner::controlledMaxCount)
        .Field("maxCountRange", &AttackablesSpawner::maxCountRange)
        .Field("checkInterval", &AttackablesSpawner::checkInterval)
        .Field("maxRadious", &AttackablesSpawner::maxRadious)
        .Field("safeZoneRadious", &AttackablesSpawner::safeZoneRadious)
        .Field("spawnArea", &AttackablesSpawner::spawnArea)
        .Field("enemyPatrolOrigin", &AttackablesSpawner::enemyPatrolOrigin);
}

}  // namespace holdout
