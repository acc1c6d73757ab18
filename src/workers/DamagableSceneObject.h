// Scenery that is also a resource node: shown or hidden by level as scenery is, and from its
// workers' level on registered in the workers' list, so storage workers may choose it.
#pragma once

#include "platform/nav/NavMeshModifier.h"
#include "platform/scene/Ref.h"
#include "world/SceneObject.h"

namespace holdout {

class Damagable;

class DamagableSceneObject : public SceneObject {
public:
    /// Authored; no logic reads it.
    Ref<NavMeshModifier> navMeshModifier;
    /// Authored; the Damagable on the same node when unset.
    Ref<holdout::Damagable> damagable;
    /// Authored: from this level on workers may harvest the node.
    int workersListLevel = 0;
    bool hasAddedToList = false;

    void OnCreate() override;
    void SetActivation(int level) override;

    static void Describe(Schema<DamagableSceneObject>& s);
};

}  // namespace holdout
