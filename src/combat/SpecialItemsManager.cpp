#include "combat/SpecialItemsManager.h"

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
    for (const SpecialItemsInfo& info : specialItems) {
        const SpecialItem* prototype = info.template_.Prototype();
        if (static_cast<float>(level) != info.level || !prototype || !prototype->CanSpawn()) continue;
        Vec3 point;
        if (!GetRndPosOnNavmesh(point)) continue;
        SpecialItem* item = SpecialItem::Create(info.template_);
        if (!item) continue;
        item->node().SetParent(GetNode(), false);
        item->node().SetPosition(point);
    }
}

bool SpecialItemsManager::GetRndPosOnNavmesh(Vec3& pos) const {
    const Vec3 origin = node().Position();
    for (int i = 0; i < kPointAttempts; ++i) {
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
