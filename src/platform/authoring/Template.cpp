/*
 * Turns a template's compiled recipe into node trees, either straight into the destination or
 * ahead of time in the holding scene. Trees are made by BuildCopy, which runs a TreeBuilder over
 * the recipe; both Instantiate overloads go through Build, which draws on the stock before it
 * falls back to BuildCopy. The stock and the prototype are caches kept through Ref, so a node that
 * has gone is noticed before use. RootHas answers from the recipe alone, without building a tree.
 */
#include "platform/authoring/Template.h"

#include "platform/authoring/ReferenceCodecs.h"
#include "platform/authoring/TreeBuilder.h"
#include "platform/authoring/TreeRecipe.h"
#include "platform/authoring/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace holdout {

namespace {

Node* BuildCopy(const Template& t, const TreeBuilder::Target& target) {
    if (target.parent && target.parent->IsDestroyed()) {
        Log::Error("cannot instantiate template '", t.AssetKey(), "' under a destroyed node");
        return nullptr;
    }
    if (!t.data) {
        Log::Error("template '", t.AssetKey(), "' did not load; nothing to instantiate");
        return nullptr;
    }
    std::vector<Node*> roots;
    std::string error;
    TreeBuilder builder(*t.data->database, t.data->recipe);
    // A recipe without nodes builds without error and yields no root, so the second test keeps
    // front() valid.
    if (!builder.Build(target, roots, error) || roots.empty()) {
        Log::Error("cannot instantiate template '", t.AssetKey(), "': ", error);
        return nullptr;
    }
    return roots.front();
}

}  // namespace

Template::~Template() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    if (Node* n = prototypeRef_.Get()) engine->Destroy(n);
    for (const Stocked_& s : stock_)
        if (Node* n = s.root.Get()) engine->Destroy(n);
}

// `count` is a total, not an addition: with 3 live copies waiting, Stock(5) builds 2 and Stock(2)
// builds none. Entries whose node is gone are dropped first so that they do not count.
void Template::Stock(int count) const {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !data) return;
    std::erase_if(stock_, [](const Stocked_& s) { return !s.root.Get(); });
    while (static_cast<int>(stock_.size()) < count) {
        Node* n = BuildCopy(*this, {&engine->Scenes().HoldingScene(), nullptr});
        // The stock did not grow, so carrying on would repeat the failed build forever.
        if (!n) return;
        // Held inactive: when it is taken, it comes alive only once it stands where it belongs.
        const bool active = n->ActiveSelf();
        n->SetActive(false);
        stock_.push_back({Ref<Node>(n), active});
    }
}

size_t Template::Stocked() const {
    return stock_.size();
}

Node* Template::Build(Node* parent, const glm::vec3* position, const glm::quat* rotation) const {
    Engine& engine = Engine::Current();
    // Under a destroyed parent the stock is left untouched, and BuildCopy below refuses and logs.
    // Otherwise each pass pops an entry before testing it, so stale ones are discarded and the
    // loop ends.
    while (!stock_.empty() && (!parent || !parent->IsDestroyed())) {
        const Stocked_ s = stock_.front();
        stock_.pop_front();
        Node* n = s.root.Get();
        // Gone with the holding scene of an engine that ended.
        if (!n || n->GetScene() != &engine.Scenes().HoldingScene()) continue;
        // Activation comes last so that the creation and enable steps see the final parent and
        // pose.
        engine.Scenes().TakeFromHolding(n, parent);
        if (position) n->SetPositionAndRotation(*position, *rotation);
        if (s.active) n->SetActive(true);
        return n;
    }
    TreeBuilder::Target target;
    target.scene = parent ? nullptr : &engine.Scenes().ActiveScene();
    target.parent = parent;
    if (position) {
        target.place = true;
        target.position = *position;
        target.rotation = *rotation;
    }
    return BuildCopy(*this, target);
}

Node* Template::Prototype() const {
    // Rebuilt when the holding scene that kept it is gone (an engine ended and another began).
    if (Node* n = prototypeRef_.Get()) return n;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    prototype_ = BuildCopy(*this, {&engine->Scenes().HoldingScene(), nullptr});
    prototypeRef_ = Ref<Node>(prototype_);
    return prototype_;
}

Node* Template::Instantiate(Node* parent) const {
    return Build(parent, nullptr, nullptr);
}

Node* Template::Instantiate(const glm::vec3& position, const glm::quat& rotation, Node* parent) const {
    return Build(parent, &position, &rotation);
}

bool Template::RootHas(bool (*is)(const Component*)) const {
    if (!data) return true;
    for (const NodeRecipe& node : data->recipe.nodes) {
        if (node.parent != -1) continue;
        // A bare object of each class the root carries answers the question of its class.
        for (const ComponentRecipe& c : node.components) {
            if (!c.type || !c.type->type || !c.type->type->factory) continue;
            const std::unique_ptr<Component> probe = c.type->type->factory();
            if (is(probe.get())) return true;
        }
        return false;
    }
    return false;
}

Node* Template::InstantiateInactive() const {
    return BuildCopy(*this, {&Engine::Current().Scenes().HoldingScene(), nullptr});
}

// The lookup goes by pointer type because typeid(T*) is valid even where the caller has T only as
// a declaration.
std::string detail::TemplateRootProblem(const Template& t, const std::type_info& pointerType) {
    const ComponentTypeInfo* wanted = TypeRegistry::Instance().FindComponentByPointerType(pointerType);
    if (!wanted || !wanted->isInstance || t.RootHas(wanted->isInstance)) return {};
    return "template '" + t.AssetKey() + "' has no " + wanted->type->name + " on its root node";
}

}  // namespace holdout
