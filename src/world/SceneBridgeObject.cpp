#include "world/SceneBridgeObject.h"

#include "camera/CameraFollow.h"
#include "platform/scene/Node.h"

namespace holdout {

void SceneBridgeObject::OnStart() {
    Unlocker_Platform* u = unlocker.Get();
    hasBeenUnlocked = u && u->Data().IsUnlocked();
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
