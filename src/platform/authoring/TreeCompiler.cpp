/*
 * Walks the JSON of a template or scene file and appends nodes, components and field entries to a
 * flat TreeRecipe. The two entry points first record the file, its scope 0 and its document, then
 * descend through CompileNode, which hands an object with a "template" key to CompileInstance.
 * That step splices in a copy of the named template's recipe, shifts its indices and applies the
 * instance's own keys. Node properties are decoded here, while component fields are matched to a
 * schema entry and kept as pointers into the document. A failure travels up as false with the
 * first message in error_, and the output may then be partly filled.
 */
#include "platform/authoring/TreeCompiler.h"

#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/JsonFile.h"
#include "platform/authoring/Template.h"

namespace holdout {

// Reads the node's own values (transform, layer) with the field codecs, so they report errors
// the same way component fields do. Nothing here may defer a reference.
class TreeCompiler::Context final : public LoadContext {
public:
    explicit Context(TreeCompiler& owner) : owner_(owner) {}
    bool failed = false;

    // Passes on the first problem but sets the flag each time, because the codecs return nothing
    // that ReadProperty looks at; it learns of a failure from `failed` alone.
    void Error(const std::string& jsonPath, const std::string& message) override {
        if (!failed) owner_.Fail(jsonPath, message);
        failed = true;
    }
    void DeferNode(const std::string& jsonPath, const std::string&, std::function<void(Node*)>) override {
        Error(jsonPath, "a reference is not allowed here");
    }
    void DeferComponent(const std::string& jsonPath, const std::string&, const std::string&,
                        std::function<bool(Component*)>, const std::string&) override {
        Error(jsonPath, "a reference is not allowed here");
    }
    Asset* FindAsset(const std::string& jsonPath, const std::string&) override {
        Error(jsonPath, "a reference is not allowed here");
        return nullptr;
    }
    Template* FindTemplate(const std::string& jsonPath, const std::string&) override {
        Error(jsonPath, "a reference is not allowed here");
        return nullptr;
    }
    // Returns the negative index after reporting, so the caller must test the result before
    // storing it.
    int LayerIndex(const std::string& jsonPath, const std::string& name) override {
        int layer = owner_.templates_.LayerIndex(name);
        if (layer < 0) Error(jsonPath, "unknown layer '" + name + "' (project.json names no such layer)");
        return layer;
    }

private:
    TreeCompiler& owner_;
};

namespace {

// Quoted in the "unknown key" messages only. The keys really accepted are the branches of
// ReadProperty plus the two lists CompileNode handles, so a new key has to be added in both
// places.
const char* kNodeKeys = "name, tag, layer, active, position, rotation, scale, components, children";

// The field named `key` in the schema or one of its bases, and how many base steps away it is.
const FieldInfo* FindField(const TypeSchema* schema, const std::string& key, int& hops) {
    // Starts at the type's own schema, so a field there hides a base field of the same name. A
    // field declared two bases up gives hops = 2, which ends up in FieldEntry::baseHops.
    hops = 0;
    for (const TypeSchema* s = schema; s; s = s->base, ++hops)
        for (const auto& f : s->fields)
            if (f.name == key) return &f;
    return nullptr;
}

// Compares schema addresses, not names, and counts a schema as derived from itself.
bool SchemaDerivesFrom(const TypeSchema* schema, const TypeSchema* base) {
    for (const TypeSchema* s = schema; s; s = s->base)
        if (s == base) return true;
    return false;
}

// "Type" matches a component of that registered type or of one derived from it.
ComponentRecipe* FindRecipeComponent(NodeRecipe& node, const std::string& typeName) {
    // An exact type name is tried over the whole list before derived types are considered. With a
    // derived component listed first and the named type second, the second one is chosen.
    for (auto& c : node.components)
        if (c.type->type->name == typeName) return &c;
    const ComponentTypeInfo* wanted = TypeRegistry::Instance().FindComponent(typeName);
    if (!wanted) return nullptr;
    for (auto& c : node.components)
        if (SchemaDerivesFrom(c.type->schema, wanted->schema)) return &c;
    return nullptr;
}

}  // namespace

// Returns false so that callers can write `return Fail(...)`. Later messages are dropped, which
// keeps the innermost cause when an outer step fails too.
bool TreeCompiler::Fail(const std::string& path, const std::string& message) {
    if (error_.empty()) error_ = FormatLoadError(file_, path, message);
    return false;
}

// Expects an empty recipe: scope 0 names node 0 as its root, and that is the index the file's
// first node gets. If the file is itself an instance, the inlined template's root is also node 0,
// so scope 0 still fits.
bool TreeCompiler::CompileTemplate(std::shared_ptr<const Json> doc, const std::string& file,
                                   const std::string& defaultName, std::string& error) {
    file_ = file;
    out_.files.push_back(file);
    out_.scopes.push_back(RecipeScope{0, 0});
    // Field entries hold raw pointers into this JSON, so the recipe shares ownership of the
    // document.
    out_.documents.push_back(doc);
    bool ok = false;
    // Exceptions thrown while reading the JSON become an ordinary load error instead of leaving
    // this function.
    try {
        ok = CompileNode(*doc, "", -1, defaultName);
    } catch (const std::exception& e) {
        Fail("", std::string("cannot be read: ") + e.what());
    }
    if (!ok) error = error_;
    return ok;
}

// Scope 0 has root -1 here, so references the scene itself writes start from its root nodes by
// name. An object with no "nodes" key compiles to an empty scene.
bool TreeCompiler::CompileScene(std::shared_ptr<const Json> doc, const std::string& file,
                                std::string& error) {
    file_ = file;
    out_.files.push_back(file);
    out_.scopes.push_back(RecipeScope{-1, 0});
    out_.documents.push_back(doc);
    bool ok = true;
    try {
        const Json& j = *doc;
        if (!j.is_object()) {
            ok = Fail("", "expected a scene object {\"nodes\": [...]}, got " + JsonTypeName(j));
        } else {
            for (const auto& [key, value] : j.items()) {
                if (key != "nodes") {
                    ok = Fail(JsonPathKey("", key), "unknown key '" + key + "' (a scene has \"nodes\")");
                    break;
                }
                // Passing -1 as parent makes these nodes roots. Their path starts with "/nodes",
                // which is how CompileNode tells them from the root of a template file.
                if (!(ok = CompileChildren(value, "/nodes", -1))) break;
            }
        }
    } catch (const std::exception& e) {
        ok = Fail("", std::string("cannot be read: ") + e.what());
    }
    if (!ok) error = error_;
    return ok;
}

bool TreeCompiler::CompileChildren(const Json& list, const std::string& path, int parent) {
    if (!list.is_array()) return Fail(path, "expected a list of nodes, got " + JsonTypeName(list));
    // Each node is finished with its subtree before the next sibling starts, which gives the
    // parents-first, authored order the recipe promises.
    for (size_t i = 0; i < list.size(); ++i)
        if (!CompileNode(list[i], JsonPathIndex(path, i), parent, "Node")) return false;
    return true;
}

bool TreeCompiler::CompileComponents(const Json& list, const std::string& path, int node) {
    if (!list.is_array()) return Fail(path, "expected a list of components, got " + JsonTypeName(list));
    for (size_t i = 0; i < list.size(); ++i)
        if (!CompileComponent(list[i], JsonPathIndex(path, i), node)) return false;
    return true;
}

// Handles the single-value keys shared by plain nodes and instances. A key it does not know is
// returned as NotAProperty without an error, because the two callers word that message
// differently.
TreeCompiler::Property TreeCompiler::ReadProperty(NodeRecipe& n, const std::string& key, const Json& value,
                                                  const std::string& path) {
    // A fresh context for each property, so `failed` speaks for this value alone.
    Context ctx(*this);
    if (key == "name") {
        FieldCodec<std::string>::Read(n.name, value, ctx, path);
    } else if (key == "tag") {
        FieldCodec<std::string>::Read(n.tag, value, ctx, path);
    } else if (key == "active") {
        FieldCodec<bool>::Read(n.active, value, ctx, path);
    } else if (key == "position") {
        FieldCodec<glm::vec3>::Read(n.position, value, ctx, path);
    } else if (key == "rotation") {
        FieldCodec<glm::quat>::Read(n.rotation, value, ctx, path);
    } else if (key == "scale") {
        // A single number scales all three axes: 2 becomes (2, 2, 2). A number that
        // ReadFiniteFloat refuses is reported with its own reason and does not fall through to the
        // vector reader.
        float uniform = 1.f;
        std::string problem;
        if (value.is_number() && ReadFiniteFloat(value, uniform, problem))
            n.scale = glm::vec3(uniform);
        else if (value.is_number())
            ctx.Error(path, problem);
        else
            FieldCodec<glm::vec3>::Read(n.scale, value, ctx, path);
    } else if (key == "layer") {
        if (value.is_string()) {
            int layer = ctx.LayerIndex(path, value.get<std::string>());
            // A negative index was already reported by the context, so the node keeps its layer
            // and the function returns Failed below.
            if (layer >= 0) n.layer = layer;
        } else if (value.is_number_integer() && value >= 0 && value < 32) {
            n.layer = value.get<int>();
        } else {
            ctx.Error(path, "expected a layer name or a number 0..31, got " + JsonTypeName(value));
        }
    } else {
        return Property::NotAProperty;
    }
    return ctx.failed ? Property::Failed : Property::Read;
}

bool TreeCompiler::CompileNode(const Json& j, const std::string& path, int parent,
                               const std::string& defaultName) {
    if (!j.is_object()) return Fail(path, "expected a node object, got " + JsonTypeName(j));
    // A template file that is itself an instance (a variant) is named after its file by default;
    // an instance elsewhere keeps its template's name.
    if (j.contains("template"))
        return CompileInstance(j, path, parent, parent < 0 && path.empty() ? &defaultName : nullptr);

    // The node is addressed by index throughout, since compiling children appends to the same
    // vector and may move its elements, leaving a reference dangling.
    int index = static_cast<int>(out_.nodes.size());
    out_.nodes.emplace_back();
    out_.nodes[index].name = defaultName;
    out_.nodes[index].parent = parent;
    for (const auto& [key, value] : j.items()) {
        if (key == "components" || key == "children") continue;
        std::string at = JsonPathKey(path, key);
        Property p = ReadProperty(out_.nodes[index], key, value, at);
        if (p == Property::Failed) return false;
        if (p == Property::NotAProperty)
            return Fail(at, "unknown key '" + key + "' (a node has " + kNodeKeys +
                                ", or is a \"template\" instance)");
    }
    // Components and children wait until the properties are read, whatever order the file has them
    // in.
    if (auto it = j.find("components"); it != j.end())
        if (!CompileComponents(*it, JsonPathKey(path, "components"), index)) return false;
    if (auto it = j.find("children"); it != j.end())
        if (!CompileChildren(*it, JsonPathKey(path, "children"), index)) return false;
    return true;
}

bool TreeCompiler::SetField(ComponentRecipe& c, const std::string& key, const Json& value,
                            const std::string& path) {
    // Set by FindField and stored with a new entry; an existing entry for the same field already
    // has the right count.
    int hops = 0;
    const FieldInfo* field = FindField(c.type->schema, key, hops);
    if (!field)
        return Fail(path, "unknown field '" + key + "' (" + c.type->type->name + " has no such field)");
    // An override replaces the template's value rather than reading both: a list read twice would
    // leave the first read's deferred references pointing at freed elements.
    for (auto& e : c.fields)
        if (e.field == field) {
            e.value = &value;
            e.path = path;
            e.scope = 0;
            return true;
        }
    // Scope 0 is the file being compiled, so a reference in this value resolves there. That holds
    // even when the component came from a template whose other fields use later scopes.
    c.fields.push_back(FieldEntry{field, hops, &value, path, 0});
    return true;
}

bool TreeCompiler::CompileComponent(const Json& j, const std::string& path, int node) {
    if (!j.is_object()) return Fail(path, "expected a component object, got " + JsonTypeName(j));
    auto typeIt = j.find("type");
    if (typeIt == j.end()) return Fail(path, "a component needs a \"type\"");
    std::string typePath = JsonPathKey(path, "type");
    if (!typeIt->is_string())
        return Fail(typePath, "expected a component type name, got " + JsonTypeName(*typeIt));
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const ComponentTypeInfo* info = TypeRegistry::Instance().FindComponent(typeName);
    if (!info) return Fail(typePath, "unknown component type '" + typeName + "'");
    // A registered type without a factory cannot be created, so it is refused here and not at
    // build time.
    if (!info->type->factory) return Fail(typePath, "component type '" + typeName + "' is abstract");

    // Filled in locally and added to the node once its fields have been accepted, so a bad field
    // leaves no half-read component behind.
    ComponentRecipe c;
    c.type = info;
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        std::string at = JsonPathKey(path, key);
        // "enabled" belongs to the component recipe and not to a schema, so it must be taken out
        // before SetField looks the key up as a field.
        if (key == "enabled") {
            if (!value.is_boolean()) return Fail(at, "expected true or false, got " + JsonTypeName(value));
            c.enabled = value.get<bool>();
            continue;
        }
        if (!SetField(c, key, value, at)) return false;
    }
    out_.nodes[node].components.push_back(std::move(c));
    return true;
}

