// A scene node: name, tag, layer, activation, parent and children, transform, and the
// components it owns. The world is left-handed: right +x, up +y, forward +z; Euler angles are
// degrees applied z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentType.h"
#include "platform/scene/NodeList.h"
#include "platform/scene/NodeWatcher.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Component;
class Scene;

class Node : public Object {
public:
    ~Node() override;

    /// A new root node in the active scene (or under `parent`).
    static Node* Create(std::string name, Node* parent = nullptr);

    // ---- identity ----
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// 0..31.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    // ---- activation ----
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs creation and enable steps of the components that become active;
    /// deactivating runs their disable steps and ends their routines.
    void SetActive(bool active);

    // ---- hierarchy ----
    Node* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    size_t ChildCount() const { return children_.size(); }
    Node* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const NodeList& Children() const { return children_; }
    /// Moves the node under `parent` (null: the root of its scene). With worldPositionStays the
    /// world pose is kept, otherwise the local values are.
    void SetParent(Node* parent, bool worldPositionStays = true);
    /// A descendant by "a/b/c" path of names, or null.
    Node* Find(std::string_view path) const;
    bool IsChildOf(const Node* ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Node* Root();

    // ---- transform ----
    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    /// World scale, ignoring any skew from rotated non-uniform parents.
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    /// Points the forward axis along `direction`, keeping world up as up (zero: no change).
    void SetForward(const glm::vec3& direction);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 TransformVector(const glm::vec3& local) const;
    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    /// Bumped whenever the world pose of this node may have changed (own or an ancestor's move).
    uint64_t TransformVersion() const {
        NoteLooked();
        return transformVersion_;
    }
    /// Tells `w` of every change of this node's world pose or layer from now on.
    void AddWatcher(NodeWatcher* w);
    void RemoveWatcher(NodeWatcher* w);

    // ---- components ----
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    /// Adds a component of a registered type; its creation and enable steps run now if the node
    /// is active.
    Component* AddComponent(const ComponentType& type);
    /// The first component of type T (or derived from T, or implementing it), or null.
    /// Destroyed components count as absent.
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// First T on this node or a descendant (depth first), skipping inactive nodes unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// First T on this node or an ancestor.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;
    friend class NodeList;
    explicit Node(std::string name);

    void MarkDirty();
    void NotifyWatchers();
    void NoteLooked() const {
        for (const Node* n = this; n && !n->looked_; n = n->parent_) n->looked_ = true;
    }
    void UpdateWorld() const;
    void RefreshActivation();
    void CollectBecomingActive(std::vector<Component*>& out);
    void CollectBecomingInactive(std::vector<Node*>& out);
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<Node> DetachFromParent();
    bool ParentActive() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    NodeList children_;
    std::vector<std::unique_ptr<Component>> components_;

    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    mutable glm::mat4 world_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 worldScale_{1.f};
    mutable bool worldDirty_ = true;
    /// Cleared when the pose is marked changed, set again when anything looks at this node's
    /// version or watches it (and then on its ancestors too). A child that is dirty and not looked
    /// at since holds a subtree that is all dirty, bumped and told already: a move above it need
    /// not walk it again.
    mutable bool looked_ = true;
    uint64_t transformVersion_ = 0;
    NodeWatcher* watchers_ = nullptr;
    /// Where this node sits in its parent's children (or its scene's roots).
    uint32_t slot_ = 0;
    /// Set once a destroy has taken this node into the set it runs the steps of and frees.
    bool tearingDown_ = false;
};

}  // namespace holdout

#include "platform/scene/Component.h"

namespace holdout {

// ---- template lookups ----
template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}
template <class T>
void Node::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
}
template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
    GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}
template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace holdout
