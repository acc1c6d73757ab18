// Loads the world scene chosen by the world number: the scene at (WorldNumber - 1) modulo the
// number of authored scenes. One per scene; the loading screen drives the asynchronous load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class SceneLoadOperation;

class LevelManager : public Component {
public:
    /// Set on creation, cleared when destroyed.
    static inline Ref<LevelManager> Instance;
    /// The world scenes in world order; never empty once loaded.
    std::vector<std::string> allScenes;

    /// The index into allScenes for `worldNumber`: (worldNumber - 1) modulo the count, never
    /// negative; -1 when there are no scenes.
    static int SceneIndex(int worldNumber, int sceneCount);
    /// The scene for the stored world number; empty without a manager.
    static std::string CurrentWorldScene();
    /// Starts loading that scene without waiting; null without a manager or scene.
    static std::shared_ptr<SceneLoadOperation> LoadLevelAsync();
    /// Loads that scene (at the end of the frame when called inside one).
    static void LoadLevel();
    /// The next world: WorldNumber + 1, then LoadLevel.
    static void NextLevel();
    /// Loads the active scene again.
    static void RestartLevel();

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(Schema<LevelManager>& s);
};

}  // namespace holdout
