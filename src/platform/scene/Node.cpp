/*
 * Keeps a tree of nodes that own their children and components, with activation and a transform
 * passed down from parent to child. Local position, rotation and scale are the source values; the
 * world pose is a cache that setters mark stale and getters rebuild by climbing to the parents.
 * Activation changes happen in two passes: flags are set across the subtree first, then component
 * steps run, so those steps see the new state. Reparenting ties both together, since it can change
 * pose, scene and activation at once. Const getters write the cache, so even reads belong on the
 * engine's thread.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <typeindex>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ParentChanges.h"
#include "platform/scene/Scene.h"

namespace holdout {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children first, then the components, so a component never outlives its node's subtree.
    children_.Clear();
    // Members are destroyed in reverse order of declaration, so without these two explicit clears
    // components_ would go before children_.
    components_.clear();
}

Node* Node::Create(std::string name, Node* parent) {
    if (parent) {
        // The constructor is private, so std::make_unique cannot reach it.
        auto child = std::unique_ptr<Node>(new Node(std::move(name)));
        Node* raw = child.get();
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        // Copying the flag is enough: a new node is active in itself and has no components yet
        // whose steps would have to run.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.PushBack(std::move(child));
        raw->MarkDirty();
        return raw;
    }
    return Engine::Current().Scenes().ActiveScene().CreateNode(std::move(name));
}

void Node::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer ", layer, " of '", name_, "' is outside 0..31");
        return;
    }
    layer_ = layer;
    NotifyWatchers();
}

// The list is threaded through the watcher's own nextWatcher_, so a watcher can be in one list at
// a time and must not be added twice. The newest is told first.
void Node::AddWatcher(NodeWatcher* w) {
    w->nextWatcher_ = watchers_;
    watchers_ = w;
    // The new watcher hears of every later move, also of those made above this node.
    NoteLooked();
}

void Node::RemoveWatcher(NodeWatcher* w) {
    // Walking the links rather than the watchers makes removing the head the same as removing any
    // other entry. A watcher that is not in the list is ignored.
    for (NodeWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_)
        if (*link == w) {
            *link = w->nextWatcher_;
            w->nextWatcher_ = nullptr;
            return;
        }
}

void Node::NotifyWatchers() {
    // The next link is read after the callback, so a watcher has to stay in the list while its
    // OnNodeChanged runs.
    for (NodeWatcher* w = watchers_; w; w = w->nextWatcher_) w->OnNodeChanged();
}

// ---- activation ----------------------------------------------------------------------------

bool Node::ParentActive() const {
    // A root takes its state from its scene; a node with neither parent nor scene counts as
    // inactive.
    return parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->IsLive());
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

// Appends a node's components before those of its children, which is the scene order RunActivation
// keeps within a rank. Children switched off themselves are skipped with their whole subtree.
void Node::CollectBecomingActive(std::vector<Component*>& out) {
    activeInHierarchy_ = true;
    for (auto& c : components_)
        if (!c->IsDestroyed()) out.push_back(c.get());
    for (auto& child : children_)
        if (child->activeSelf_ && !child->activeInHierarchy_ && !child->IsDestroyed())
            child->CollectBecomingActive(out);
}

void Node::CollectBecomingInactive(std::vector<Node*>& out) {
    activeInHierarchy_ = false;
    out.push_back(this);
    for (auto& child : children_)
        if (child->activeInHierarchy_) child->CollectBecomingInactive(out);
}

void Node::RefreshActivation() {
    bool should = activeSelf_ && ParentActive() && !IsDestroyed();
    // Under an inactive parent SetActive changes only activeSelf_ and stops here; the steps run
    // once the parent becomes active.
    if (should == activeInHierarchy_) return;
    Engine& engine = Engine::Current();
    if (should) {
        ScratchBuffer<Component*> batch(engine.ComponentScratch());
        CollectBecomingActive(batch.items);
        engine.RunActivation(batch.items);
    } else {
        ScratchBuffer<Node*> nodes(engine.NodeScratch());
        CollectBecomingInactive(nodes.items);
        for (Node* n : nodes.items) {
            // Indexed, with the size read again each time, because a disable step may add
            // components and reallocate the vector.
            for (size_t i = 0; i < n->components_.size(); ++i) {
                Component* c = n->components_[i].get();
                c->StopAllRoutines();
                // An earlier disable step may have activated this node again, in which case its
                // components must stay enabled.
                if (c->live_ && !n->activeInHierarchy_) c->RunDisable(engine);
            }
        }
    }
}

// ---- hierarchy -----------------------------------------------------------------------------

std::unique_ptr<Node> Node::DetachFromParent() {
    // Ownership passes to the caller, so dropping the result would free the node and its subtree.
    if (parent_) {
        std::unique_ptr<Node> self = parent_->children_.Take(this);
        parent_ = nullptr;
        return self;
    }
    return scene_ ? scene_->ReleaseRoot(this) : nullptr;
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_ && (parent || scene_)) return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("cannot put '", name_, "' under its own descendant '", parent->name_, "'");
        return;
    }
    // The world pose has to be read before detaching, while the old ancestors still define it.
    glm::vec3 p = Position();
    glm::quat q = Rotation();
    glm::vec3 s = LossyScale();
    Scene* home = scene_;
    ++ParentChanges::count_;
    std::unique_ptr<Node> self = DetachFromParent();
    if (parent) {
        parent_ = parent;
        SetSceneRecursive(parent->scene_);
        parent->children_.PushBack(std::move(self));
    } else {
        SetSceneRecursive(home);
        home->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.f);
        localRotation_ = parent ? glm::inverse(parent->Rotation()) * q : q;
        localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
        // The magnitude is divided and the sign applied afterwards, so the floor of 1e-6 works for
        // negative scales too. World scale 6 under a parent scale of -2 gives 6 / 2 * -1 = -3, and
        // -2 * -3 is 6 again. A parent scale of 0 gives 0, since its sign is 0.
        localScale_ = s / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    MarkDirty();
    // Comes last because enable and disable steps may read the new parent and pose.
    RefreshActivation();
}

// An empty path gives this node, and empty or "." parts are skipped. ".." climbs, so "a/b/.." ends
// at a, and climbing past the root gives null. Of several children with the same name only the
// first is searched, without backtracking.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            n = n->parent_;
            continue;
        }
        const Node* next = nullptr;
        for (auto& c : n->children_)
            if (!c->IsDestroyed() && c->name_ == part) {
                next = c.get();
                break;
            }
        n = next;
    }
    return const_cast<Node*>(n);
}

// A node is not its own child here, which is why SetParent tests for that case separately.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

int Node::SiblingIndex() const {
    return (parent_ ? parent_->children_ : scene_->roots_).IndexOf(this);
}

void Node::SetSiblingIndex(int index) {
    (parent_ ? parent_->children_ : scene_->roots_).Move(this, index);
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// ---- transform -----------------------------------------------------------------------------

void Node::MarkDirty() {
    // Every descendant is bumped too: physics compares versions to know which bodies moved. A
    // child still dirty from an earlier move that nobody has looked at since (no world pose read,
    // no version read, no new watcher) already carries that news down its whole subtree, so it is
    // not walked again: nodes nobody reads (a rig's meshes in a headless run) cost nothing.
    worldDirty_ = true;
    looked_ = false;
    ++transformVersion_;
    // The nodes above in this walk are already marked, so a watcher reading this node's pose gets
    // the new one. Descendants are not marked yet.
    if (watchers_) NotifyWatchers();
    for (auto& c : children_)
        if (!c->worldDirty_ || c->looked_) c->MarkDirty();
}

void Node::UpdateWorld() const {
    // Bringing a node up to date does the same for its ancestors, and marking goes downwards, so
    // after a finished walk a clean node has no stale ancestor.
    if (!worldDirty_) return;
    glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.f), localScale_);
    if (parent_) {
        parent_->UpdateWorld();
        world_ = parent_->world_ * local;
        // Rotation is carried beside the matrix, where scale would distort it; normalizing stops
        // rounding errors from growing down deep chains.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

void Node::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Node::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Node::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Node::LocalEulerAngles() const {
    return math::EulerAngles(localRotation_);
}
void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(math::Euler(degrees));
}

glm::vec3 Node::Position() const {
    UpdateWorld();
    return glm::vec3(world_[3]);
}
glm::quat Node::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}
glm::vec3 Node::EulerAngles() const {
    return math::EulerAngles(Rotation());
}
glm::vec3 Node::LossyScale() const {
    UpdateWorld();
    return worldScale_;
}
void Node::SetPosition(const glm::vec3& p) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Node::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}
void Node::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(math::Euler(degrees));
}
void Node::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // Both values are written before the single MarkDirty, so watchers hear of one change instead
    // of two.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
    MarkDirty();
}

void Node::SetForward(const glm::vec3& direction) {
    // Compares the squared length, so directions shorter than 1e-6 count as zero.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(math::LookRotation(direction, glm::vec3(0, 1, 0)));
}

void Node::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
    glm::vec3 d = worldPoint - Position();
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    UpdateWorld();
    return glm::vec3(world_ * glm::vec4(local, 1.f));
}
glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    UpdateWorld();
    return glm::vec3(glm::inverse(world_) * glm::vec4(world, 1.f));
}
glm::vec3 Node::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}
glm::vec3 Node::TransformVector(const glm::vec3& local) const {
    UpdateWorld();
    // The 0 in w leaves out translation but keeps rotation and scale, unlike TransformPoint.
    return glm::vec3(world_ * glm::vec4(local, 0.f));
}
const glm::mat4& Node::LocalToWorld() const {
    UpdateWorld();
    return world_;
}

// ---- components ----------------------------------------------------------------------------

Component* Node::AddComponent(const ComponentType& type) {
    if (!type.factory) {
        Log::Error("cannot add '", type.name, "' to '", name_, "': the type is abstract");
        return nullptr;
    }
    if (IsDestroyed()) return nullptr;
    std::unique_ptr<Component> c = type.factory();
    Component* raw = c.get();
    // Set after the factory returns, so a component's constructor cannot use its node; the
    // creation steps below can.
    raw->node_ = this;
    raw->type_ = &type;
    // A factory that makes some other class than its type names gets no cast table.
    if (type.index != 0 && std::type_index(typeid(*raw)) == type.id) raw->castIndex_ = type.index;
    components_.push_back(std::move(c));
    // On an inactive node the steps wait until CollectBecomingActive picks the component up.
    if (activeInHierarchy_) {
        std::vector<Component*> batch{raw};
        Engine::Current().RunActivation(batch);
    }
    return raw;
}

}  // namespace holdout
