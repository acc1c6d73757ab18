/*
 * Turns the stored world number into a scene of the authored list and has the engine load it. The
 * static functions reach that list through Instance, which OnCreate sets and OnDestroy clears, so
 * without a live manager there is no current world scene. World numbers count from 1 and wrap
 * around the list.
 */
#include "world/LevelManager.h"

#include "core/WorldNumber.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Engine.h"

namespace holdout {

// With 3 scenes, world 3 gives index 2 and world 4 gives 0 again. An empty list gives -1, which
// CurrentWorldScene turns into an empty name.
int LevelManager::SceneIndex(int worldNumber, int sceneCount) {
    if (sceneCount <= 0) return -1;
    // A stored world number of 0 or below still names a scene of the list.
    const int i = (worldNumber - 1) % sceneCount;
    // The remainder of a negative number is negative in C++: world 0 of 3 gives -1, moved up to 2.
    return i < 0 ? i + sceneCount : i;
}

std::string LevelManager::CurrentWorldScene() {
    LevelManager* manager = Instance.Get();
    if (!manager) return {};
    const int i = SceneIndex(WorldNumber::Value(), static_cast<int>(manager->allScenes.size()));
    return i < 0 ? std::string() : manager->allScenes[static_cast<size_t>(i)];
}

std::shared_ptr<SceneLoadOperation> LevelManager::LoadLevelAsync() {
    const std::string scene = CurrentWorldScene();
    Engine* engine = Engine::CurrentOrNull();
    // Null tells the caller that no load was started.
    if (scene.empty() || !engine) return nullptr;
    return engine->Scenes().LoadSceneAsync(scene);
}

void LevelManager::LoadLevel() {
    const std::string scene = CurrentWorldScene();
    if (Engine* engine = Engine::CurrentOrNull(); engine && !scene.empty()) engine->Scenes().LoadScene(scene);
}

void LevelManager::NextLevel() {
    // Advanced before any load, so whatever asks for the current world scene next gets the new
    // world.
    WorldNumber::SetValue(WorldNumber::Value() + 1);
    LevelManager* manager = Instance.Get();
    Engine* engine = Engine::CurrentOrNull();
    if (manager && engine && !manager->loadingScene.empty())
        engine->Scenes().LoadScene(manager->loadingScene);
    else
        LoadLevel();
}

bool LevelManager::HasNextWorld() {
    LevelManager* manager = Instance.Get();
    if (!manager) return false;
    const int world = WorldNumber::Value();
    // Does not wrap: with 3 scenes it holds for worlds 1 and 2 and fails from 3 on.
    return world >= 1 && world < static_cast<int>(manager->allScenes.size());
}

void LevelManager::RestartLevel() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->Scenes().ReloadActiveScene();
}

void LevelManager::OnCreate() {
    Instance = Ref<LevelManager>(this);
}

void LevelManager::OnDestroy() {
    // A manager that has since been replaced must not clear its successor's entry.
    if (Instance.Unchecked() == this) Instance.Reset();
}

void LevelManager::Describe(Schema<LevelManager>& s) {
    s.Custom("allScenes", [](LevelManager& m, const Json& value, LoadContext& ctx, const std::string& path) {
        FieldCodec<std::vector<std::string>>::Read(m.allScenes, value, ctx, path);
        // The stored world number must always find a scene.
        if (value.is_array() && m.allScenes.empty()) ctx.Error(path, "the list of world scenes is empty");
        for (size_t i = 0; i < m.allScenes.size(); ++i)
            if (m.allScenes[i].empty())
                ctx.Error(path + "/" + std::to_string(i), "a world scene needs a name");
    });
    s.Field("loadingScene", &LevelManager::loadingScene);
}

}  // namespace holdout
