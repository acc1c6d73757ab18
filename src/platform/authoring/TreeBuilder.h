// Builds the nodes of a TreeRecipe: creates every node and component, reads the fields, then
// resolves the deferred references, and only then lets the tree come alive.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/authoring/TreeRecipe.h"

namespace holdout {

class AssetDatabase;
class Scene;

class TreeBuilder final : public LoadContext {
public:
    TreeBuilder(AssetDatabase& db, const TreeRecipe& recipe);
    /// The checking build of `recipe`: it also keeps every value it read that later builds can copy.
    TreeBuilder(AssetDatabase& db, TreeRecipe& recipe, bool keepDecoded);
    ~TreeBuilder() override;
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    struct Target {
        /// Roots go to this scene's root (when `parent` is null)...
        Scene* scene = nullptr;
        /// ...or under this node.
        Node* parent = nullptr;
        /// When set, the (single) root is put at this world pose before it comes alive.
        bool place = false;
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    };

    /// Builds the whole tree. Roots are held inactive while their subtree is assembled, so in a
    /// live place every creation and enable step runs at the end, in one batch in rank order.
    /// On failure whatever was built is destroyed and `error` is the first problem.
    bool Build(const Target& target, std::vector<Node*>& roots, std::string& error);

    // LoadContext
    void Error(const std::string& jsonPath, const std::string& message) override;
    void DeferNode(const std::string& jsonPath, const std::string& nodePath,
                   std::function<void(Node*)> assign) override;
    void DeferComponent(const std::string& jsonPath, const std::string& nodePath, const std::string& typeName,
                        std::function<bool(Component*)> accept, const std::string& expected) override;
    Asset* FindAsset(const std::string& jsonPath, const std::string& key) override;
    Template* FindTemplate(const std::string& jsonPath, const std::string& key) override;
    bool Checking() const override { return checking_; }
    int LayerIndex(const std::string& jsonPath, const std::string& name) override;

    struct Pending {
        int scope = 0;
        /// The field being read; `jsonPath` (kept only while checking) may name an element of it.
        const std::string* fieldPath = nullptr;
        std::string jsonPath;
        std::string nodePath;
        std::string typeName;
        std::string expected;
        std::function<void(Node*)> assignNode;
        std::function<bool(Component*)> accept;
    };
    struct Scratch {
        std::vector<Node*> nodes;
        std::vector<Pending> pending;
    };

private:
    Pending& Defer(const std::string& jsonPath, const std::string& nodePath);
    Node* ResolvePath(int scope, const std::string& path, const std::vector<Node*>& roots) const;
    void Resolve(const Pending& p, const std::vector<Node*>& roots);

    AssetDatabase& db_;
    const TreeRecipe& recipe_;
    const bool checking_;
    TreeRecipe* keep_ = nullptr;
    // Borrowed from a per-thread spare so that repeated instantiation reuses its buffers; a build
    // started from inside a build (a template loading on first use) gets buffers of its own.
    Scratch scratch_;
    bool ownsSpare_ = false;
    const std::string* fieldPath_ = nullptr;
    int scope_ = 0;
    std::string error_;
};

}  // namespace holdout
