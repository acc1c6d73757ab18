/*
 * Matches level-ups against the authored list and tries to put the matching items on the
 * navigation mesh. Items that find no point are kept by index in waiting_, and while any wait, a
 * subscription to added mesh data retries them. Place steers this through its result: false means
 * only that no ground was found, while true means there is nothing left to retry, even if no item
 * was created.
 */
#include "combat/SpecialItemsManager.h"

#include <algorithm>

#include "core/LevelNumber.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Node.h"

namespace holdout {

namespace {
constexpr int kPointAttempts = 30;
}

void SpecialItemsManager::OnStart() {
    KeepUntilDestroyed(
        LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &SpecialItemsManager::OnLevelUp)));
}

void SpecialItemsManager::OnLevelUp(int level) {
    for (size_t i = 0; i < specialItems.size(); ++i) {
        const SpecialItemsInfo& info = specialItems[i];
        // An exact match: level 5 takes an entry of 5.0, while one of 4.5 is never placed.
        if (static_cast<float>(level) != info.level) continue;
        if (!Place(info) && std::find(waiting_.begin(), waiting_.end(), i) == waiting_.end())
            waiting_.push_back(i);
    }
    if (!waiting_.empty() && !meshWatch_.Active())
        meshWatch_ = NavMesh::DataAdded().Subscribe(
            Delegate<void()>::Bind(this, &SpecialItemsManager::OnMeshDataAdded));
}

bool SpecialItemsManager::Place(const SpecialItemsInfo& info) {
    const SpecialItem* prototype = info.template_.Prototype();
    // An item its condition forbids is done with: it is not waited for either.
    if (!prototype || !prototype->CanSpawn()) return true;
    Vec3 point;
    if (!GetRndPosOnNavmesh(point)) return false;
    SpecialItem* item = SpecialItem::Create(info.template_);
    if (!item) return true;
    item->node().SetParent(GetNode(), false);
    // Set after the parent, so that joining it cannot shift the item off the point found.
    item->node().SetPosition(point);
    return true;
}

void SpecialItemsManager::OnMeshDataAdded() {
    // Most data that comes in is ground elsewhere: the point search (and its random draws) waits
    // until the mesh reaches the manager's line.
    NavMeshHit near;
    // With a range of 3 the radius is 4: the farthest sample offset plus the 1 unit each sample
    // may snap.
    if (!NavMesh::SamplePosition(node().Position(), near, spawnRange + 1.f, spawnArea)) return;
    std::vector<size_t> waiting;
    // Emptying waiting_ first lets failures be pushed back during the walk: if 0 and 2 waited and
    // only 0 is placed, {2} remains.
    waiting.swap(waiting_);
    for (size_t i : waiting)
        if (!Place(specialItems[i])) waiting_.push_back(i);
    if (waiting_.empty()) meshWatch_.Reset();
}

bool SpecialItemsManager::GetRndPosOnNavmesh(Vec3& pos) const {
    const Vec3 origin = node().Position();
    for (int i = 0; i < kPointAttempts; ++i) {
        // One coordinate of a disc point lies between -1 and 1 and falls near 0 more often, so
        // items favour the manager's surroundings.
        const float x = Random::InsideUnitCircle().x;
        NavMeshHit hit;
        if (NavMesh::SamplePosition(origin + Vec3(x * spawnRange, 0.f, 0.f), hit, 1.f, spawnArea)) {
            pos = hit.position;
            return true;
        }
    }
    pos = Vec3(0.f);
    return false;
}

void SpecialItemsManager::Describe(Schema<SpecialItemsManager>& s) {
    s.Field("specialItems", &SpecialItemsManager::specialItems)
        .Field("spawnArea", &SpecialItemsManager::spawnArea)
        .Field("spawnRange", &SpecialItemsManager::spawnRange);
}

}  // namespace holdout
