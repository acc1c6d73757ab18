/*
 * Adds the object's Damagable to the shared workers' list the first time its activation level
 * reaches workersListLevel. The reference is filled in on creation if unset, and hasAddedToList
 * keeps later level changes from adding it again.
 */
#include "workers/DamagableSceneObject.h"

#include "combat/Damagable.h"
#include "core/WorkersDamagablesList.h"

namespace holdout {

void DamagableSceneObject::OnCreate() {
    if (!damagable) damagable = Ref<holdout::Damagable>(GetComponent<holdout::Damagable>());
}

void DamagableSceneObject::SetActivation(int level) {
    SceneObject::SetActivation(level);
    if (hasAddedToList || level < workersListLevel) return;
    // Without a Damagable the flag stays false, so a later call tries again.
    if (holdout::Damagable* d = damagable.Get()) {
        WorkersDamagablesList::AddDamgable(d);
        hasAddedToList = true;
    }
}

void DamagableSceneObject::Describe(Schema<DamagableSceneObject>& s) {
    s.Base<SceneObject>()
        .Field("navMeshModifier", &DamagableSceneObject::navMeshModifier)
        .Field("damagable", &DamagableSceneObject::damagable)
        .Field("workersListLevel", &DamagableSceneObject::workersListLevel);
}

}  // namespace holdout
