// Loads scenes by name, at once or over several frames, and keeps the nodes that survive loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Action.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Scene.h"

namespace holdout {

/// Fills a scene from authored data. Prepare may do the slow part (reading, parsing) ahead of
/// activation; Build creates the nodes. Errors name the file, the JSON path and the problem.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual std::shared_ptr<const void> Prepare(const std::string& sceneName, std::string& error) = 0;
    virtual bool Build(const std::string& sceneName, const void* prepared, Scene& into,
                       std::string& error) = 0;
};

class SceneLoadOperation : public AsyncOperation {
public:
    /// While false, a finished preparation holds at progress 0.9 and the scene is not activated.
    bool allowSceneActivation = true;
    std::string sceneName;
    std::string error;
    std::shared_ptr<const void> prepared;
    bool prepareDone = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void SetSource(SceneSource* source) { source_ = source; }
    /// The authored build order (scene names).
    void SetSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }
    const std::vector<std::string>& SceneList() const { return sceneList_; }

    Scene& ActiveScene() { return *active_; }
    /// Nodes moved here survive scene loads.
    Scene& PersistentScene() { return *persistent_; }
    /// Not live: templates are assembled here before they enter a scene.
    Scene& HoldingScene() { return *holding_; }

    /// Replaces the active scene by `name`. Asked for during any step (inside a frame, or in a
    /// creation or enable step of a scene being loaded), the switch happens at the end of the
    /// frame, so no caller is destroyed under its own feet; asked for from outside, at once.
    /// Of the loads ready at one end of frame the last asked for wins; the others finish
    /// without switching. Returns false (and logs) if the scene is unknown or its data is broken.
    bool LoadScene(const std::string& name);
    /// Prepares `name` at the end of this frame; it switches at a later end of frame, once
    /// allowSceneActivation is true. A held load never holds back another load, and once a load
    /// asked for after it switches, it ends without a switch (its error says it was superseded).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    /// Takes a copy of the name: the scene that owns it goes during the switch.
    bool ReloadActiveScene() { return LoadScene(std::string(active_->Name())); }
    /// The error of the last failed load, or empty.
    const std::string& LastError() const { return lastError_; }

    void KeepAcrossLoads(Node* node);
    /// Moves a root of the holding scene under `parent`, or to the active scene's roots when
    /// `parent` is null (keeping its local values). It comes alive there if it is active itself.
    void TakeFromHolding(Node* root, Node* parent);

    /// Raised after a scene's nodes were destroyed and before the next one is built.
    Action<const std::string&> SceneEnded;
    /// Raised after a new scene has been built and its creation steps have run.
    Action<Scene&> SceneLoaded;

    // Called by the engine loop.
    void RunPendingLoads();
    bool HasPendingWork() const { return !pendingSync_.empty() || !asyncOps_.empty(); }
    void ClearAll();

private:
    bool Switch(const std::string& name, const void* prepared, std::string& error);
    /// Ends `op` without a switch (a later load won).
    void Supersede(SceneLoadOperation& op, const std::string& winner);

    SceneSource* source_ = nullptr;
    std::vector<std::string> sceneList_;
    std::unique_ptr<Scene> active_, persistent_, holding_;
    std::vector<std::string> pendingSync_;
    int switching_ = 0;  // inside Switch: the steps of a scene being built are running
    std::vector<std::shared_ptr<SceneLoadOperation>> asyncOps_;
    std::string lastError_;
};

}  // namespace holdout
