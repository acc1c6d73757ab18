/*
 * Builds the node tree a recipe describes in two passes: Build creates the nodes and reads their
 * components' fields in recipe order, and Resolve then matches the queued node and component
 * references against the finished tree. Field codecs call back into the builder as their
 * LoadContext, with scope_ and fieldPath_ telling those calls which field is being read. Roots
 * stay inactive until everything has succeeded; after an error Build destroys what it made. An
 * unchecked recipe is read from JSON, while a checked one copies decoded values where it has them.
 */
#include "platform/authoring/TreeBuilder.h"

#include "platform/authoring/AssetDatabase.h"
#include "platform/authoring/JsonFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace holdout {

namespace {
// One set of working buffers per thread, passed from builder to builder so that repeated builds
// can reuse their memory.
thread_local TreeBuilder::Scratch gSpare;
thread_local bool gSpareTaken = false;
}  // namespace

TreeBuilder::TreeBuilder(AssetDatabase& db, const TreeRecipe& recipe)
    : db_(db), recipe_(recipe), checking_(!recipe.checked) {
    // The first builder alive on a thread takes the spare. One created meanwhile, say by a
    // creation step that instantiates another template, works in its own buffers and cannot
    // disturb the outer builder's nodes or pending list.
    if (!gSpareTaken) {
        gSpareTaken = true;
        ownsSpare_ = true;
        scratch_ = std::move(gSpare);
    }
}

TreeBuilder::TreeBuilder(AssetDatabase& db, TreeRecipe& recipe, bool keepDecoded) : TreeBuilder(db, recipe) {
    // Decoded values are gathered only on the checking pass; a recipe already checked is not
    // written to.
    if (keepDecoded && checking_) keep_ = &recipe;
}

TreeBuilder::~TreeBuilder() {
    // A nested builder must leave the flag alone, since the outer one still holds the spare.
    if (!ownsSpare_) return;
    scratch_.nodes.clear();
    scratch_.pending.clear();
    gSpare = std::move(scratch_);
    gSpareTaken = false;
}

void TreeBuilder::Error(const std::string& jsonPath, const std::string& message) {
    // Only the first error is kept. Its file comes from scope_, which therefore has to be set
    // before any field is read or reference resolved.
    if (!error_.empty()) return;
    const RecipeScope& s = recipe_.scopes[scope_];
    error_ = FormatLoadError(recipe_.files[s.file], jsonPath, message);
}

TreeBuilder::Pending& TreeBuilder::Defer(const std::string& jsonPath, const std::string& nodePath) {
    Pending& p = scratch_.pending.emplace_back();
    // Scope and field path are stored now because both will have moved on when Resolve runs. The
    // JSON path is copied only while checking; otherwise the pointer into the recipe serves for
    // messages.
    p.scope = scope_;
    p.fieldPath = fieldPath_;
    if (checking_) p.jsonPath = jsonPath;
    p.nodePath = nodePath;
    return p;
}

void TreeBuilder::DeferNode(const std::string& jsonPath, const std::string& nodePath,
                            std::function<void(Node*)> assign) {
    Defer(jsonPath, nodePath).assignNode = std::move(assign);
}

void TreeBuilder::DeferComponent(const std::string& jsonPath, const std::string& nodePath,
                                 const std::string& typeName, std::function<bool(Component*)> accept,
                                 const std::string& expected) {
    Pending& p = Defer(jsonPath, nodePath);
    p.typeName = typeName;
    if (checking_) p.expected = expected;
    p.accept = std::move(accept);
}

Asset* TreeBuilder::FindAsset(const std::string& jsonPath, const std::string& key) {
    std::string problem;
    Asset* a = db_.ResolveAsset(key, problem);
    if (!a) Error(jsonPath, problem);
    return a;
}

Template* TreeBuilder::FindTemplate(const std::string& jsonPath, const std::string& key) {
    std::string problem;
    // False because a reference needs only the template's address, so a template may name itself
    // while it is still being compiled.
    Template* t = db_.ResolveTemplate(key, problem, false);
    if (!t) Error(jsonPath, problem);
    return t;
}

