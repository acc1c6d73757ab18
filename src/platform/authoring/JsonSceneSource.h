// The scene source over authored JSON: scene "X" is assets/scenes/X.json, checked in full while
// preparing so that building it cannot fail for reasons in the data.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/scene/SceneManager.h"

namespace holdout {

class AssetDatabase;
struct TreeRecipe;

class JsonSceneSource : public SceneSource {
public:
    explicit JsonSceneSource(AssetDatabase& db) : db_(db) {}

    /// Reads, compiles and checks the scene (once per run: reloads reuse the checked recipe).
    std::shared_ptr<const void> Prepare(const std::string& sceneName, std::string& error) override;
    /// Creates the scene's nodes into `into`, which is not live, so no step runs here.
    bool Build(const std::string& sceneName, const void* prepared, Scene& into, std::string& error) override;

private:
    AssetDatabase& db_;
    std::map<std::string, std::shared_ptr<const TreeRecipe>> prepared_;
};

}  // namespace holdout
