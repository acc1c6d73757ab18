// Turns the JSON of a scene or a template into a TreeRecipe, checking its shape, names, types,
// layers and override targets on the way. Field values are checked later, by building.
//
// A node:     { "name": "Tree", "tag": "Untagged", "layer": "Damagable" | 3, "active": true,
//               "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees), "scale": [x, y, z] | s,
//               "components": [ {"type": "BoxCollider", "enabled": true, ...fields} ], "children": [...] }
// An instance: { "template": "world/Tree", ...any node key but the list ones, "components": [extra],
//               "children": [extra], "overrides": { "Type": {fields}, "path#Type": {fields} } }
//   "Type" is the first component of that type (or derived from it) on the instance's root;
//   "enabled" may be overridden like a field.
// A scene:    { "nodes": [ node or instance, ... ] }     A template file: one node or instance.
//
// References in a template resolve from its root ("" is the root); in a scene the first path
// segment names a root node. Values in an instance's overrides, extra components and children
// resolve in the file that wrote them.
#pragma once

#include <memory>
#include <string>

#include "platform/authoring/TemplateSource.h"
#include "platform/authoring/TreeRecipe.h"

namespace holdout {

class TreeCompiler {
public:
    /// `templates` resolves the instances the file makes (the asset database).
    TreeCompiler(TemplateSource& templates, TreeRecipe& out) : templates_(templates), out_(out) {}

    /// A template file: one node object (or an instance of another template). The root is named
    /// `defaultName` unless the file names it.
    bool CompileTemplate(std::shared_ptr<const Json> doc, const std::string& file,
                         const std::string& defaultName, std::string& error);
    /// A scene file: {"nodes": [...]}.
    bool CompileScene(std::shared_ptr<const Json> doc, const std::string& file, std::string& error);

private:
    class Context;
    enum class Property { Read, NotAProperty, Failed };

    bool Fail(const std::string& path, const std::string& message);
    bool CompileNode(const Json& j, const std::string& path, int parent, const std::string& defaultName);
    bool CompileInstance(const Json& j, const std::string& path, int parent, const std::string* rootName);
    bool CompileComponent(const Json& j, const std::string& path, int node);
    bool CompileChildren(const Json& list, const std::string& path, int parent);
    bool CompileComponents(const Json& list, const std::string& path, int node);
    Property ReadProperty(NodeRecipe& n, const std::string& key, const Json& value, const std::string& path);
    bool SetField(ComponentRecipe& c, const std::string& key, const Json& value, const std::string& path);
    int FindInstanceNode(int root, int end, const std::string& path) const;

    TemplateSource& templates_;
    TreeRecipe& out_;
    std::string file_;
    std::string error_;
};

}  // namespace holdout
