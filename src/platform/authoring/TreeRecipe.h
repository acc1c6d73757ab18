// A node tree (scene or template) compiled from its JSON into a flat build recipe: every template
// instance inlined with its overrides merged, every field resolved to its reader. Building from a
// recipe walks no JSON structure and looks up no names, which keeps Instantiate cheap.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/authoring/TypeRegistry.h"

namespace holdout {

class AssetDatabase;

/// One authored field value and how to store it.
struct FieldEntry {
    const FieldInfo* field = nullptr;
    /// Base-class steps from the component's own schema to the schema that declares the field.
    int baseHops = 0;
    /// Points into a document the recipe keeps alive.
    const Json* value = nullptr;
    std::string path;
    /// Index into TreeRecipe::scopes: where the references this value holds resolve.
    int scope = 0;
    /// The member as the checking build read it (see FieldInfo::capture), when the value holds no
    /// reference into the tree: later builds copy it instead of reading `value` again.
    std::shared_ptr<const void> decoded = nullptr;
};

struct ComponentRecipe {
    const ComponentTypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldEntry> fields;
};

struct NodeRecipe {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    /// Index of the parent in TreeRecipe::nodes; -1 for a root of the tree.
    int parent = -1;
    std::vector<ComponentRecipe> components;
};

/// The tree one file wrote: references in it resolve from `root` (a node index: a template's
/// root as instantiated), or, when `root` is -1, from the scene's root nodes by name.
struct RecipeScope {
    int root = -1;
    int file = 0;
};

struct TreeRecipe {
    /// Parents come before their children; siblings keep their authored order.
    std::vector<NodeRecipe> nodes;
    std::vector<RecipeScope> scopes;
    /// Files named in errors, relative to the assets root.
    std::vector<std::string> files;
    /// The parsed files the field values point into.
    std::vector<std::shared_ptr<const Json>> documents;
    /// Set once a build from this recipe succeeded: later builds cannot fail for reasons in the
    /// data, so they skip keeping what only error messages need.
    bool checked = false;
};

struct Template::Data {
    AssetDatabase* database = nullptr;
    TreeRecipe recipe;
};

}  // namespace holdout
