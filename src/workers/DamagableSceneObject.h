// Scenery that is also a resource node: shown or hidden by level as scenery is (the node is
// active exactly when `active` equals whether the level has reached targetLevel), and from its
// workers' level on registered in the workers' list, so storage workers may choose it.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Damagable;

class DamagableSceneObject : public Component {
public:
    /// Authored: the node's state from targetLevel on (the opposite below it).
    bool active = true;
    int targetLevel = 0;
    /// Authored; no logic reads it.
    Ref<NavMeshModifier> navMeshModifier;
    /// Authored; the Damagable on the same node when unset.
    Ref<holdout::Damagable> damagable;
    /// Authored: from this level on workers may harvest the node.
    int workersListLevel = 0;
    bool hasAddedToList = false;

    /// Applies `level`: called before the first frame with the current level and on every change.
    virtual void SetActivation(int level);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    static void Describe(Schema<DamagableSceneObject>& s);

private:
    bool listening_ = false;
};

}  // namespace holdout
