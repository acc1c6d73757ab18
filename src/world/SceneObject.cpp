#include "world/SceneObject.h"

#include "core/LevelNumber.h"
#include "platform/scene/Node.h"

namespace holdout {

void SceneObject::SetActivation(int level) {
    GetNode()->SetActive(active == (level >= targetLevel));
}

void SceneObject::OnStart() {
    // Registered first: SetActivation may hide this very node, and a hidden one still hears the
    // level that brings it back.
    KeepUntilDestroyed(LevelNumber::Subscribe(Delegate<void(int)>::Bind(this, &SceneObject::SetActivation)));
    SetActivation(LevelNumber::Value());
}

void SceneObject::Describe(Schema<SceneObject>& s) {
    s.Field("active", &SceneObject::active).Field("targetLevel", &SceneObject::targetLevel);
}

void FloorSceneObject::SetActivation(int level) {
    if (level < targetLevel) return;
    if (NavMeshModifier* m = navMeshModifier.Get()) m->ignoreFromBuild = !active;
}

void FloorSceneObject::Describe(Schema<FloorSceneObject>& s) {
    s.Base<SceneObject>().Field("navMeshModifier", &FloorSceneObject::navMeshModifier);
}

void WallSceneObject::OnStart() {
    if (NavMeshModifier* m = navMeshModifier.Get()) authoredIgnore_ = m->ignoreFromBuild;
    SceneObject::OnStart();
}

void WallSceneObject::SetActivation(int level) {
    // From its level on the wall counts as authored again, so a wall that rises during play
    // stands in the walkers' way as one present from the start does.
    if (NavMeshModifier* m = navMeshModifier.Get())
        m->ignoreFromBuild = level < targetLevel || authoredIgnore_;
    SceneObject::SetActivation(level);
}

void WallSceneObject::Describe(Schema<WallSceneObject>& s) {
    s.Base<SceneObject>().Field("navMeshModifier", &WallSceneObject::navMeshModifier);
}

void StairsSceneObject::SetActivation(int level) {
    if (NavMeshModifier* m = navMeshModifier.Get()) m->ignoreFromBuild = ignore;
    SceneObject::SetActivation(level);
}

void StairsSceneObject::Describe(Schema<StairsSceneObject>& s) {
    s.Base<SceneObject>()
        .Field("ignore", &StairsSceneObject::ignore)
        .Field("navMeshModifier", &StairsSceneObject::navMeshModifier);
}

}  // namespace holdout
