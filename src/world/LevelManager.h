// Loads the world scene chosen by the world number: the scene at (WorldNumber - 1) modulo the
// number of authored scenes. One per scene; the loading screen drives the asynchronous load. The
// road to the next world goes through the loading screen when the scene names one.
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
    /// The loading screen the next world is loaded through; empty: the next world loads at once.
    std::string loadingScene;

    /// The index into allScenes for `worldNumber`: (worldNumber - 1) modulo the count, never
    /// negative; -1 when there are no scenes.
    static int SceneIndex(int worldNumber, int sceneCount);
    /// The scene for the stored world number; empty without a manager.
    static std::string CurrentWorldScene();
    /// Starts loading that scene without waiting; null without a manager or scene.
    static std::shared_ptr<SceneLoadOperation> LoadLevelAsync();
    /// Loads that scene (at the end of the frame when called inside one).
    static void LoadLevel();
    /// The next world: WorldNumber + 1, then the loading screen (which loads the world the new
    /// number names), or LoadLevel when the scene names no loading screen.
    static void NextLevel();
    /// The stored world number is not the list's last (nor beyond it): a next world waits.
    static bool HasNextWorld();
    /// Loads the active scene again.
    static void RestartLevel();

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(Schema<LevelManager>& s);
};

}  // namespace holdout
