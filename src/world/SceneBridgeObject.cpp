#include "world/SceneBridgeObject.h"

#include "camera/CameraFollow.h"
#include "core/LevelNumber.h"
#include "platform/scene/Node.h"

namespace holdout {

void SceneBridgeObject::OnStart() {
    Unlocker_Platform* u = unlocker.Get();
    hasBeenUnlocked = u && u->Data().IsUnlocked();
    // The gate opened with its camera shot when the level first reached the bridge's; a later
    // start at that level finds it open rather than showing the shot again.
    if (LevelNumber::Value() >= targetLevel) hasBeenUnlocked = true;
    if (hasBeenUnlocked) {
        if (NavMeshModifier* m = navMeshModifier.Get()) m->overrideArea = false;
        if (LockHandler* lock = lockHandler.Get()) lock->GetNode()->SetActive(false);
    }
    SceneObject::OnStart();
}

void SceneBridgeObject::SetActivation(int level) {
    if (level < targetLevel || hasBeenUnlocked) return;
    if (NavMeshModifier* m = navMeshModifier.Get()) m->overrideArea = false;
    if (CameraFollow* camera = CameraFollow::Instance.Get()) {
        Node* shown = lockHandler ? lockHandler->GetNode() : GetNode();
        camera->AddFocusTarget(CameraFocusData(shown, kFocusTime, kFocusDelay, true, true,
                                               Delegate<void()>::Bind(this, &SceneBridgeObject::OpenLock)));
    } else {
        OpenLock();
    }
    hasBeenUnlocked = true;
}

void SceneBridgeObject::OpenLock() {
    if (LockHandler* lock = lockHandler.Get()) lock->Unlock();
}

void SceneBridgeObject::Describe(Schema<SceneBridgeObject>& s) {
    s.Base<SceneObject>()
        .Field("unlocker", &SceneBridgeObject::unlocker)
        .Field("lockHandler", &SceneBridgeObject::lockHandler)
        .Field("navMeshModifier", &SceneBridgeObject::navMeshModifier);
}

}  // namespace holdout