int TreeBuilder::LayerIndex(const std::string& jsonPath, const std::string& name) {
    int layer = db_.Project().LayerIndex(name);
    if (layer < 0) Error(jsonPath, "unknown layer '" + name + "' (project.json names no such layer)");
    return layer;
}

// Walks `path` down from the scope's root, or, if the scope has none, takes the first part as the
// name of one of `roots`. Empty parts and "." are skipped, so "A//B/." equals "A/B", and an empty
// path gives the scope's root itself. Among siblings of the same name the first wins.
Node* TreeBuilder::ResolvePath(int scope, const std::string& path, const std::vector<Node*>& roots) const {
    const RecipeScope& s = recipe_.scopes[scope];
    Node* current = s.root >= 0 ? scratch_.nodes[s.root] : nullptr;
    size_t start = 0;
    bool first = true;
    // For "A/B" (size 3) start goes 0, 2, 4: the parts are "A" and "B", and 4 ends the loop.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string_view part(path.data() + start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        // Paths stay inside the file's own tree, so a template reads the same wherever it is placed.
        if (part == "..") return nullptr;
        Node* next = nullptr;
        if (!current && first) {
            for (Node* r : roots)
                if (r->Name() == part) {
                    next = r;
                    break;
                }
        } else if (current) {
            for (const auto& c : current->Children())
                if (c->Name() == part) {
                    next = c.get();
                    break;
                }
        }
        first = false;
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

void TreeBuilder::Resolve(const Pending& p, const std::vector<Node*>& roots) {
    scope_ = p.scope;
    const std::string& at = !p.jsonPath.empty() || !p.fieldPath ? p.jsonPath : *p.fieldPath;
    Node* node = ResolvePath(p.scope, p.nodePath, roots);
    if (!node) {
        Error(at, p.nodePath.empty() ? "a reference needs a node path" : "no node '" + p.nodePath + "'");
        // The field is explicitly emptied. Component references need no such call, as their codec
        // resets them before deferring.
        if (p.assignNode) p.assignNode(nullptr);
        return;
    }
    if (p.assignNode) {
        p.assignNode(node);
        return;
    }
    std::string where = p.nodePath.empty() ? "the root" : "node '" + p.nodePath + "'";
    if (p.typeName.empty()) {
        for (const auto& c : node->Components())
            if (p.accept(c.get())) return;
        Error(at, where + " has no " + p.expected);
        return;
    }
    // A registered type is matched by its class test, an unregistered one by exact name. The first
    // match settles it: if `accept` refuses that component, later ones are not tried.
    const ComponentTypeInfo* info = TypeRegistry::Instance().FindComponent(p.typeName);
    for (const auto& c : node->Components()) {
        bool matches = info ? info->isInstance(c.get()) : c->Type().name == p.typeName;
        if (!matches) continue;
        if (!p.accept(c.get())) Error(at, "'" + p.nodePath + "#" + p.typeName + "' is not a " + p.expected);
        return;
    }
    Error(at, where + " has no component " + p.typeName);
}

// Parents must precede their children in the recipe, and `target.scene` must be set when there is
// no parent. New roots are appended to `roots`; on failure it is cut back to its length on entry.
bool TreeBuilder::Build(const Target& target, std::vector<Node*>& roots, std::string& error) {
    const size_t count = recipe_.nodes.size();
    std::vector<Node*>& nodes = scratch_.nodes;
    nodes.assign(count, nullptr);
    scratch_.pending.clear();
    size_t firstRoot = roots.size();
    for (size_t i = 0; i < count; ++i) {
        const NodeRecipe& r = recipe_.nodes[i];
        Node* node;
        if (r.parent < 0) {
            node = target.parent ? Node::Create(r.name, target.parent) : target.scene->CreateNode(r.name);
            // Held inactive until the subtree is complete; this runs no step (nothing is on it yet).
            node->SetActive(false);
            roots.push_back(node);
        } else {
            node = Node::Create(r.name, nodes[r.parent]);
            if (!r.active) node->SetActive(false);
        }
        nodes[i] = node;
        // Setters run only for values that differ from these defaults, which a new node is
        // expected to start with.
        if (r.tag != "Untagged") node->SetTag(r.tag);
        if (r.layer != 0) node->SetLayer(r.layer);
        if (r.position != glm::vec3(0.f)) node->SetLocalPosition(r.position);
        if (r.rotation != glm::quat(1.f, 0.f, 0.f, 0.f)) node->SetLocalRotation(r.rotation);
        if (r.scale != glm::vec3(1.f)) node->SetLocalScale(r.scale);
        for (size_t ci = 0; ci < r.components.size(); ++ci) {
            const ComponentRecipe& cr = r.components[ci];
            Component* c = node->AddComponent(*cr.type->type);
            if (!c) continue;
            if (!cr.enabled) c->SetEnabled(false);
            void* object = cr.type->cast(c);
            for (size_t fi = 0; fi < cr.fields.size(); ++fi) {
                const FieldEntry& f = cr.fields[fi];
                void* member = object;
                const TypeSchema* s = cr.type->schema;
                // Each hop converts the untyped pointer to the next base class, which may lie at
                // another address. With baseHops 2 the field belongs to the base of the base.
                for (int h = 0; h < f.baseHops; ++h) {
                    member = s->toBase(member);
                    s = s->base;
                }
                // A value read once, when the data was checked, is copied: same bytes, no text.
                if (!checking_ && f.decoded) {
                    f.field->apply(member, f.field->member.get(), f.decoded.get());
                    continue;
                }
                scope_ = f.scope;
                fieldPath_ = &f.path;
                // A record that contains a Ref passes the type test in Schema::Copyable, so growth
                // of the pending list gives it away: 4 entries before and 5 after means the value
                // belongs to this tree and is not kept.
                const size_t deferred = scratch_.pending.size();
                const bool clean = error_.empty();
                try {
                    f.field->read(member, *f.value, *this, f.path);
                } catch (const std::exception& e) {
                    Error(f.path, std::string("cannot be read: ") + e.what());
                }
                // Kept only when it resolved nothing against this copy's tree.
                if (keep_ && f.field->capture && clean && error_.empty() && scratch_.pending.size() == deferred)
                    keep_->nodes[i].components[ci].fields[fi].decoded = f.field->capture(member, f.field->member.get());
            }
        }
    }
    fieldPath_ = nullptr;
    std::vector<Node*> fileRoots(roots.begin() + static_cast<std::ptrdiff_t>(firstRoot), roots.end());
    // Resolving runs no code of the components, so the list cannot grow under the loop.
    for (const Pending& p : scratch_.pending) Resolve(p, fileRoots);
    scratch_.pending.clear();

    if (!error_.empty()) {
        // Values decoded before the failure are dropped, so a failed check leaves no partly
        // decoded recipe.
        if (keep_)
            for (NodeRecipe& n : keep_->nodes)
                for (ComponentRecipe& cr : n.components)
                    for (FieldEntry& f : cr.fields) f.decoded.reset();
        error = error_;
        if (Engine* engine = Engine::CurrentOrNull())
            for (Node* r : fileRoots) engine->Destroy(r);
        roots.resize(firstRoot);
        return false;
    }
    // Placed before activation so that creation steps see the final pose. It replaces the authored
    // position and rotation of each root, but not its scale.
    if (target.place)
        for (Node* r : fileRoots) r->SetPositionAndRotation(target.position, target.rotation);
    // The roots come alive last, each in one activation batch.
    for (size_t i = 0, r = 0; i < count; ++i)
        if (recipe_.nodes[i].parent < 0) {
            // `i` counts nodes and `r` counts roots: with parents -1, 0, -1, node 2 is root 1.
            // Activation can run component code, so it waits until nothing can fail any more.
            if (recipe_.nodes[i].active) fileRoots[r]->SetActive(true);
            ++r;
        }
    return true;
}

}  // namespace holdout
