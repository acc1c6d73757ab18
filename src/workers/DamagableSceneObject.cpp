#include "workers/DamagableSceneObject.h"

#include "combat/Damagable.h"
#include "core/LevelNumber.h"
#include "core/WorkersDamagablesList.h"
#include "platform/scene/Node.h"

namespace holdout {

void DamagableSceneObject::OnCreate() {
    if (!damagable) damagable = Ref<holdout::Damagable>(GetComponent<holdout::Damagable>());
}

void DamagableSceneObject::OnStart() {
    // Registered first: SetActivation may hide this very node, and a hidden one still hears the
    // level that brings it back.
    LevelNumber::Register(Delegate<void(int)>::Bind(this, &DamagableSceneObject::SetActivation));
    listening_ = true;
    SetActivation(LevelNumber::Value());
}

void DamagableSceneObject::OnDestroy() {
    if (listening_)
        LevelNumber::UnRegister(Delegate<void(int)>::Bind(this, &DamagableSceneObject::SetActivation));
    listening_ = false;
}

void DamagableSceneObject::SetActivation(int level) {
    GetNode()->SetActive(active == (level >= targetLevel));
    if (hasAddedToList || level < workersListLevel) return;
    if (holdout::Damagable* d = damagable.Get()) {
        WorkersDamagablesList::AddDamgable(d);
        hasAddedToList = true;
    }
}

void DamagableSceneObject::Describe(Schema<DamagableSceneObject>& s) {
    s.Field("active", &DamagableSceneObject::active)
        .Field("targetLevel", &DamagableSceneObject::targetLevel)
        .Field("navMeshModifier", &DamagableSceneObject::navMeshModifier)
        .Field("damagable", &DamagableSceneObject::damagable)
        .Field("workersListLevel", &DamagableSceneObject::workersListLevel);
}

}  // namespace holdout
