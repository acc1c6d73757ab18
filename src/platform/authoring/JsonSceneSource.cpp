/*
 * Caches scene recipes by name and builds nodes from them; a recipe leaves Prepare as an untyped
 * pointer that Build casts back.
 */
#include "platform/authoring/JsonSceneSource.h"

#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/TreeBuilder.h"
#include "platform/authoring/TreeRecipe.h"

namespace holdout {

std::shared_ptr<const void> JsonSceneSource::Prepare(const std::string& sceneName, std::string& error) {
    if (auto it = prepared_.find(sceneName); it != prepared_.end()) return it->second;
    auto recipe = db_.PrepareScene(sceneName, error);
    // Only successes are kept, so a failed scene is tried again on the next call.
    if (recipe) prepared_[sceneName] = recipe;
    return recipe;
}

bool JsonSceneSource::Build(const std::string& sceneName, const void* prepared, Scene& into,
                            std::string& error) {
    if (!prepared) {
        error = "scene '" + sceneName + "' was not prepared";
        return false;
    }
    std::vector<Node*> roots;
    // The cast is valid only for a pointer obtained from Prepare.
    return TreeBuilder(db_, *static_cast<const TreeRecipe*>(prepared)).Build({&into, nullptr}, roots, error);
}

}  // namespace holdout