// Walks down from `root` one name at a time, looking only at nodes below index `end`. For
// "Graphic/Arm" it finds the child "Graphic", then "Arm" under it. Empty and "." segments are
// skipped, so "" gives the root itself, and ".." gives -1 because a path may not climb. Among
// siblings with the same name the first one wins.
int TreeCompiler::FindInstanceNode(int root, int end, const std::string& path) const {
    int current = root;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string_view part(path.data() + start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return -1;
        int found = -1;
        // Starting after `current` is enough because children are stored after their parent.
        for (int i = current + 1; i < end; ++i)
            if (out_.nodes[i].parent == current && out_.nodes[i].name == part) {
                found = i;
                break;
            }
        if (found < 0) return -1;
        current = found;
    }
    return current;
}

bool TreeCompiler::CompileInstance(const Json& j, const std::string& path, int parent,
                                   const std::string* rootName) {
    std::string templatePath = JsonPathKey(path, "template");
    const Json& keyValue = j["template"];
    if (!keyValue.is_string() || keyValue.get_ref<const std::string&>().empty())
        return Fail(templatePath, "expected a template key (\"world/Tree\"), got " + JsonTypeName(keyValue));
    const std::string& key = keyValue.get_ref<const std::string&>();
    std::string problem;
    Template* t = templates_.ResolveTemplate(key, problem, true);
    if (!t) return Fail(templatePath, problem);
    const TreeRecipe& src = t->data->recipe;

    // Inline the template's expanded tree; its scopes move with it, so the references it wrote
    // keep resolving inside this instance.
    int base = static_cast<int>(out_.nodes.size());
    // These sizes must be taken before anything is appended, as they are the offsets that turn the
    // template's indices into indices of this recipe.
    int scopeBase = static_cast<int>(out_.scopes.size());
    int fileBase = static_cast<int>(out_.files.size());
    out_.files.insert(out_.files.end(), src.files.begin(), src.files.end());
    // The copied field entries point into the template's documents, so this recipe must hold them
    // too.
    out_.documents.insert(out_.documents.end(), src.documents.begin(), src.documents.end());
    // With 5 nodes and 1 file already present, a template scope {0, 0} becomes {5, 1}.
    for (const RecipeScope& s : src.scopes)
        out_.scopes.push_back(RecipeScope{s.root + base, s.file + fileBase});
    for (const NodeRecipe& n : src.nodes) {
        out_.nodes.push_back(n);
        NodeRecipe& copy = out_.nodes.back();
        // The template's root, with parent -1, hangs under the instance's parent. With base 5, a
        // node whose parent was 0 now has parent 5.
        copy.parent = n.parent < 0 ? parent : n.parent + base;
        // With one scope present before the copy, a field in scope 0 moves to scope 1, the shifted
        // scope of the file that wrote it.
        for (auto& c : copy.components)
            for (auto& f : c.fields) f.scope += scopeBase;
    }
    // Marks the end of the template's nodes before extra children are added, so "overrides" and
    // "into" paths cannot match nodes this instance adds.
    int end = static_cast<int>(out_.nodes.size());
    // Done before the instance's own keys are read, so an explicit "name" still replaces this
    // default.
    if (rootName) out_.nodes[base].name = *rootName;

    for (const auto& [k, value] : j.items()) {
        // These keys are handled separately: "template" above and the rest below, in a fixed order
        // that does not depend on the file.
        if (k == "template" || k == "overrides" || k == "components" || k == "children" || k == "into") continue;
        std::string at = JsonPathKey(path, k);
        Property p = ReadProperty(out_.nodes[base], k, value, at);
        if (p == Property::Failed) return false;
        if (p == Property::NotAProperty)
            return Fail(at,
                        "unknown key '" + k + "' (an instance has template, overrides, into, " + kNodeKeys + ")");
    }

    // Runs before the extra components are appended, so an override is matched against the
    // template's components and not against ones this instance adds.
    if (auto it = j.find("overrides"); it != j.end()) {
        std::string overridesPath = JsonPathKey(path, "overrides");
        if (!it->is_object())
            return Fail(overridesPath,
                        "expected an object {\"Type\" or \"path#Type\": {fields}}, got " + JsonTypeName(*it));
        for (const auto& [target, fields] : it->items()) {
            std::string at = JsonPathKey(overridesPath, target);
            std::string typeName, nodePath;
            // A key without '#' is taken whole as a type name and leaves the path empty, which
            // selects the instance's root.
            if (target.find('#') == std::string::npos)
                typeName = target;
            else
                nodePath = detail::SplitComponentPath(target, typeName);
            if (typeName.empty()) return Fail(at, "expected \"Type\" or \"path#Type\"");
            int node = FindInstanceNode(base, end, nodePath);
            if (node < 0) return Fail(at, "no node '" + nodePath + "' in template '" + key + "'");
            // This pointer into the node's component list stays valid through the loop below,
            // which changes fields of the component but adds no nodes or components.
            ComponentRecipe* c = FindRecipeComponent(out_.nodes[node], typeName);
            if (!c) {
                std::string where = nodePath.empty() ? "the root" : "'" + nodePath + "'";
                return Fail(at, where + " of template '" + key + "' has no component " + typeName);
            }
            if (!fields.is_object())
                return Fail(at, "expected an object of fields, got " + JsonTypeName(fields));
            for (const auto& [name, value] : fields.items()) {
                std::string fieldPath = JsonPathKey(at, name);
                if (name == "enabled") {
                    if (!value.is_boolean())
                        return Fail(fieldPath, "expected true or false, got " + JsonTypeName(value));
                    c->enabled = value.get<bool>();
                } else if (!SetField(*c, name, value, fieldPath)) {
                    return false;
                }
            }
        }
    }
    // Appended after the template's own components on its root. Their fields get scope 0, the
    // scope of the instancing file.
    if (auto it = j.find("components"); it != j.end())
        if (!CompileComponents(*it, JsonPathKey(path, "components"), base)) return false;
    if (auto it = j.find("children"); it != j.end())
        if (!CompileChildren(*it, JsonPathKey(path, "children"), base)) return false;
    // Children placed under a node of the template ({"Graphic": [nodes]}): they come after the
    // node's own children.
    if (auto it = j.find("into"); it != j.end()) {
        std::string intoPath = JsonPathKey(path, "into");
        if (!it->is_object())
            return Fail(intoPath, "expected an object {\"path in the template\": [nodes]}, got " + JsonTypeName(*it));
        for (const auto& [nodePath, children] : it->items()) {
            std::string at = JsonPathKey(intoPath, nodePath);
            // An empty path is refused here, although the same lookup accepts it for overrides;
            // extra nodes for the root go in "children".
            int node = nodePath.empty() ? -1 : FindInstanceNode(base, end, nodePath);
            if (node < 0) return Fail(at, "no node '" + nodePath + "' in template '" + key + "'");
            // The new nodes go to the end of the recipe with `node` as parent, so parents still
            // come first.
            if (!CompileChildren(children, at, node)) return false;
        }
    }
    return true;
}

}  // namespace holdout
