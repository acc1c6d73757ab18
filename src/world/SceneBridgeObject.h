// The bridge's part in the level-gated scenery: the first time the level reaches its own, the
// bridge stops being a hole in the navigation and the camera shows its gate lock springing open.
#pragma once

#include "world/LockHandler.h"
#include "world/SceneObject.h"
#include "world/Unlocker_Platform.h"

namespace holdout {

class SceneBridgeObject : public SceneObject {
public:
    /// The shot of the opening gate.
    static constexpr float kFocusTime = 1.5f;
    static constexpr float kFocusDelay = 1.f;

    Ref<Unlocker_Platform> unlocker;
    Ref<LockHandler> lockHandler;
    Ref<NavMeshModifier> navMeshModifier;
    bool hasBeenUnlocked = false;

    void OnStart() override;
    /// Never shows or hides the node itself.
    void SetActivation(int level) override;

    static void Describe(Schema<SceneBridgeObject>& s);

private:
    void OpenLock();
};

}  // namespace holdout
